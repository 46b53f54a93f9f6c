// Feeds arbitrary bytes to the BMP reader twice: decoded in memory, and read
// as a file as opening one does, but with a first read one byte short of the
// file, so that a small file whose rows the bitmap keeps as they are takes the
// path that reads them in place, as a large one does.
// Checks what must hold for every input: both give the same bitmap or the same
// refusal; a refusal carries one of the reader's two messages; a bitmap's
// size, format and rows agree, it can be shown, and it saves and reads back as
// the same image.
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/BmpReader.h"
#include "platform/graphics/BmpWriter.h"
#include "platform/graphics/FileIO.h"
#include "platform/graphics/Sampling.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "BMP reader property violated: %s\n", what);
        std::abort();
    }
}

// What reading an input gave: a bitmap, or the failure it was refused with.
struct Outcome {
    std::optional<TBitmap> bitmap;
    BmpFailure failure{};
};

template <class Read>
Outcome Attempt(const Read& read)
{
    Outcome outcome;
    try {
        outcome.bitmap = read();
    } catch (const EBmpDecodeError& error) {
        Require(error.Message() == "Bitmap image is not valid" || error.Message() == "Bitmap image is too large",
                "a refusal carries one of the reader's messages");
        outcome.failure = error.Kind();
    }
    return outcome;
}

// The input as a file in memory, rewritten for every input and opened by name
// as a file on disk would be.
class InputAsFile {
public:
    InputAsFile() : fd_(::memfd_create("bmp-input", MFD_CLOEXEC)), name_("/proc/self/fd/" + std::to_string(fd_))
    {
        Require(fd_ >= 0, "a file in memory can be made");
    }

    const std::string& Holding(std::span<const std::uint8_t> bytes)
    {
        Require(::ftruncate(fd_, 0) == 0 &&
                    ::pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
                "the input is written to the file");
        return name_;
    }

private:
    int fd_;
    std::string name_;
};

// Opens the input as a file, reading first all of it but its last byte.
TBitmap ReadAsFile(std::span<const std::uint8_t> bytes)
{
    static InputAsFile file;
    InputFile input(file.Holding(bytes), "the input", bytes.size());
    return ReadBmp(input, bytes.empty() ? 0 : bytes.size() - 1);
}

bool SameBitmap(const TBitmap& a, const TBitmap& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() && a.PixelFormat() == b.PixelFormat() &&
           a.Palette() == b.Palette() && a.XPelsPerMeter == b.XPelsPerMeter && a.YPelsPerMeter == b.YPelsPerMeter &&
           std::memcmp(a.Pixels(), b.Pixels(), static_cast<std::size_t>(a.Stride() * a.Height())) == 0;
}

// The format a saved bitmap reads back as: 32-bit bitmaps of every kind are
// written as plain 32-bit files.
TPixelFormat SavedFormat(TPixelFormat format)
{
    return format == pfCustom || format == pfDevice ? pf32bit : format;
}

// Every row takes the same path through the reader and the writer, so tall
// images have their scan lines checked and are saved only on their first rows:
// doing all of millions of short rows under the sanitizers would take most of
// the fuzzer's time and find nothing more.
constexpr int kRowsCheckedInFull = 4096;

void CheckLayout(const TBitmap& bitmap)
{
    Require(bitmap.Width() > 0 && bitmap.Height() > 0, "a decoded bitmap has pixels");
    Require(std::int64_t{bitmap.Width()} * bitmap.Height() <= kMaxBitmapPixels, "size within the ceiling");
    Require(bitmap.Stride() == RowStride(bitmap.PixelFormat(), bitmap.Width()), "stride matches format and width");
    Require(IsPaletteFormat(bitmap.PixelFormat()) || bitmap.Palette().empty(), "only indexed formats have a palette");
    Require(bitmap.Palette().size() <= (std::size_t{1} << BitsPerPixel(bitmap.PixelFormat())) ||
                !IsPaletteFormat(bitmap.PixelFormat()),
            "palette fits the depth");

    const auto rowBytes = static_cast<std::size_t>(RowDataBytes(BitsPerPixel(bitmap.PixelFormat()), bitmap.Width()));
    const auto stride = static_cast<std::size_t>(bitmap.Stride());
    const std::uint8_t* pixels = bitmap.Pixels();
    Require(__asan_region_is_poisoned(const_cast<std::uint8_t*>(pixels), stride * bitmap.Height()) == nullptr,
            "every byte of every row's stride is readable");
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = pixels + y * stride;
        for (std::size_t i = rowBytes; i < stride; ++i)
            Require(row[i] == 0, "row padding is zero");
        if (y < kRowsCheckedInFull || y >= bitmap.Height() - kRowsCheckedInFull)
            Require(bitmap.ScanLine(y) == row, "rows are one stride apart");
    }

    for (const int outside : {-1, bitmap.Height()}) {
        bool refused = false;
        try {
            (void)bitmap.ScanLine(outside);
        } catch (const EInvalidGraphicOperation&) {
            refused = true;
        }
        Require(refused, "a row outside the bitmap is refused");
    }
}

// Shown in a small control, as the image controls do.
void Display(const TBitmap& bitmap)
{
    constexpr int kWidth = 29, kHeight = 17;
    std::vector<std::uint32_t> block(kWidth * kHeight);
    SampleToRgb32(bitmap, 0, 0, bitmap.Width(), bitmap.Height(), block.data(), kWidth, kHeight, kWidth);
    SampleToRgb32(bitmap, -3, -2, kWidth, kHeight, block.data(), kWidth, kHeight, kWidth);
}

// The first kRowsCheckedInFull rows of a taller bitmap, as a bitmap of their own.
TBitmap TopRows(const TBitmap& bitmap)
{
    const auto bytes = static_cast<std::size_t>(bitmap.Stride()) * kRowsCheckedInFull;
    PixelStorage pixels = AllocatePixels(static_cast<std::int64_t>(bytes));
    std::memcpy(pixels.get(), bitmap.Pixels(), bytes);
    TBitmap top;
    top.Adopt(bitmap.Width(), kRowsCheckedInFull, bitmap.PixelFormat(), std::move(pixels), bitmap.Palette());
    top.XPelsPerMeter = bitmap.XPelsPerMeter;
    top.YPelsPerMeter = bitmap.YPelsPerMeter;
    return top;
}

void CheckRoundTrip(const TBitmap& bitmap)
{
    const std::vector<std::uint8_t> file = EncodeBmp(bitmap);
    const TBitmap back = DecodeBmp(file);
    Require(back.Width() == bitmap.Width() && back.Height() == bitmap.Height(), "saved size reads back");
    Require(back.PixelFormat() == SavedFormat(bitmap.PixelFormat()), "saved format reads back");
    Require(back.Stride() == bitmap.Stride(), "saved stride reads back");
    Require(std::memcmp(back.Pixels(), bitmap.Pixels(), static_cast<std::size_t>(bitmap.Stride() * bitmap.Height())) == 0,
            "saved pixels read back");
    const bool paletteKept = back.Palette() == bitmap.Palette() ||
                             (bitmap.Palette().empty() && back.Palette() == std::vector<TRGBQuad>{TRGBQuad{}});
    Require(paletteKept, "saved palette reads back");
    Require(back.XPelsPerMeter == bitmap.XPelsPerMeter && back.YPelsPerMeter == bitmap.YPelsPerMeter,
            "saved resolution reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const Outcome decoded = Attempt([&] { return DecodeBmp(bytes); });
    const Outcome read = Attempt([&] { return ReadAsFile(bytes); });
    Require(decoded.bitmap.has_value() == read.bitmap.has_value(), "a file is refused as its bytes are");
    if (!decoded.bitmap) {
        Require(decoded.failure == read.failure, "a file is refused for the same failure as its bytes");
        return 0;
    }
    const TBitmap& bitmap = *decoded.bitmap;
    Require(SameBitmap(bitmap, *read.bitmap), "a file reads as its bytes decode");
    CheckLayout(bitmap);
    Display(bitmap);
    CheckRoundTrip(bitmap.Height() > kRowsCheckedInFull ? TopRows(bitmap) : bitmap);
    return 0;
}
