// Bitmaps (Bitmap.h): sizing, converting and reaching rows, with pixels that
// copies share until one of them is written.
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/graphics/PixelConversion.h"
#include "platform/graphics/WorkerPool.h"

namespace {

// Zero passes, so an empty bitmap is a legal size.
void CheckSize(int width, int height)
{
    if (width < 0 || height < 0)
        throw EInvalidGraphicOperation("Invalid bitmap size");
    // Widened before multiplying: 65536 by 65536 is 2^32, which would overflow an int and could
    // slip past the limit.
    if (std::int64_t{width} * height > kMaxBitmapPixels)
        throw EOutOfMemory();
}

// Copies the first `bits` bits of a row and zeroes the rest of the new row.
void CopyRowPrefix(const std::uint8_t* from, std::uint8_t* to, std::int64_t bits, std::int64_t stride)
{
    const std::int64_t wholeBytes = bits / 8;
    std::memcpy(to, from, static_cast<std::size_t>(wholeBytes));
    std::int64_t written = wholeBytes;
    // Pixels fill a byte from its high bits, so the mask keeps the top `partBits`. For 13 bits,
    // one byte is copied whole and 5 bits remain: 0xFF00 >> 5 is 0x7F8, whose low byte 0xF8 keeps
    // the five leftmost.
    if (const int partBits = static_cast<int>(bits % 8)) {
        to[written++] = static_cast<std::uint8_t>(from[wholeBytes] & (0xFF00 >> partBits));
    }
    std::memset(to + written, 0, static_cast<std::size_t>(stride - written));
}

// A large bitmap is copied a band of rows per core, so that the system's
// zeroing of the fresh pages, and the copying, spread over the cores.
void CopyRows(const std::uint8_t* from, std::uint8_t* to, std::int64_t stride, int height)
{
    // Bands cover separate rows, so the copies do not overlap. `stride` is 64-bit, which keeps the
    // offsets from overflowing.
    ForEachBandOfRows(height, stride, [&](int first, int last) {
        std::memcpy(to + first * stride, from + first * stride, static_cast<std::size_t>((last - first) * stride));
    });
}

// A block made ready to be shared by copies. Sharing needs a little
// bookkeeping of its own, allocated here; when that fails the block is freed.
std::shared_ptr<std::uint8_t[]> Shareable(PixelStorage pixels)
{
    try {
        return std::shared_ptr<std::uint8_t[]>(std::move(pixels));
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}

// Rows for a bitmap whose every pixel is about to be written: only the
// padding at the end of each row is cleared.
PixelStorage UnfilledPixels(int width, int height, TPixelFormat format)
{
    CheckSize(width, height);
    const std::int64_t stride = RowStride(format, width);
    // Rounds down, so a byte only partly filled with pixels is cleared too. A 1-bit row 13 pixels
    // wide gives 1, and bytes 1 to 3 of its 4-byte stride become zero.
    const std::int64_t pixelBytes = std::int64_t{width} * BitsPerPixel(format) / 8;
    PixelStorage pixels = AllocatePixels(stride * height);
    if (stride > pixelBytes)
        for (int row = 0; row < height; ++row)
            std::memset(pixels.get() + row * stride + pixelBytes, 0, static_cast<std::size_t>(stride - pixelBytes));
    return pixels;
}

}  // namespace

TBitmap UnfilledBitmap(int width, int height, TPixelFormat format)
{
    TBitmap bitmap;
    bitmap.Adopt(width, height, format, UnfilledPixels(width, height, format), {});
    return bitmap;
}

TBitmap::TBitmap() = default;

// Written out because OnChange must stay behind; a new member has to be added here and to both
// move operations.
TBitmap::TBitmap(const TBitmap& other)
    : XPelsPerMeter(other.XPelsPerMeter),
      YPelsPerMeter(other.YPelsPerMeter),
      width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      stride_(other.stride_),
      pixels_(other.pixels_),
      palette_(other.palette_)
{
}

// The copy is made in full before the move assignment touches this bitmap, so running out of
// memory leaves it unchanged. The move also makes the one call to OnChange.
TBitmap& TBitmap::operator=(const TBitmap& other)
{
    if (this != &other)
        *this = TBitmap(other);
    return *this;
}

// The sizes go to zero along with the pixels, so `other` does not claim rows it no longer has.
TBitmap::TBitmap(TBitmap&& other) noexcept
    : XPelsPerMeter(other.XPelsPerMeter),
      YPelsPerMeter(other.YPelsPerMeter),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      format_(other.format_),
      stride_(std::exchange(other.stride_, 0)),
      pixels_(std::move(other.pixels_)),
      palette_(std::move(other.palette_))
{
}

TBitmap& TBitmap::operator=(TBitmap&& other)
{
    if (this == &other)
        return *this;
    XPelsPerMeter = other.XPelsPerMeter;
    YPelsPerMeter = other.YPelsPerMeter;
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    format_ = other.format_;
    stride_ = std::exchange(other.stride_, 0);
    pixels_ = std::move(other.pixels_);
    palette_ = std::move(other.palette_);
    // A moved-from vector is only promised to be valid, so it is emptied explicitly.
    other.palette_.clear();
    Changed();
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int width) { SetSize(width, height_); }
void TBitmap::SetHeight(int height) { SetSize(width_, height); }

void TBitmap::SetSize(int width, int height)
{
    if (width == width_ && height == height_)
        return;
    CheckSize(width, height);
    const std::int64_t stride = RowStride(format_, width);
    const std::int64_t keptBits = std::int64_t{std::min(width, width_)} * BitsPerPixel(format_);
    // No kept bits means no kept rows, so a change from or to zero width copies nothing.
    const int keptRows = keptBits > 0 ? std::min(height, height_) : 0;
    // Zeroed memory is needed only when nothing is kept; otherwise the loop and the memset below
    // write every byte. Going from 10x10 to 6x20 at 24 bits copies 18 bytes and zeroes 2 in each
    // of 10 rows, then clears rows 10 to 19.
    PixelStorage pixels = keptRows > 0 ? AllocatePixels(stride * height) : AllocateZeroedPixels(stride * height);
    for (int y = 0; y < keptRows; ++y)
        CopyRowPrefix(pixels_.get() + y * stride_, pixels.get() + y * stride, keptBits, stride);
    if (keptRows > 0 && height > keptRows)
        std::memset(pixels.get() + keptRows * stride, 0, static_cast<std::size_t>((height - keptRows) * stride));
    // The members change only once nothing more can fail for lack of memory. Copies sharing the
    // old block keep it.
    pixels_ = Shareable(std::move(pixels));
    width_ = width;
    height_ = height;
    stride_ = stride;
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    // Comes before the target check, so asking for the present format succeeds even where
    // converting to it would be refused.
    if (format == format_)
        return;
    if (!IsConversionTarget(format))
        throw EInvalidGraphicOperation("Cannot convert the bitmap to this pixel format");
    // Reads the old rows through the old stride, format and palette, so it has to run before any
    // of them is replaced.
    PixelStorage pixels = ConvertPixels(PixelRows{pixels_.get(), stride_, width_, height_, format_, palette_}, format);
    format_ = format;
    stride_ = RowStride(format, width_);
    pixels_ = Shareable(std::move(pixels));
    palette_.clear();
    Changed();
}

// The row is checked first, so a bad index costs no copy. The address is taken after OwnPixels,
// which may replace the block. A pointer kept while the bitmap is then copied writes into both
// bitmaps, so fetch it again after copying.
std::uint8_t* TBitmap::ScanLine(int row)
{
    std::as_const(*this).ScanLine(row);  // refuses a row out of range
    OwnPixels();
    return pixels_.get() + row * stride_;
}

const std::uint8_t* TBitmap::ScanLine(int row) const
{
    if (row < 0 || row >= height_)
        throw EInvalidGraphicOperation("Scan line index out of range");
    return pixels_.get() + row * stride_;
}

std::uint8_t* TBitmap::Pixels()
{
    OwnPixels();
    return pixels_.get();
}

void TBitmap::OwnPixels()
{
    // The count is 0 for a bitmap without pixels and 1 for a sole owner.
    if (pixels_.use_count() <= 1)
        return;
    PixelStorage own = AllocatePixels(stride_ * height_);
    CopyRows(pixels_.get(), own.get(), stride_, height_);
    // Only this bitmap moves to the new block; the others go on sharing the old one.
    pixels_ = Shareable(std::move(own));
}

// An unshared bitmap keeps its old pixels while a shared one gets unset ones, so callers cannot
// rely on either content.
void TBitmap::OwnPixelsToOverwrite()
{
    if (pixels_.use_count() <= 1)
        return;
    pixels_ = Shareable(UnfilledPixels(width_, height_, format_));
}

void TBitmap::SetPalette(std::vector<TRGBQuad> palette)
{
    // The format is tested first, so the shift is evaluated only for palette depths: 4 bits allow
    // 1 << 4 = 16 colours.
    if (!IsPaletteFormat(format_) || palette.size() > (std::size_t{1} << BitsPerPixel(format_)))
        throw EInvalidGraphicOperation("Invalid palette for this pixel format");
    palette_ = std::move(palette);
    Changed();
}

// The size is not checked here, and `pixels` must already match it. Shareable is the step that can
// run out of memory, so it precedes every other change.
void TBitmap::Adopt(int width, int height, TPixelFormat format, PixelStorage pixels, std::vector<TRGBQuad> palette)
{
    pixels_ = Shareable(std::move(pixels));
    width_ = width;
    height_ = height;
    format_ = format;
    stride_ = RowStride(format, width);
    palette_ = IsPaletteFormat(format) ? std::move(palette) : std::vector<TRGBQuad>{};
    Changed();
}

void TBitmap::Changed()
{
    // Calling an empty std::function would throw. Callers reach this last, so the handler sees a
    // consistent bitmap.
    if (OnChange)
        OnChange();
}
