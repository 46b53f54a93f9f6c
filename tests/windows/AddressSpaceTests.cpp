// The 32-bit program in the 2 GB of address space that 32-bit Windows gives
// it. Wine gives a large-address-aware program nearly 4 GB, as 64-bit
// Windows does; the test takes away everything above 2 GB (reserved, never
// committed) and opens large pictures, sparse files of a header and nothing
// written after it. What does not fit is refused with "Out of memory", at
// Open or at Grey Tone, which is when the working picture gets pixels of its
// own: the picture shown before is still shown, nothing changed. Built for
// the 32-bit program only.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/graphics/BmpBuilder.h"
#include "tests/windows/FormsFixture.h"

namespace {

// While it lives, address space is reserved (never committed), so that no
// allocation of the program's can be put there. Wine shows most of the
// space above 2 GB as one block it holds, handing out parts of it when the
// rest is full, and it cannot be reserved by address. So blocks are reserved
// wherever the system puts them, each as large as still fits, down to
// `smallest`: then no free block of `smallest` or more is left. With
// `below2Gb` false the blocks below 2 GB are given back, and the program has
// the 2 GB of 32-bit Windows.
class ReservedAddressSpace {
public:
    ReservedAddressSpace(SIZE_T smallest, bool below2Gb)
    {
        constexpr std::uintptr_t kTwoGb = std::uintptr_t{1} << 31;
        // Room for the lists first: once the space is full, they could not grow.
        std::vector<void*> below;
        below.reserve(4096);
        reserved_.reserve(4096);
        for (SIZE_T size = SIZE_T{1} << 28; size >= smallest; size /= 2)
            while (void* block = ::VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS))
                (below2Gb || reinterpret_cast<std::uintptr_t>(block) >= kTwoGb ? reserved_ : below).push_back(block);
        for (void* block : below) ::VirtualFree(block, 0, MEM_RELEASE);
    }
    ~ReservedAddressSpace()
    {
        for (void* reserved : reserved_) ::VirtualFree(reserved, 0, MEM_RELEASE);
    }
    ReservedAddressSpace(const ReservedAddressSpace&) = delete;
    ReservedAddressSpace& operator=(const ReservedAddressSpace&) = delete;

    bool TookAnything() const { return !reserved_.empty(); }

private:
    std::vector<void*> reserved_;
};

// A bitmap file of `width` x `height` at 24 or 32 bits a pixel: its header,
// then as many bytes as its rows take, never written (a sparse file, all
// zeros, costing no disk).
void WriteSparseBmp(const std::string& path, int width, int height, int bitCount)
{
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitCount = static_cast<std::uint16_t>(bitCount);
    FileBytes header = BuildBmp(spec);  // no pixels: the headers alone
    const std::int64_t rowBytes = (std::int64_t{width} * bitCount / 8 + 3) / 4 * 4;
    const std::int64_t fileBytes = static_cast<std::int64_t>(header.size()) + rowBytes * height;
    for (int byte = 0; byte < 4; ++byte) header[2 + byte] = static_cast<std::uint8_t>(fileBytes >> (8 * byte));
    WriteBytes(path, header);
    std::wstring wide(path.begin(), path.end());  // the test's folder names are ASCII
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    size.QuadPart = fileBytes;
    EXPECT_TRUE(::SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(file));
    ::CloseHandle(file);
}

// What the main window shows of the working-image state.
struct WindowShows {
    int originalWidth, originalHeight, workingWidth, workingHeight;
    bool loaded, greyToneDone;
    std::string statusBar, heightLabel, widthLabel;
    bool operator==(const WindowShows&) const = default;
};

WindowShows ShownNow()
{
    const TBitmap& original = Form1->Image1->Picture().Bitmap();
    const TBitmap& working = Form1->Image2->Picture().Bitmap();
    return {original.Width(),
            original.Height(),
            working.Width(),
            working.Height(),
            ImageLoaded,
            GreyToneDone,
            TextOf(WindowOf(*Form1->StatusBar1)),
            TextOf(WindowOf(*Form1->Label4)),
            TextOf(WindowOf(*Form1->Label5))};
}

}  // namespace

// Below 2 GB Wine keeps about 1 GB for itself (its own libraries), which
// leaves the pictures about 1 GB, in blocks of 950 MB at most. An open takes
// 4 bytes a pixel of a colour picture (its pixels, shared by the original and
// the working picture, and a grey level), Grey Tone 3 more (the working
// picture's own pixels).
TEST_F(FormsTest, In2GbOfAddressSpaceWhatDoesNotFitIsRefusedAndTheShownPictureKept)
{
    const ReservedAddressSpace above2Gb(SIZE_T{1} << 16, false);
    ASSERT_TRUE(above2Gb.TookAnything()) << "the program has no address space above 2 GB to take away";
    WriteBytes(Path("photo.bmp"), ColourFile());
    OpenTyped(Path("photo.bmp"));
    Choose('P', 'G');
    const WindowShows small = ShownNow();
    ASSERT_EQ(small.originalWidth, kWidth);
    ASSERT_TRUE(small.greyToneDone);

    // The largest picture the program takes, at 32 bits a pixel: 1.25 GB at
    // Open, its pixels alone 1 GB in one block.
    {
        WriteSparseBmp(Path("large.bmp"), 16384, 16384, 32);
        SeenBox box;
        Drive([&](Hands& hands) {
            hands.Menu('F', 'O');
            hands.TypeFileName(Path("large.bmp"));
            box = hands.AnswerBox();
        });
        EXPECT_EQ(box.text, "Out of memory.");
        EXPECT_EQ(box.owner, MainWindow());
        EXPECT_EQ(ShownNow(), small);
        EXPECT_EQ(LevelsOf(Form1->Image2->Picture().Bitmap()), GreyLevels());
    }

    // 100 megapixels: 400 MB at Open, 700 MB after Grey Tone.
    WriteSparseBmp(Path("large.bmp"), 10000, 10000, 24);
    OpenTyped(Path("large.bmp"));
    const WindowShows opened = ShownNow();
    EXPECT_EQ(opened.originalWidth, 10000);
    EXPECT_EQ(opened.workingHeight, 10000);
    EXPECT_FALSE(opened.greyToneDone);
    {
        // Grey Tone with no block of 128 MB left: the working picture's
        // 300 MB cannot be had.
        const ReservedAddressSpace allBut(SIZE_T{1} << 27, true);
        SeenBox box;
        Drive([&](Hands& hands) {
            hands.Menu('P', 'G');
            box = hands.AnswerBox();
        });
        EXPECT_EQ(box.text, "Out of memory.");
        EXPECT_EQ(ShownNow(), opened);
    }
    Choose('P', 'G');
    EXPECT_TRUE(GreyToneDone);
}
