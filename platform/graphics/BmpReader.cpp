#include "platform/graphics/BmpReader.h"

#include "platform/graphics/BmpBody.h"
#include "platform/graphics/BmpHeader.h"

namespace {

std::string MessageFor(BmpFailure kind)
{
    return kind == BmpFailure::TooLarge ? "Bitmap image is too large" : EInvalidGraphic::NotValid().Message();
}

}  // namespace

EBmpDecodeError::EBmpDecodeError(BmpFailure kind) : EInvalidGraphic(MessageFor(kind)), kind_(kind) {}

TBitmap DecodeBmp(std::span<const std::uint8_t> file)
{
    BmpHeader header = ParseBmpHeader(file);
    const auto data = file.subspan(header.pixelOffset);
    const bool runLength =
        header.compression == BmpCompression::Rle8 || header.compression == BmpCompression::Rle4;
    PixelStorage pixels = runLength ? DecodeRunLength(header, data) : DecodeUncompressed(header, data);

    TBitmap bitmap;
    bitmap.Adopt(header.width, header.height, BmpPixelFormat(header), std::move(pixels), std::move(header.palette));
    bitmap.XPelsPerMeter = header.xPelsPerMeter;
    bitmap.YPelsPerMeter = header.yPelsPerMeter;
    return bitmap;
}
