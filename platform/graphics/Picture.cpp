// Pictures (Picture.h): loading by extension, saving through ReplaceFile,
// and assigning, each all or nothing.
#include "platform/graphics/Picture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <utility>

#include "platform/graphics/BmpReader.h"
#include "platform/graphics/BmpWriter.h"
#include "platform/graphics/FileIO.h"

namespace {

// The largest file a bitmap within kMaxBitmapPixels needs, with room for
// headers, a palette and a generous pixel-data offset.
constexpr std::size_t kMaxBmpFileBytes = 4 * static_cast<std::size_t>(kMaxBitmapPixels) + (std::size_t{1} << 20);

// What ends a folder's name: / and, on Windows, \ as well.
constexpr const char* kFolderSeparators = std::filesystem::path::preferred_separator == '/' ? "/" : "/\\";

// The text after the last dot of the name's last component; empty when none.
std::string ExtensionOf(const std::string& fileName)
{
    const auto slash = fileName.find_last_of(kFolderSeparators);
    const auto dot = fileName.rfind('.');
    // A dot before the last separator belongs to a folder: in "a.b/c" the dot is at 1 and the
    // slash at 3, so the name has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return fileName.substr(dot + 1);
}

std::string Lowercase(std::string text)
{
    // Taken as unsigned char because tolower is undefined for the negative values that a plain
    // char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

TBitmap& TPicture::Bitmap()
{
    return bitmap_ ? *bitmap_ : Attach();
}

void TPicture::LoadFromFile(const std::string& fileName)
{
    const std::string extension = ExtensionOf(fileName);
    if (Lowercase(extension) != "bmp")
        throw EInvalidGraphic::UnknownExtension(extension);
    try {
        InputFile file(fileName, AbsolutePath(fileName), kMaxBmpFileBytes);
        Assign(ReadBmp(file));
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}

void TPicture::SaveToFile(const std::string& fileName) const
{
    static const TBitmap kEmpty;
    try {
        // Both choices are const lvalues, so the held bitmap is referred to here, not copied.
        BmpFilePieces pieces(bitmap_ ? *bitmap_ : kEmpty);
        ReplaceFile(fileName, AbsolutePath(fileName), pieces.FileSize(), [&pieces] { return pieces.Next(); });
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}

void TPicture::Assign(const TPicture& other)
{
    if (this == &other)
        return;
    if (!other.bitmap_) {
        bitmap_.reset();
        Changed();
        return;
    }
    // The copy is made first, so if it throws, the bitmap held here is still untouched.
    Assign(TBitmap(*other.bitmap_));
}

void TPicture::Assign(TBitmap&& bitmap)
{
    if (bitmap_) {
        *bitmap_ = std::move(bitmap);  // notifies through the bitmap's OnChange
        return;
    }
    Attach() = std::move(bitmap);
}

TBitmap& TPicture::Attach()
{
    // Called only while no bitmap is held: emplace would destroy one, and references from Bitmap()
    // would dangle.
    bitmap_.emplace();
    // The callback captures this, so the picture must keep its address; the deleted copy
    // operations also rule out moves.
    bitmap_->OnChange = [this] { Changed(); };
    return *bitmap_;
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
