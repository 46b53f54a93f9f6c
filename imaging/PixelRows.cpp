#include "imaging/PixelRows.h"

// Exact sum / 3 for every sum of three bytes (0..765), as one multiply and shift.
static constexpr std::uint32_t DivideBy3(std::uint32_t sum) { return (sum * 0xAAABu) >> 17; }

void GreyToneRow(const std::uint8_t* __restrict source, std::uint8_t* __restrict target,
                 std::uint8_t* __restrict grey, int width)
{
    for (int col = 0; col < width; ++col) {
        const std::uint32_t sum = std::uint32_t{source[3 * col]} + source[3 * col + 1] + source[3 * col + 2];
        const auto level = static_cast<std::uint8_t>(DivideBy3(sum));
        target[3 * col + 2] = level;
        target[3 * col + 1] = level;
        target[3 * col] = level;
        grey[col] = level;
    }
}

void BinariseRow(const std::uint8_t* __restrict grey, std::int32_t threshold, std::uint8_t* __restrict target,
                 int width)
{
    for (int col = 0; col < width; ++col) {
        const std::uint8_t level = grey[col] >= threshold ? 255 : 0;
        target[3 * col + 2] = level;
        target[3 * col + 1] = level;
        target[3 * col] = level;
    }
}

void BinariseRowInPlace(std::uint8_t* __restrict grey, std::int32_t threshold, std::uint8_t* __restrict target,
                        int width)
{
    for (int col = 0; col < width; ++col) {
        const std::uint8_t level = grey[col] >= threshold ? 255 : 0;
        target[3 * col + 2] = level;
        target[3 * col + 1] = level;
        target[3 * col] = level;
        grey[col] = level;
    }
}
