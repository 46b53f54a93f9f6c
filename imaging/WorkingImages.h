// The program-wide working-image state shared by the main window and the
// threshold dialog, and opening an image into it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"

// One grey level per pixel: Height row pointers, each to its own allocation of
// Width bytes. A buffer is built whole or not at all, so one that exists is
// always complete; moving it hands its rows over, and it frees them itself.
class GreyBuffer {
public:
    GreyBuffer() = default;
    // Every byte starts at 0. Throws std::bad_alloc, freeing what it had built.
    GreyBuffer(int width, int height);

    GreyBuffer(const GreyBuffer&) = delete;
    GreyBuffer& operator=(const GreyBuffer&) = delete;
    GreyBuffer(GreyBuffer&&) noexcept = default;
    GreyBuffer& operator=(GreyBuffer&&) noexcept = default;

    std::uint8_t* operator[](int row) { return rows_[static_cast<std::size_t>(row)].get(); }
    const std::uint8_t* operator[](int row) const { return rows_[static_cast<std::size_t>(row)].get(); }
    int Height() const { return static_cast<int>(rows_.size()); }
    int Width() const { return width_; }

private:
    std::vector<std::unique_ptr<std::uint8_t[]>> rows_;
    int width_ = 0;
};

extern bool ImageLoaded;
extern bool GreyToneDone;
extern std::int32_t ThresholdValue;
extern GreyBuffer GreyImage;

// Reads the file into the original picture and gives the working picture its
// own copy, with a new GreyImage of the same size. All or nothing: when any
// step fails (EFOpenError, EInvalidGraphic, EOutOfMemory) the pictures, the
// flags and GreyImage stay exactly as they were and the exception propagates.
void OpenImage(const std::string& fileName, TPicture& original, TPicture& working);
