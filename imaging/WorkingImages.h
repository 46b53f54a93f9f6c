// The program-wide working-image state shared by the main window and the
// threshold dialog, and opening an image into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/PixelStorage.h"

// One grey level per pixel: Height rows of Width bytes in one block, reached
// through a list of row pointers into it (GreyImage[row][column]). A buffer is
// built whole or not at all, so one that exists is always complete; moving it
// hands its block over, and it frees the block itself.
class GreyBuffer {
public:
    GreyBuffer() = default;
    // The levels are not set: Grey Tone writes every one before anything reads
    // them, so the system never has to zero them first. Throws std::bad_alloc
    // or EOutOfMemory, with nothing left allocated.
    GreyBuffer(int width, int height);

    GreyBuffer(const GreyBuffer&) = delete;
    GreyBuffer& operator=(const GreyBuffer&) = delete;
    GreyBuffer(GreyBuffer&&) noexcept = default;
    GreyBuffer& operator=(GreyBuffer&&) noexcept = default;

    std::uint8_t* operator[](int row) { return rows_[static_cast<std::size_t>(row)]; }
    const std::uint8_t* operator[](int row) const { return rows_[static_cast<std::size_t>(row)]; }
    int Height() const { return static_cast<int>(rows_.size()); }
    int Width() const { return width_; }

private:
    PixelStorage levels_;
    std::vector<std::uint8_t*> rows_;
    int width_ = 0;
};

extern bool ImageLoaded;
extern bool GreyToneDone;
extern std::int32_t ThresholdValue;
extern GreyBuffer GreyImage;

// Reads the file into the original picture and gives the working picture a
// copy (which shares the original's pixels until Grey Tone first writes it),
// with a new GreyImage of the same size. All or nothing: when any
// step fails (EFOpenError, EInvalidGraphic, EOutOfMemory) the pictures, the
// flags and GreyImage stay exactly as they were and the exception propagates.
void OpenImage(const std::string& fileName, TPicture& original, TPicture& working);
