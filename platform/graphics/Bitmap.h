// Bitmaps: rows of pixels in one of the formats of PixelFormat.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/Exceptions.h"
#include "platform/graphics/PixelFormat.h"
#include "platform/graphics/PixelStorage.h"

// Rows are kept top row first, each padded to a multiple of 4 bytes, in one block:
// ScanLine(r) is Pixels() + r * Stride(). Within a byte of a 1- or 4-bit row the
// leftmost pixel is in the high bits, as in a BMP file.
//
// Copies and moves carry pixels, format, palette and resolution but not OnChange:
// an assigned-to bitmap keeps its own OnChange and calls it.
//
// A copy shares the pixels of the bitmap it was copied from until one of the
// two is written, so copying a picture costs neither time nor memory until
// then. Writing goes through the non-const Pixels() and ScanLine(), which first
// give the bitmap pixels of its own (and so may raise EOutOfMemory); reading
// through a const bitmap never copies.
class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap& other);             // shares the pixels
    TBitmap& operator=(const TBitmap& other);  // shares the pixels
    TBitmap(TBitmap&& other) noexcept;         // leaves `other` empty
    TBitmap& operator=(TBitmap&& other);       // throws only what OnChange throws
    ~TBitmap();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Resizing keeps the overlap of old and new sizes; new pixels are zero (black).
    // A negative size raises EInvalidGraphicOperation, one above kMaxBitmapPixels
    // EOutOfMemory.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    TPixelFormat PixelFormat() const { return format_; }
    // Converts the pixels. Every format converts to pf24bit, pf32bit, pfDevice,
    // pf15bit and pf16bit; other targets raise EInvalidGraphicOperation.
    // The program itself never converts a bitmap (it processes 24-bit
    // pictures only and refuses the rest): the tests, the tools of docs/tools
    // and the benchmarks call it, to make pictures of every depth.
    void SetPixelFormat(TPixelFormat format);

    // First byte of row `row` (0 is the top row); a row outside 0..Height-1
    // raises EInvalidGraphicOperation.
    std::uint8_t* ScanLine(int row);
    const std::uint8_t* ScanLine(int row) const;

    std::uint8_t* Pixels();
    const std::uint8_t* Pixels() const { return pixels_.get(); }
    std::int64_t Stride() const { return stride_; }

    // Gives the bitmap pixels of its own when a copy shares them, as the first
    // write does. Work that writes rows on several threads at once calls it
    // first, on one thread: two threads must never make that copy at once.
    // Raises EOutOfMemory.
    void OwnPixels();
    // The same without copying the shared pixels, for work that then writes
    // every pixel: the new ones are left unset, and only the padding at the end
    // of each row is zeroed, as in UnfilledBitmap.
    void OwnPixelsToOverwrite();

    // Colour table of a 1-, 4- or 8-bit bitmap; empty for deeper formats. It may
    // hold fewer colours than the depth allows; an index beyond it shows black.
    // Setting it on a deeper format, or with more colours than the depth allows,
    // raises EInvalidGraphicOperation.
    const std::vector<TRGBQuad>& Palette() const { return palette_; }
    void SetPalette(std::vector<TRGBQuad> palette);

    // Resolution in pixels per metre, as read from a file; written back on save.
    std::int32_t XPelsPerMeter = 0;
    std::int32_t YPelsPerMeter = 0;

    // Called after a change of size, format or palette (not after writes
    // through ScanLine).
    std::function<void()> OnChange;

    // Replaces size, format, pixels and palette at once; `pixels` holds `height`
    // rows of RowStride(format, width) bytes. Used by the codec and conversions.
    // Raises EOutOfMemory, keeping the bitmap as it was.
    void Adopt(int width, int height, TPixelFormat format, PixelStorage pixels,
               std::vector<TRGBQuad> palette);

private:
    void Changed();

    int width_ = 0;
    int height_ = 0;
    TPixelFormat format_ = pfDevice;
    std::int64_t stride_ = 0;
    std::shared_ptr<std::uint8_t[]> pixels_;  // shared with copies until written
    std::vector<TRGBQuad> palette_;
};

// A bitmap of the given size and format whose pixels are left for the caller
// to write, every one of them: only the padding at the end of each row is
// zeroed. For a picture that is overwritten whole at once, it spares the
// system zeroing memory that is written again straight away. Raises as
// SetSize does.
TBitmap UnfilledBitmap(int width, int height, TPixelFormat format);
