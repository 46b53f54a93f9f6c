// Tests of opening an image: the state it makes, the refused files, and that
// a failure anywhere, allocation included, leaves everything as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>

#include "imaging/Binarise.h"
#include "imaging/GreyTone.h"
#include "platform/graphics/PixelStorage.h"
#include "platform/graphics/WorkerPool.h"
#include "tests/graphics/BmpBuilder.h"
#include "tests/imaging/BmpFiles.h"
#include "tests/imaging/FailingAllocation.h"
#include "tests/imaging/ImagingTest.h"

namespace {

// Sets how many threads the bands may use for as long as it lives.
class ThreadsInUseFor {
public:
    explicit ThreadsInUseFor(int threads) { SetThreadsInUse(threads); }
    ~ThreadsInUseFor() { SetThreadsInUse(before_); }
    ThreadsInUseFor(const ThreadsInUseFor&) = delete;
    ThreadsInUseFor& operator=(const ThreadsInUseFor&) = delete;

private:
    // This initialiser runs before the constructor's body, so it holds the count from before the
    // change, which the destructor puts back.
    const int before_ = ThreadsInUse();
};

// A sanitizer's allocator takes address space for each thread itself, which
// is not what the test below measures.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLibraryAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The query stands in an #if of its own because a preprocessor without __has_feature could not
// parse it, even behind a defined() test on the same line.
constexpr bool kLibraryAllocator = false;
#else
constexpr bool kLibraryAllocator = true;
#endif
#else
constexpr bool kLibraryAllocator = true;
#endif

// The address space the process has mapped, from /proc/self/status; -1 where
// the system has no such file.
long long MappedBytes()
{
    // Reads word by word until the label, after which the next word is the size in kilobytes:
    // "VmSize: 5000 kB" gives 5000 * 1024 = 5120000 bytes.
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmSize:") {
            long long kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return -1;
}

using Levels = std::vector<std::vector<std::uint8_t>>;

// Everything an open may change, compared whole.
struct State {
    bool imageLoaded, greyToneDone;
    std::int32_t thresholdValue;
    bool originalHasBitmap, workingHasBitmap;
    std::vector<std::uint8_t> originalBytes, workingBytes;
    int originalWidth, originalHeight, workingWidth, workingHeight;
    Levels grey;
    int greyWidth, greyHeight;
    // Compared as an address, not by what it points to: a buffer replaced by one elsewhere with
    // the same levels counts as a change.
    const std::uint8_t* greyFirstRow;
    // Compares member by member, the vectors by their contents, so a new member takes part without
    // further code.
    friend bool operator==(const State&, const State&) = default;
};

State Capture(TPicture& original, TPicture& working)
{
    // Bytes and sizes start empty and zero and stay so for a picture without a bitmap, whose
    // Bitmap() is not called here.
    State state{ImageLoaded, GreyToneDone, ThresholdValue, original.HasBitmap(), working.HasBitmap(),
                {}, {}, 0, 0, 0, 0, GreyRows(), GreyImage.Width(), GreyImage.Height(),
                GreyImage.Height() > 0 ? GreyImage[0] : nullptr};
    if (state.originalHasBitmap) {
        state.originalBytes = AllBytes(original);
        state.originalWidth = original.Bitmap().Width();
        state.originalHeight = original.Bitmap().Height();
    }
    if (state.workingHasBitmap) {
        state.workingBytes = AllBytes(working);
        state.workingWidth = working.Bitmap().Width();
        state.workingHeight = working.Bitmap().Height();
    }
    return state;
}

class OpenImageTest : public ImagingTest {
protected:
    // Opens a 3 x 2 image, converts and commits it, so that every part of the
    // state differs from a fresh open.
    void OpenProcessedImage()
    {
        const std::string path = TempPath("first.bmp");
        WriteBmp24(path, firstRows);
        OpenImage(path, original, working);
        ConvertToGreyTone(original, working);
        // Set before the commit, which uses it: the grey levels 85, 90, 255 and 2, 100, 70 become
        // 0, 255, 255 and 0, 255, 0.
        ThresholdValue = 90;
        Binarise(working, BinariseMode::Commit);
    }

    // The state as at program start, then with a processed image open if asked.
    void StartFrom(bool processedImageOpen)
    {
        // The reset covers only the globals. The pictures belong to the fixture and live through
        // every round of a test's loop, so they are emptied here too.
        ResetWorkingImages();
        original.Assign(TBitmap());
        working.Assign(TBitmap());
        if (processedImageOpen)
            OpenProcessedImage();
    }

    const std::vector<std::vector<Bgr>> firstRows = {{{0, 0, 255}, {90, 90, 90}, {255, 255, 255}},
                                                     {{1, 2, 3}, {100, 100, 100}, {200, 10, 0}}};
    // Differs from firstRows in both width and height, so a size left over from the first image
    // would show.
    const std::vector<std::vector<Bgr>> secondRows = {
        {{10, 10, 10}, {20, 20, 20}, {30, 30, 30}, {40, 40, 40}, {50, 50, 50}},
        {{60, 60, 60}, {70, 70, 70}, {80, 80, 80}, {90, 90, 90}, {100, 100, 100}},
        {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}},
        {{5, 6, 7}, {7, 8, 9}, {9, 9, 9}, {10, 11, 12}, {254, 255, 255}},
    };
    TPicture original;
    TPicture working;
};

TEST_F(OpenImageTest, LoadsBothPicturesAndABufferOfTheirSize)
{
    const std::string path = TempPath("image.bmp");
    WriteBmp24(path, firstRows);
    // Neither the reset value 128 nor the fixture's 90, so the check below shows that opening
    // leaves the threshold alone.
    ThresholdValue = 77;

    OpenImage(path, original, working);

    EXPECT_TRUE(ImageLoaded);
    EXPECT_FALSE(GreyToneDone);
    EXPECT_EQ(ThresholdValue, 77);
    ASSERT_EQ(original.Bitmap().PixelFormat(), pf24bit);
    ASSERT_EQ(original.Bitmap().Width(), 3);
    ASSERT_EQ(original.Bitmap().Height(), 2);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(PixelAt(original, row, col), firstRows[row][col]) << row << "," << col;
    EXPECT_EQ(AllBytes(working), AllBytes(original));
    // as_const picks the const access, which leaves shared pixels shared. This check must come
    // before the SetPixel below, which ends the sharing.
    EXPECT_EQ(std::as_const(working.Bitmap()).Pixels(), std::as_const(original.Bitmap()).Pixels())
        << "until it is written, the working picture shares the original's pixels";
    ASSERT_EQ(GreyImage.Width(), 3);
    ASSERT_EQ(GreyImage.Height(), 2);
    EXPECT_EQ(GreyImage[1], GreyImage[0] + 3) << "the rows lie one after another in one block";

    SetPixel(working, 0, 0, {7, 7, 7});
    EXPECT_EQ(PixelAt(original, 0, 0), firstRows[0][0]) << "the working picture must be a copy of its own";
}

TEST_F(OpenImageTest, SecondImageOfAnotherSizeReplacesPicturesBufferAndProgress)
{
    OpenProcessedImage();
    // Without this the EXPECT_FALSE after the second open could pass on a flag that had never been
    // set.
    ASSERT_TRUE(GreyToneDone);
    const std::string path = TempPath("second.bmp");
    WriteBmp24(path, secondRows);

    OpenImage(path, original, working);

    EXPECT_FALSE(GreyToneDone);
    EXPECT_EQ(ThresholdValue, 90);
    EXPECT_EQ(working.Bitmap().Width(), 5);
    EXPECT_EQ(working.Bitmap().Height(), 4);
    EXPECT_EQ(GreyImage.Width(), 5);
    EXPECT_EQ(GreyImage.Height(), 4);

    // Null means that the picture may be converted.
    ASSERT_EQ(GreyToneRefusal(original), nullptr);
    ConvertToGreyTone(original, working);
    // The sum of the three bytes is divided by three and the rest dropped: 254 + 255 + 255 = 764
    // gives 254, and a single 255 gives 85.
    EXPECT_EQ(GreyRows(), (Levels{{10, 20, 30, 40, 50}, {60, 70, 80, 90, 100}, {0, 85, 85, 85, 255}, {6, 8, 9, 11, 254}}));
    EXPECT_EQ(PixelAt(working, 3, 4), (Bgr{254, 254, 254}));
}

TEST_F(OpenImageTest, OneByOneImage)
{
    const std::string path = TempPath("dot.bmp");
    WriteBmp24(path, {{{0, 0, 255}}});

    OpenImage(path, original, working);
    ASSERT_EQ(GreyImage.Height(), 1);
    ASSERT_EQ(GreyImage.Width(), 1);
    ConvertToGreyTone(original, working);
    EXPECT_EQ(GreyImage[0][0], 85);

    // The threshold is still 128 from the reset, so level 85 falls below it and turns to 0 in both
    // the buffer and the picture.
    Binarise(working, BinariseMode::Commit);
    EXPECT_EQ(GreyImage[0][0], 0);
    EXPECT_EQ(PixelAt(working, 0, 0), (Bgr{0, 0, 0}));
}

// The colour depth does not stop the open, which still sets up a buffer of the image's size; it is
// the question asked before conversion that turns the picture down.
TEST_F(OpenImageTest, ImageThatIsNot24BitOpensButIsNotProcessed)
{
    const std::string path = TempPath("palette.bmp");
    WriteBmp8(path, 3, 2);

    OpenImage(path, original, working);

    EXPECT_TRUE(ImageLoaded);
    EXPECT_EQ(GreyImage.Width(), 3);
    EXPECT_EQ(GreyImage.Height(), 2);
    EXPECT_STREQ(GreyToneRefusal(original), "Only RBG image is processed!");
}

struct FailedOpenCase {
    const char* name;
    const char* fileName;
    const char* content;  // nullptr: the file does not exist
    const char* messageStart;
};

TEST_F(OpenImageTest, FailedOpenLeavesEverythingAsItWas)
{
    // The last case begins with the letters of a bitmap file, so it is the extension that decides
    // there.
    const FailedOpenCase cases[] = {
        {"missing file", "missing.bmp", nullptr, "Cannot open file "},
        {"not a bitmap", "text.bmp", "This is not a picture.", "Bitmap image is not valid"},
        {"unknown extension", "picture.txt", "BM", "Unknown picture file extension (.txt)"},
    };
    for (bool processedImageOpen : {false, true}) {
        for (const FailedOpenCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (processedImageOpen ? " over an image" : " at start"));
            // Each case starts afresh, so one that did change something cannot disturb the next.
            StartFrom(processedImageOpen);
            const std::string path = TempPath(c.fileName);
            if (c.content)
                WriteBytes(path, c.content);
            const State before = Capture(original, working);

            try {
                OpenImage(path, original, working);
                ADD_FAILURE() << "the open succeeded";
            } catch (const Exception& e) {
                // Searching backwards from position 0 can match only at the very start, so the
                // rest of the message, such as a path, is free to vary.
                EXPECT_EQ(e.Message().rfind(c.messageStart, 0), 0u) << e.Message();
            }

            EXPECT_TRUE(Capture(original, working) == before);
        }
    }
}

TEST_F(OpenImageTest, ImageOfMillionsOfOnePixelRowsIsRefusedAsOutOfMemoryWithNothingChanged)
{
    OpenProcessedImage();
    const State before = Capture(original, working);
    // A valid run-length file of a few bytes: one pixel wide, all index 0, with
    // just too many rows for the grey buffer, whose limit of twice the largest
    // bitmap's pixels counts a row pointer (eight bytes, or four on 32 bits)
    // beside each row's one level.
    constexpr std::int64_t greyBufferLimit = 2 * kMaxBitmapPixels;
    constexpr std::int64_t bytesPerRow = 1 + std::int64_t{sizeof(std::uint8_t*)};
    BmpSpec tall;
    tall.height = static_cast<std::int32_t>(greyBufferLimit / bytesPerRow + 1);
    tall.bitCount = 8;
    tall.compression = kBiRle8;
    tall.coloursUsed = 1;
    tall.palette = {{0, 0, 0, 0}};
    tall.pixels = {0, 1};  // end of bitmap
    const std::string path = TempPath("tall.bmp");
    ASSERT_TRUE(WriteFileBytes(path, BuildBmp(tall)));

    EXPECT_THROW(OpenImage(path, original, working), EOutOfMemory);
    EXPECT_TRUE(Capture(original, working) == before);
}

TEST_F(OpenImageTest, RunningOutOfMemoryAtAnyAllocationLeavesEverythingAsItWas)
{
    if (!AllocationLimit::Works())
        GTEST_SKIP() << "this build cannot make allocations fail";
    for (bool processedImageOpen : {false, true}) {
        SCOPED_TRACE(processedImageOpen ? "over an image" : "at start");
        StartFrom(processedImageOpen);
        const std::string path = TempPath("second.bmp");
        WriteBmp24(path, secondRows);
        // The file and this copy are made before any limit is set, so only the open itself runs
        // short.
        const State before = Capture(original, working);

        bool opened = false;
        long allowed = 0;
        // Each round allows one allocation more than the last, so the failure moves through the
        // open step by step until it succeeds. The upper bound ends the loop if it never does.
        for (; !opened && allowed < 100000; ++allowed) {
            bool otherException = false;
            {
                // The limit lives only in this inner block. Capture and the failure messages
                // allocate memory themselves and must run after it is gone, which is why the catch
                // blocks do no more than set a flag.
                AllocationLimit limit(allowed);
                try {
                    OpenImage(path, original, working);
                    opened = true;
                } catch (const EOutOfMemory&) {
                } catch (...) {
                    otherException = true;
                }
            }
            if (!opened) {
                ASSERT_FALSE(otherException) << "allocation " << allowed << " failed with another exception";
                ASSERT_TRUE(Capture(original, working) == before) << "allocation " << allowed << " failed";
            }
        }
        ASSERT_TRUE(opened);
        // The increment also runs after the successful round: an open that needed no allocation
        // would leave 1 here, so a greater value proves that at least one round failed.
        EXPECT_GT(allowed, 1) << "an open makes several allocations that may fail";
        EXPECT_EQ(working.Bitmap().Width(), 5);
        EXPECT_EQ(GreyImage.Height(), 4);
        EXPECT_TRUE(ImageLoaded);
        EXPECT_FALSE(GreyToneDone);
    }
}

// Each thread that allocates would otherwise get a heap of its own, with a
// large piece of address space set aside for it: under an address-space limit
// a file that opens on one core would be refused on many.
TEST_F(OpenImageTest, TheAddressSpaceAnOpenTakesDoesNotGrowWithTheNumberOfThreads)
{
    constexpr int kWidth = 2001;
    constexpr int kHeight = 2803;  // 16.8 MB of pixels: worth 16 bands
    const std::string path = TempPath("large.bmp");
    // A row takes 2001 * 3 = 6003 bytes, padded to 6004, and 2803 such rows make the 16.8 MB.
    WriteBmp24(path, std::vector<std::vector<Bgr>>(kHeight, std::vector<Bgr>(kWidth, Bgr{1, 2, 3})));
    if (!kLibraryAllocator)
        GTEST_SKIP() << "built with a sanitizer's allocator";
    // Stays in scope to the end of the test, so that the open and both measurements run with
    // sixteen threads allowed.
    const ThreadsInUseFor sixteen(16);
    RunInBands(16, 16, [](int, int) {});  // the pool's threads, and their stacks, are made before measuring

    const long long before = MappedBytes();
    if (before < 0)
        GTEST_SKIP() << "the system does not say how much address space the process holds";
    OpenImage(path, original, working);
    const long long grown = MappedBytes() - before;

    // The pixels, the grey buffer and the headers read; 64 MB is what a heap
    // of its own would set aside for one thread alone.
    EXPECT_LT(grown, 5LL * kWidth * kHeight + (32LL << 20)) << grown / 1048576 << " MiB";
}

}  // namespace
