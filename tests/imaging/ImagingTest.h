// Shared set-up for the imaging tests: the working-image state is global, so
// every test starts and ends with it as at program start.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "imaging/WorkingImages.h"
#include "platform/graphics/Graphics.h"

using Bgr = std::array<std::uint8_t, 3>;  // blue, green, red

void ResetWorkingImages();

class ImagingTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorkingImages(); }
    void TearDown() override { ResetWorkingImages(); }
};

// A zeroed 24-bit bitmap of the given size in the picture.
void Make24(TPicture& picture, int width, int height);
void SetPixel(TPicture& picture, int row, int col, Bgr value);
Bgr PixelAt(TPicture& picture, int row, int col);

// Every byte of the bitmap, row padding included.
std::vector<std::uint8_t> AllBytes(TPicture& picture);
void FillAllBytes(TPicture& picture, std::uint8_t value);

std::vector<std::vector<std::uint8_t>> GreyRows();
void SetGreyRows(const std::vector<std::vector<std::uint8_t>>& rows);

// What opening an image leaves, without a file: both pictures hold the same
// 24-bit rows (top row first) and GreyImage is a zeroed buffer of their size.
void OpenInMemory(TPicture& original, TPicture& working, const std::vector<std::vector<Bgr>>& rows);
