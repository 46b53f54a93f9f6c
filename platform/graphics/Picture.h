// Pictures: a bitmap that can be loaded from a file and saved to one.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/graphics/Bitmap.h"

// A picture always handled as a bitmap. Only the BMP file kind is known.
class TPicture {
public:
    TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;
    ~TPicture();

    // The picture's bitmap; a picture that holds none is given a new empty one.
    TBitmap& Bitmap();
    bool HasBitmap() const { return bitmap_.has_value(); }
    // The bitmap the picture holds, or nullptr when it holds none: a way to
    // look at it that, unlike Bitmap(), changes nothing.
    const TBitmap* HeldBitmap() const { return bitmap_ ? &*bitmap_ : nullptr; }

    // Chooses the kind by the extension alone, without regard to case; only
    // "bmp" is known. On any failure the picture keeps what it held.
    // Raises EInvalidGraphic (unknown extension, not a valid bitmap),
    // EFOpenError (cannot open or read), EOutOfMemory.
    void LoadFromFile(const std::string& fileName);

    // Writes the bitmap as BMP whatever the name's extension. Writes beside the
    // target and renames, so a failed save leaves an existing file as it was.
    // Raises EFCreateError or EWriteError.
    void SaveToFile(const std::string& fileName) const;

    // Copies another picture's bitmap (or emptiness) into this one; on failure
    // this picture is unchanged.
    void Assign(const TPicture& other);
    // Takes a bitmap's contents without copying or allocating.
    void Assign(TBitmap&& bitmap);

    // Called whenever the picture or its bitmap changes size, format or content
    // as a whole (load, assign, resize, conversion); not after ScanLine writes.
    // The picture owns its bitmap's OnChange to forward those changes here.
    std::function<void()> OnChange;

private:
    void Changed();
    TBitmap& Attach();

    std::optional<TBitmap> bitmap_;
};
