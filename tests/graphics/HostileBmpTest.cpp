// Hostile BMP files: headers that claim huge images in tiny files must cost no
// memory beyond the pixels a bitmap then holds, the most work a small file can
// ask for must stay a moment's, and saving an image of very many short rows
// must not cost more than the image. The cases the fuzzer found live here too.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "tests/graphics/BmpBuilder.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/BmpWriter.h"
#include "platform/graphics/Picture.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kMiB = 1 << 20;

// The address space this process has mapped now.
std::int64_t MappedBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    statm >> pages;
    return pages * ::sysconf(_SC_PAGESIZE);
}

// Runs `body` in a child process that may map at most `headroom` bytes more
// than it has at the start; true when `body` returned true there. A child that
// needs more sees its allocations fail (or, under AddressSanitizer, dies).
bool RunsWithin(std::int64_t headroom, const std::function<bool()>& body)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const auto limit = static_cast<rlim_t>(MappedBytes() + headroom);
        const rlimit addressSpace{limit, limit};
        bool passed = false;
        try {
            passed = ::setrlimit(RLIMIT_AS, &addressSpace) == 0 && body();
        } catch (...) {
        }
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<BmpFailure> FailureOf(const std::vector<std::uint8_t>& file)
{
    try {
        DecodeBmp(file);
    } catch (const EBmpDecodeError& error) {
        return error.Kind();
    }
    return std::nullopt;
}

BmpSpec Claim(std::int32_t width, std::int32_t height, std::uint16_t bitCount, std::uint32_t compression,
              std::vector<std::uint8_t> pixels)
{
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitCount = bitCount;
    spec.compression = compression;
    spec.pixels = std::move(pixels);
    if (bitCount <= 8)
        spec.palette.resize(2);
    if (compression == kBiBitFields)
        spec.masks = {0xFF0000, 0xFF00, 0xFF};
    return spec;
}

struct RefusedCase {
    const char* name;
    BmpSpec spec;
    BmpFailure failure;
};

}  // namespace

// Each file is a few dozen bytes; none may allocate its claimed image.
TEST(HostileBmp, HugeClaimsInTinyFilesAreRefusedBeforeAllocating)
{
    const RefusedCase cases[] = {
        {"uncompressed 24-bit at the ceiling", Claim(16384, 16384, 24, kBiRgb, Bytes({1, 2, 3, 4, 5, 6})),
         BmpFailure::Truncated},
        {"bit fields, top-down", Claim(16384, -16384, 32, kBiBitFields, Bytes({1, 2, 3, 4})), BmpFailure::Truncated},
        {"one row of 2^28 pixels", Claim(1 << 28, 1, 8, kBiRgb, Bytes({0, 0, 0, 0})), BmpFailure::Truncated},
        {"run-length beyond the ceiling", Claim(65536, 65536, 8, kBiRle8, Bytes({0, 1})), BmpFailure::TooLarge},
        {"widest run-length row", Claim(INT32_MAX, 1, 4, kBiRle4, Bytes({0, 1})), BmpFailure::TooLarge},
        {"run-length delta that leaves its row", Claim(300, 800000, 8, kBiRle8, Bytes({0, 2, 250, 0, 0, 2, 51, 0})),
         BmpFailure::BadRunLength},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = BuildBmp(c.spec);
        ASSERT_LT(file.size(), 200u);
        EXPECT_TRUE(RunsWithin(64 * kMiB, [&] { return FailureOf(file) == c.failure; }));
    }
}

// A run-length file may leave most of a large image black; such an image
// costs its pixels, which stay untouched zero pages, and nothing more. (Under
// AddressSanitizer the block's shadow, an eighth of its size, is touched.)
TEST(HostileBmp, SparseRunLengthImagesCostOnlyTheirPixels)
{
    struct SparseCase {
        const char* name;
        BmpSpec spec;
        TPixelFormat format;
    };
    const SparseCase cases[] = {
        {"square at the ceiling", Claim(16384, 16384, 8, kBiRle8, Bytes({3, 1, 0, 1})), pf8bit},
        {"one pixel wide", Claim(1, 1 << 28, 4, kBiRle4, Bytes({1, 0x10, 0, 1})), pf4bit},
        {"a run that overruns its row", Claim(300, 800000, 8, kBiRle8, Bytes({255, 7, 255, 7, 0, 1})), pf8bit},
    };
    for (const SparseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = BuildBmp(c.spec);
        const std::int64_t pixels = RowStride(c.format, c.spec.width) * c.spec.height;
        EXPECT_TRUE(RunsWithin(pixels + 64 * kMiB, [&] {
            rusage before{}, after{};
            ::getrusage(RUSAGE_SELF, &before);
            const TBitmap bitmap = DecodeBmp(file);
            ::getrusage(RUSAGE_SELF, &after);
            const std::int64_t touched = (after.ru_maxrss - before.ru_maxrss) * 1024;
            return bitmap.Width() == c.spec.width && bitmap.Height() == c.spec.height &&
                   bitmap.PixelFormat() == c.format && bitmap.ScanLine(bitmap.Height() - 1)[0] != 0 &&
                   touched < pixels / 4 + 16 * kMiB;
        }));
    }
}

// The most decoding a small file can ask for: every row of a 16384 x 16384
// image filled by runs, about two megabytes of data. It takes a fraction of a
// second (not asserted here) and decodes exactly.
TEST(HostileBmp, RunsFillingTheLargestImageDecodeExactly)
{
    for (const std::uint16_t bits : {4, 8}) {
        SCOPED_TRACE(bits);
        BmpSpec spec = Claim(16384, 16384, bits, bits == 4 ? kBiRle4 : kBiRle8, {});
        for (int y = 0; y < spec.height; ++y) {
            for (int x = 0; x + 255 <= spec.width; x += 255)
                spec.pixels.insert(spec.pixels.end(), {255, 0x10});
            spec.pixels.insert(spec.pixels.end(), {static_cast<std::uint8_t>(spec.width % 255), 0x10, 0, 0});
        }
        const TBitmap bitmap = DecodeBmp(BuildBmp(spec));
        for (const int y : {0, 8191, 16383})
            for (const int x : {0, 1, 4095, 8191})
                EXPECT_EQ(bitmap.ScanLine(y)[x], 0x10) << "row " << y << ", byte " << x;
    }
}

// A 4-bit run alternates the two indices of its pair from whichever pixel it
// starts on, odd or even, and leaves its neighbours alone. One that goes past
// the row's end stops there: the half byte beyond the last pixel of an odd
// width stays zero, even for a run that starts right at the end.
TEST(HostileBmp, FourBitRunsStartAndEndOnEitherHalfOfAByte)
{
    constexpr int kWidth = 11;
    for (const int start : {0, 1, 2, 3, 9, 10, kWidth})
        for (int count = 1; count <= 15; ++count) {
            SCOPED_TRACE(testing::Message() << "start " << start << ", count " << count);
            std::vector<std::uint8_t> data;
            if (start > 0)
                data.insert(data.end(), {0, 2, static_cast<std::uint8_t>(start), 0});
            data.insert(data.end(), {static_cast<std::uint8_t>(count), 0x9C, 0, 1});
            const TBitmap bitmap = DecodeBmp(BuildBmp(Claim(kWidth, 1, 4, kBiRle4, data)));
            std::vector<int> expected(kWidth, 0);
            for (int i = 0; i < count && start + i < kWidth; ++i)
                expected[start + i] = i % 2 == 0 ? 9 : 12;
            EXPECT_EQ(Indices(bitmap), expected);
            EXPECT_EQ(RowBytes(bitmap).back() & 0xF, 0) << "the half byte beyond the row";
        }
}

// Found by the fuzzer: a run-length file of a few bytes opened as an image of
// millions of one-pixel rows, and saving it asked for two pieces to write per row
// at once, many times the image's own size, and a system call for every few
// hundred rows. Short rows now go out in blocks.
TEST(HostileBmp, SavingAnImageOfVeryManyShortRowsCostsNoMoreThanTheImage)
{
    TBitmap tall;
    tall.SetPixelFormat(pf24bit);
    tall.SetSize(1, 1'000'000);
    for (int y = 0; y < tall.Height(); ++y)
        tall.ScanLine(y)[0] = static_cast<std::uint8_t>(y * 7);

    BmpFilePieces pieces(tall);
    std::size_t largestBatch = 0, pieceCount = 0;
    std::int64_t bytes = 0;
    for (auto batch = pieces.Next(); !batch.empty(); batch = pieces.Next()) {
        largestBatch = std::max(largestBatch, batch.size());
        pieceCount += batch.size();
        for (const PieceToWrite piece : batch)
            bytes += static_cast<std::int64_t>(piece.size());
    }
    EXPECT_LE(largestBatch, kPiecesPerBatch);
    EXPECT_LT(pieceCount, static_cast<std::size_t>(tall.Height() / 1000));
    EXPECT_EQ(bytes, kFileHeaderSize + kInfoHeaderSize + tall.Stride() * tall.Height());

    const fs::path folder = fs::temp_directory_path() / ("kalvosh-hostile-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "tall.bmp").string();
    TPicture picture;
    picture.Assign(TBitmap(tall));
    EXPECT_TRUE(RunsWithin(8 * kMiB, [&] {
        picture.SaveToFile(path);
        return true;
    }));
    TPicture back;
    back.LoadFromFile(path);
    fs::remove_all(folder);
    ASSERT_EQ(back.Bitmap().Height(), tall.Height());
    EXPECT_EQ(RowBytes(back.Bitmap()), RowBytes(tall));
}
