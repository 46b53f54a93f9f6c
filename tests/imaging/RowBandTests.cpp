// Rows done in bands on several threads give the same bytes as rows done one
// after another, however many bands there are.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "imaging/fast/FastRows.h"

namespace {

struct Rows {
    Rows(int width, int height, std::size_t bytesPerPixel)
        : stride((width * bytesPerPixel + 3) / 4 * 4), bytes(stride * static_cast<std::size_t>(height), 0x5A)
    {
    }
    std::uint8_t* Row(int row) { return bytes.data() + stride * static_cast<std::size_t>(row); }
    std::size_t stride;
    std::vector<std::uint8_t> bytes;
};

struct Results {
    Rows picture, grey, preview, commit, committedGrey;
    bool operator==(const Results& other) const
    {
        return picture.bytes == other.picture.bytes && grey.bytes == other.grey.bytes &&
               preview.bytes == other.preview.bytes && commit.bytes == other.commit.bytes &&
               committedGrey.bytes == other.committedGrey.bytes;
    }
};

// The grey tone of `source`, then a preview and a commit at threshold 100,
// each in `bands` bands.
Results RunInBands(Rows& source, int width, int height, int bands)
{
    Results results{Rows(width, height, 3), Rows(width, height, 1), Rows(width, height, 3), Rows(width, height, 3),
                    Rows(width, height, 1)};
    ForEachRowInBands(height, width, bands, [&](int row) {
        GreyToneRow(source.Row(row), results.picture.Row(row), results.grey.Row(row), width);
    });
    results.committedGrey = results.grey;
    ForEachRowInBands(height, width, bands, [&](int row) {
        BinariseRow(results.grey.Row(row), 100, results.preview.Row(row), width, false);
    });
    ForEachRowInBands(height, width, bands, [&](int row) {
        BinariseRow(results.committedGrey.Row(row), 100, results.commit.Row(row), width, true);
    });
    return results;
}

TEST(RowBandTest, EveryBandCountGivesTheBytesOfOneBand)
{
    struct Size {
        int width, height;
    };
    // Odd sizes that no band count divides evenly; the second is large
    // enough for streamed stores.
    for (const Size size : {Size{37, 23}, Size{1001, 3001}}) {
        Rows source(size.width, size.height, 3);
        std::mt19937 random(5);
        for (std::uint8_t& byte : source.bytes)
            byte = static_cast<std::uint8_t>(random());
        const Results oneBand = RunInBands(source, size.width, size.height, 1);
        for (int bands = 2; bands <= 16; ++bands)
            EXPECT_TRUE(RunInBands(source, size.width, size.height, bands) == oneBand)
                << size.width << " x " << size.height << " in " << bands << " bands";
    }
}

}  // namespace
