// Run-length decoding (8- and 4-bit) as a small state machine. Every state
// checks the row and image bounds before it writes; data that ends early
// leaves the remaining pixels at index 0.
#include <algorithm>
#include <cstring>

#include "platform/graphics/BmpBody.h"
#include "platform/graphics/BmpByteReader.h"
#include "platform/graphics/BmpFailure.h"

namespace {

enum class RleState { Pair, Run, Escape, Delta, Absolute };

constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

// Walks the data and reports runs in image coordinates (y counts rows from
// the bottom, as stored). `Sink` receives Fill(x, y, count, value) and
// Copy(x, y, count, bytes).
template <class Sink>
void WalkRunLength(std::span<const std::uint8_t> data, int width, int height, Sink& sink)
{
    BmpByteReader in(data);
    const bool nibbles = Sink::kNibbles;
    std::int64_t x = 0, y = 0;
    std::uint8_t count = 0, value = 0;
    RleState state = RleState::Pair;
    // Some encoders let a run or an absolute group go past the end of its row;
    // the pixels beyond it are dropped, as other readers do. Data for a row
    // past the last one is refused.
    auto withinRow = [&](std::int64_t pixels) {
        if (y >= height)
            throw EBmpDecodeError(BmpFailure::BadRunLength);
        return std::min(pixels, width - x);
    };
    for (;;) {
        switch (state) {
        case RleState::Pair:
            if (in.Remaining() < 2)
                return;
            count = in.U8();
            value = in.U8();
            state = count != 0 ? RleState::Run : RleState::Escape;
            break;
        case RleState::Run: {
            const auto pixels = static_cast<int>(withinRow(count));
            if (pixels > 0)
                sink.Fill(x, y, pixels, value);
            x += pixels;
            state = RleState::Pair;
            break;
        }
        case RleState::Escape:
            if (value == kEndOfBitmap)
                return;
            if (value == kEndOfLine) {
                x = 0;
                ++y;
                state = RleState::Pair;
            } else {
                count = value;
                state = value == kDelta ? RleState::Delta : RleState::Absolute;
            }
            break;
        case RleState::Delta: {
            if (in.Remaining() < 2)
                return;
            const std::uint8_t dx = in.U8();
            const std::uint8_t dy = in.U8();
            if (x + dx > width || y + dy > height)
                throw EBmpDecodeError(BmpFailure::BadRunLength);
            x += dx;
            y += dy;
            state = RleState::Pair;
            break;
        }
        case RleState::Absolute: {
            const std::size_t bytes = nibbles ? (count + 1u) / 2 : count;
            if (in.Remaining() < bytes)
                return;
            const auto pixels = static_cast<int>(withinRow(count));
            const std::uint8_t* group = in.Take(bytes).data();
            if (pixels > 0)
                sink.Copy(x, y, pixels, group);
            if (bytes % 2 != 0 && in.Remaining() > 0)
                in.Skip(1);  // absolute runs are padded to 16 bits
            x += pixels;
            state = RleState::Pair;
            break;
        }
        }
    }
}

template <bool Nibbles>
struct CheckingSink {
    static constexpr bool kNibbles = Nibbles;
    void Fill(std::int64_t, std::int64_t, int, std::uint8_t) {}
    void Copy(std::int64_t, std::int64_t, int, const std::uint8_t*) {}
};

// Writes into rows stored top row first; the rows start zeroed.
struct ByteSink {
    static constexpr bool kNibbles = false;
    std::uint8_t* pixels;
    std::int64_t stride;
    int height;
    std::uint8_t* Row(std::int64_t y) const { return pixels + (height - 1 - y) * stride; }
    void Fill(std::int64_t x, std::int64_t y, int count, std::uint8_t value)
    {
        std::memset(Row(y) + x, value, static_cast<std::size_t>(count));
    }
    void Copy(std::int64_t x, std::int64_t y, int count, const std::uint8_t* bytes)
    {
        std::memcpy(Row(y) + x, bytes, static_cast<std::size_t>(count));
    }
};

struct NibbleSink {
    static constexpr bool kNibbles = true;
    std::uint8_t* pixels;
    std::int64_t stride;
    int height;
    static void Put(std::uint8_t* row, std::int64_t x, std::uint32_t index)
    {
        const int shift = (x & 1) ? 0 : 4;
        row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & ~(0xF << shift)) | (index << shift));
    }
    std::uint8_t* Row(std::int64_t y) const { return pixels + (height - 1 - y) * stride; }
    // A run alternates the pair's two indices, so after a first odd pixel it
    // fills whole bytes: the pair itself from an even pixel on, the pair with
    // its halves swapped from an odd one.
    void Fill(std::int64_t x, std::int64_t y, int count, std::uint8_t pair)
    {
        std::uint8_t* row = Row(y);
        const std::uint8_t first = pair >> 4, second = pair & 0xF;
        std::uint8_t pattern = pair;
        if (x & 1) {
            Put(row, x++, first);
            --count;
            pattern = static_cast<std::uint8_t>((second << 4) | first);
        }
        std::memset(row + (x >> 1), pattern, static_cast<std::size_t>(count / 2));
        if (count & 1)
            Put(row, x + count - 1, pattern >> 4);
    }
    void Copy(std::int64_t x, std::int64_t y, int count, const std::uint8_t* bytes)
    {
        std::uint8_t* row = Row(y);
        for (int i = 0; i < count; ++i)
            Put(row, x + i, (i & 1) ? bytes[i >> 1] & 0xF : bytes[i >> 1] >> 4);
    }
};

template <class Sink>
PixelStorage Decode(const BmpHeader& header, std::span<const std::uint8_t> data)
{
    // A whole pass without writing first: bad data is refused before the
    // image is allocated.
    CheckingSink<Sink::kNibbles> check;
    WalkRunLength(data, header.width, header.height, check);

    const std::int64_t stride = RowStride(BmpPixelFormat(header), header.width);
    PixelStorage pixels = AllocateZeroedPixels(stride * header.height);
    Sink sink{pixels.get(), stride, header.height};
    WalkRunLength(data, header.width, header.height, sink);
    return pixels;
}

}  // namespace

PixelStorage DecodeRunLength(const BmpHeader& header, std::span<const std::uint8_t> data)
{
    return header.compression == BmpCompression::Rle4 ? Decode<NibbleSink>(header, data)
                                                      : Decode<ByteSink>(header, data);
}
