#include <utility>

#include "platform/graphics/Graphics.h"

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

TBitmap& TPicture::Bitmap()
{
    return bitmap_ ? *bitmap_ : Attach();
}

void TPicture::LoadFromFile(const std::string& fileName)
{
    throw EFOpenError(fileName);
}

void TPicture::SaveToFile(const std::string& fileName) const
{
    throw EFCreateError(fileName);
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
    bitmap_.emplace();
    bitmap_->OnChange = [this] { Changed(); };
    return *bitmap_;
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
