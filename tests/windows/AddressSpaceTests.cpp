// The 32-bit program in the 2 GB of address space that 32-bit Windows gives
// it. Wine gives a large-address-aware program nearly 4 GB, as 64-bit
// Windows does; the test takes away everything above 2 GB (reserved, never
// committed) and opens pictures as large as the program takes, sparse files
// of a header and nothing written after it. What does not fit is refused
// with "Out of memory", at Open or at Grey Tone, which is when the working
// picture gets pixels of its own: the picture shown before is still shown,
// nothing changed. Built for the 32-bit program only.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/graphics/BmpBuilder.h"
#include "tests/windows/FormsFixture.h"

namespace {

// While it lives, the address space at and above 2 GB is reserved, so that
// no allocation of the program's can be put there. Wine shows most of the
// space above 2 GB as one block it holds, handing out parts of it when the
// rest is full, and it cannot be reserved by address. So the whole address
// space is reserved, in blocks as large as still fit, until not even 64 KB
// is left; then the blocks below 2 GB are given back.
class AddressSpaceOf2Gb {
public:
    AddressSpaceOf2Gb()
    {
        constexpr std::uintptr_t kTwoGb = std::uintptr_t{1} << 31;
        // Room for the lists first: once the space is full, they could not grow.
        std::vector<void*> below;
        below.reserve(4096);
        reserved_.reserve(4096);
        for (SIZE_T size = SIZE_T{1} << 28; size >= (SIZE_T{1} << 16); size /= 2)
            while (void* block = ::VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS))
                (reinterpret_cast<std::uintptr_t>(block) >= kTwoGb ? reserved_ : below).push_back(block);
        for (void* block : below) ::VirtualFree(block, 0, MEM_RELEASE);
    }
    ~AddressSpaceOf2Gb()
    {
        for (void* reserved : reserved_) ::VirtualFree(reserved, 0, MEM_RELEASE);
    }
    AddressSpaceOf2Gb(const AddressSpaceOf2Gb&) = delete;
    AddressSpaceOf2Gb& operator=(const AddressSpaceOf2Gb&) = delete;

    // Whether anything at or above 2 GB was left to take away.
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
// leaves the pictures about 1 GB. An open takes 4 bytes a pixel of a colour
// picture (its pixels, shared by the original and the working picture, and
// a grey level), Grey Tone 3 more (the working picture's own pixels).
// Measured so, the largest square colour picture that opens is 15423 pixels
// across (951 MB), and the largest that Grey Tone then takes 13818 (1.3 GB):
// the cases keep well clear of both.
TEST_F(FormsTest, In2GbOfAddressSpaceWhatDoesNotFitIsRefusedAndTheShownPictureKept)
{
    const AddressSpaceOf2Gb twoGb;
    ASSERT_TRUE(twoGb.TookAnything()) << "the program has no address space above 2 GB to take away";
    WriteBytes(Path("photo.bmp"), ColourFile());
    struct Case {
        const char* name;
        int width, height, bitCount;
        bool opens, greyToneDone;
    };
    const Case cases[] = {
        {"the largest picture taken, of 32 bits a pixel: 1.25 GB at Open", 16384, 16384, 32, false, false},
        {"100 megapixels: 400 MB at Open and 700 MB after Grey Tone", 10000, 10000, 24, true, true},
        {"210 megapixels: 841 MB at Open and 1.44 GB after Grey Tone", 14500, 14500, 24, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTyped(Path("photo.bmp"));
        Choose('P', 'G');
        WindowShows before = ShownNow();
        ASSERT_EQ(before.originalWidth, kWidth);
        ASSERT_TRUE(before.greyToneDone);

        WriteSparseBmp(Path("large.bmp"), c.width, c.height, c.bitCount);
        if (c.opens) {
            OpenTyped(Path("large.bmp"));
            before = ShownNow();
            EXPECT_EQ(before.originalWidth, c.width);
            EXPECT_EQ(before.workingHeight, c.height);
            EXPECT_FALSE(before.greyToneDone);
            if (c.greyToneDone) {
                Choose('P', 'G');
                EXPECT_TRUE(GreyToneDone);
                continue;
            }
        }
        SeenBox box;
        Drive([&](Hands& hands) {
            if (c.opens) {
                hands.Menu('P', 'G');
            } else {
                hands.Menu('F', 'O');
                hands.TypeFileName(Path("large.bmp"));
            }
            box = hands.AnswerBox();
        });
        EXPECT_EQ(box.text, "Out of memory.");
        EXPECT_EQ(box.owner, MainWindow());
        EXPECT_EQ(ShownNow(), before);
        if (!c.opens) {
            EXPECT_EQ(LevelsOf(Form1->Image2->Picture().Bitmap()), GreyLevels());
        }
    }
}
