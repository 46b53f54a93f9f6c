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

// A block of `bytes` zero bytes. Large blocks come straight from the system
// as untouched zero pages, so a mostly black image costs little until its
// pixels are written. Raises EOutOfMemory.
PixelStorage AllocateZeroedPixels(std::int64_t bytes);
