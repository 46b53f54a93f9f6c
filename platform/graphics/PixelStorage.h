// The one place where pixel memory is obtained, and the limit on its size.
#pragma once

#include <cstdint>
#include <memory>

// Largest bitmap the layer holds, in pixels (16384 x 16384). Every size taken
// from a file or a caller is checked against it before anything is allocated.
inline constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 28;

struct PixelDeleter {
    void operator()(std::uint8_t* pixels) const noexcept;
};
using PixelStorage = std::unique_ptr<std::uint8_t[], PixelDeleter>;

// An uninitialised block of `bytes` bytes; the caller writes every byte.
// Raises EOutOfMemory.
PixelStorage AllocatePixels(std::int64_t bytes);
