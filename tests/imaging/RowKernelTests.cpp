// Every compiled version of the row functions that this processor can run,
// with either kind of store, held against the rules GreyLevel and BinaryLevel
// themselves, pixel by pixel: the portable version included, so that no
// version is its own yardstick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "imaging/PixelRules.h"
#include "imaging/fast/RowKernels.h"

// Test names and failures show the version by its name.
void PrintTo(const RowKernels& version, std::ostream* out) { *out << version.name; }
void PrintTo(RowStores stores, std::ostream* out) { *out << (stores == RowStores::Cached ? "cached" : "streamed"); }

namespace {

// Where a grey-tone row breaks the rule, or "" when every pixel of `target`
// holds GreyLevel of its `source` pixel in all three bytes and `grey` holds it
// too.
std::string GreyToneMismatch(const std::uint8_t* source, const std::uint8_t* target, const std::uint8_t* grey,
                             int width)
{
    for (int col = 0; col < width; ++col) {
        const std::uint8_t level = GreyLevel(source[3 * col], source[3 * col + 1], source[3 * col + 2]);
        const std::uint8_t* pixel = target + 3 * col;
        if (pixel[0] != level || pixel[1] != level || pixel[2] != level || grey[col] != level)
            return "pixel " + std::to_string(col) + " is not grey level " + std::to_string(level);
    }
    return "";
}

// The same for binarisation: every pixel of `target` holds BinaryLevel of its
// level in `levels` (as the grey row was before) in all three bytes, and
// `grey` holds the results after a commit, its levels unchanged otherwise.
std::string BinariseMismatch(const std::vector<std::uint8_t>& levels, std::int32_t threshold,
                             const std::uint8_t* target, const std::uint8_t* grey, bool commit)
{
    for (std::size_t col = 0; col < levels.size(); ++col) {
        const std::uint8_t level = BinaryLevel(levels[col], threshold);
        const std::uint8_t* pixel = target + 3 * col;
        if (pixel[0] != level || pixel[1] != level || pixel[2] != level)
            return "pixel " + std::to_string(col) + " is not " + std::to_string(level);
        if (grey[col] != (commit ? level : levels[col]))
            return "grey level " + std::to_string(col) + " is " + std::to_string(grey[col]);
    }
    return "";
}

// Widths around every vector length and its tails, and rows of several
// streamed blocks; the guard bytes around each row must stay as they were.
const int kWidths[] = {0, 1, 2, 3, 5, 7, 8, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 100, 255, 256, 257, 1000, 3001};
constexpr std::uint8_t kGuard = 0xA5;
// Where a target row starts against a cache line decides which of its pixels
// streamed stores can take, so every row is tried at each of the 64 places.
constexpr std::size_t kCacheLine = 64;

// A guard-filled buffer with room for `bytes` bytes starting `place` bytes
// past a cache line; `start` is where they begin.
struct PlacedRow {
    PlacedRow(std::size_t place, std::size_t bytes) : buffer(kCacheLine + place + bytes + 1, kGuard)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(buffer.data());
        start = (kCacheLine - address % kCacheLine) % kCacheLine + place;
    }
    std::uint8_t* Row() { return buffer.data() + start; }
    // Whether every byte outside the `bytes` bytes at `start` is still a guard.
    bool GuardsKept(std::size_t bytes) const
    {
        for (std::size_t at = 0; at < buffer.size(); ++at)
            if ((at < start || at >= start + bytes) && buffer[at] != kGuard)
                return false;
        return true;
    }
    std::vector<std::uint8_t> buffer;
    std::size_t start = 0;
};

std::vector<std::uint8_t> RandomBytes(std::mt19937& random, std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

class RowKernelTest : public ::testing::TestWithParam<std::tuple<RowKernels, RowStores>> {
protected:
    void SetUp() override
    {
        if (!Version().supported())
            GTEST_SKIP() << Version().name << " is not supported by this processor";
    }
    const RowKernels& Version() const { return std::get<0>(GetParam()); }
    RowStores Stores() const { return std::get<1>(GetParam()); }
};

TEST_P(RowKernelTest, GreyToneMatchesTheRuleForEveryTripleOfBytes)
{
    // Every value of each byte against every value of the others would be
    // 2^24 pixels; every byte value in each position and every sum is enough.
    std::vector<std::uint8_t> source;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; b += 15)
            for (int c : {0, 1, 127, 128, 254, 255, a})
                source.insert(source.end(), {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                             static_cast<std::uint8_t>(c)});
    const int width = static_cast<int>(source.size() / 3);
    for (int rotation = 0; rotation < 3; ++rotation) {
        std::vector<std::uint8_t> target(source.size(), 0x11), grey(source.size() / 3, 0x22);
        Version().greyTone(source.data(), target.data(), grey.data(), width, Stores());
        EXPECT_EQ(GreyToneMismatch(source.data(), target.data(), grey.data(), width), "") << "rotation " << rotation;
        std::rotate(source.begin(), source.begin() + 1, source.end());
    }
}

TEST_P(RowKernelTest, GreyToneMatchesTheRuleOnRandomRowsOfEveryWidthAndPlace)
{
    std::mt19937 random(7);
    for (int width : kWidths) {
        for (std::size_t place = 0; place < kCacheLine; ++place) {
            const auto pixels = static_cast<std::size_t>(width);
            const std::vector<std::uint8_t> source = RandomBytes(random, 3 * pixels);
            PlacedRow target(place, 3 * pixels);
            std::vector<std::uint8_t> grey(pixels + 1, kGuard);
            Version().greyTone(source.data(), target.Row(), grey.data(), width, Stores());
            const auto where = "width " + std::to_string(width) + ", place " + std::to_string(place);
            EXPECT_EQ(GreyToneMismatch(source.data(), target.Row(), grey.data(), width), "") << where;
            EXPECT_TRUE(target.GuardsKept(3 * pixels)) << where;
            EXPECT_EQ(grey[pixels], kGuard) << where;
        }
    }
}

TEST_P(RowKernelTest, BothBinariseModesMatchTheRuleForEveryLevelAndThreshold)
{
    std::vector<std::uint8_t> levels(256);
    for (int level = 0; level < 256; ++level)
        levels[static_cast<std::size_t>(level)] = static_cast<std::uint8_t>(level);
    for (std::int32_t threshold : {-1, 0, 1, 127, 128, 129, 254, 255, 256}) {
        for (bool commit : {false, true}) {
            std::vector<std::uint8_t> grey = levels;
            std::vector<std::uint8_t> target(3 * 256, 0x11);
            if (commit)
                Version().binariseCommit(grey.data(), threshold, target.data(), 256, Stores());
            else
                Version().binarisePreview(grey.data(), threshold, target.data(), 256, Stores());
            EXPECT_EQ(BinariseMismatch(levels, threshold, target.data(), grey.data(), commit), "")
                << "threshold " << threshold << (commit ? ", commit" : "");
        }
    }
}

TEST_P(RowKernelTest, BothBinariseModesMatchTheRuleOnRandomRowsOfEveryWidthAndPlace)
{
    std::mt19937 random(11);
    for (int width : kWidths) {
        for (std::size_t place = 0; place < kCacheLine; ++place) {
            for (bool commit : {false, true}) {
                const auto pixels = static_cast<std::size_t>(width);
                const std::vector<std::uint8_t> levels = RandomBytes(random, pixels);
                const auto threshold = static_cast<std::int32_t>(random() % 256);
                std::vector<std::uint8_t> grey = levels;
                grey.push_back(kGuard);
                PlacedRow target(place, 3 * pixels);
                if (commit)
                    Version().binariseCommit(grey.data(), threshold, target.Row(), width, Stores());
                else
                    Version().binarisePreview(grey.data(), threshold, target.Row(), width, Stores());
                const auto where = "width " + std::to_string(width) + ", place " + std::to_string(place) +
                                   (commit ? ", commit" : "");
                EXPECT_EQ(BinariseMismatch(levels, threshold, target.Row(), grey.data(), commit), "") << where;
                EXPECT_TRUE(target.GuardsKept(3 * pixels)) << where;
                EXPECT_EQ(grey[pixels], kGuard) << where;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCompiledVersion, RowKernelTest,
                         ::testing::Combine(::testing::ValuesIn(CompiledRowKernels()),
                                            ::testing::Values(RowStores::Cached, RowStores::Streamed)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == RowStores::Cached ? "_cached" : "_streamed");
                         });

}  // namespace
