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

// What the rules of PixelRules.h make of a row, pixel by pixel.
void ExpectedGreyTone(const std::vector<std::uint8_t>& source, std::vector<std::uint8_t>& target,
                      std::vector<std::uint8_t>& grey)
{
    for (std::size_t col = 0; col < source.size() / 3; ++col) {
        const std::uint8_t level = GreyLevel(source[3 * col], source[3 * col + 1], source[3 * col + 2]);
        target[3 * col] = target[3 * col + 1] = target[3 * col + 2] = level;
        grey[col] = level;
    }
}

void ExpectedBinarise(std::vector<std::uint8_t>& grey, std::int32_t threshold, std::vector<std::uint8_t>& target,
                      bool commit)
{
    for (std::size_t col = 0; col < grey.size(); ++col) {
        const std::uint8_t level = BinaryLevel(grey[col], threshold);
        target[3 * col] = target[3 * col + 1] = target[3 * col + 2] = level;
        if (commit)
            grey[col] = level;
    }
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
    // The buffer as it should be with `row` written at `start`.
    std::vector<std::uint8_t> With(const std::vector<std::uint8_t>& row) const
    {
        std::vector<std::uint8_t> expected(buffer.size(), kGuard);
        std::copy(row.begin(), row.end(), expected.begin() + static_cast<std::ptrdiff_t>(start));
        return expected;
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
    const std::size_t width = source.size() / 3;
    for (int rotation = 0; rotation < 3; ++rotation) {
        std::vector<std::uint8_t> expectedTarget(3 * width), expectedGrey(width);
        ExpectedGreyTone(source, expectedTarget, expectedGrey);
        std::vector<std::uint8_t> target(3 * width, 0x11), grey(width, 0x22);
        Version().greyTone(source.data(), target.data(), grey.data(), static_cast<int>(width), Stores());
        EXPECT_EQ(target, expectedTarget);
        EXPECT_EQ(grey, expectedGrey);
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
            std::vector<std::uint8_t> expectedRow(3 * pixels), expectedGrey(pixels + 1, kGuard);
            ExpectedGreyTone(source, expectedRow, expectedGrey);
            PlacedRow target(place, 3 * pixels);
            std::vector<std::uint8_t> grey(pixels + 1, kGuard);
            Version().greyTone(source.data(), target.Row(), grey.data(), width, Stores());
            EXPECT_EQ(target.buffer, target.With(expectedRow)) << "width " << width << ", place " << place;
            EXPECT_EQ(grey, expectedGrey) << "width " << width << ", place " << place;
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
            std::vector<std::uint8_t> expectedGrey = levels;
            std::vector<std::uint8_t> expectedTarget(3 * 256);
            ExpectedBinarise(expectedGrey, threshold, expectedTarget, commit);
            std::vector<std::uint8_t> grey = levels;
            std::vector<std::uint8_t> target(3 * 256, 0x11);
            if (commit)
                Version().binariseCommit(grey.data(), threshold, target.data(), 256, Stores());
            else
                Version().binarisePreview(grey.data(), threshold, target.data(), 256, Stores());
            EXPECT_EQ(target, expectedTarget) << "threshold " << threshold << (commit ? ", commit" : "");
            EXPECT_EQ(grey, expectedGrey) << "threshold " << threshold << (commit ? ", commit" : "");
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
                std::vector<std::uint8_t> grey = RandomBytes(random, pixels);
                const auto threshold = static_cast<std::int32_t>(random() % 256);
                std::vector<std::uint8_t> expectedGrey = grey;
                std::vector<std::uint8_t> expectedRow(3 * pixels);
                ExpectedBinarise(expectedGrey, threshold, expectedRow, commit);
                expectedGrey.push_back(kGuard);
                grey.push_back(kGuard);
                PlacedRow target(place, 3 * pixels);
                if (commit)
                    Version().binariseCommit(grey.data(), threshold, target.Row(), width, Stores());
                else
                    Version().binarisePreview(grey.data(), threshold, target.Row(), width, Stores());
                const auto where = "width " + std::to_string(width) + ", place " + std::to_string(place) +
                                   (commit ? ", commit" : "");
                EXPECT_EQ(target.buffer, target.With(expectedRow)) << where;
                EXPECT_EQ(grey, expectedGrey) << where;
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
