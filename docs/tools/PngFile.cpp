// Writing a picture as a PNG file (PngFile.h), for the guide's figures.
#include "docs/tools/PngFile.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include <QByteArray>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Most significant byte first, as PNG stores its numbers: 240 goes out as 0, 0, 0, 240.
void PutU32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    // Built once, on the first call; entry n is the remainder of byte n, so the loop below takes a
    // whole byte a step.
    static const auto kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutChunk(Bytes& out, std::string_view type, const Bytes& data)
{
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // An index, not a pointer, because the inserts may move the buffer. The checksum starts here:
    // it covers type and data but not the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc32(out.data() + start, out.size() - start));
}

// The zlib stream of the pixel data: qCompress makes one at the highest
// level, after a 4-byte length of its own that PNG does not have. It gives
// nothing back only when it runs out of memory.
Bytes ZlibStream(const Bytes& raw)
{
    const QByteArray packed =
        qCompress(reinterpret_cast<const uchar*>(raw.data()), static_cast<qsizetype>(raw.size()), 9);
    if (packed.size() <= 4) throw EOutOfMemory();
    return Bytes(packed.begin() + 4, packed.end());
}

}  // namespace

bool WritePng(const TBitmap& bitmap, bool grey, const std::string& fileName)
{
    Bytes header;
    PutU32(header, static_cast<std::uint32_t>(bitmap.Width()));
    PutU32(header, static_cast<std::uint32_t>(bitmap.Height()));
    // Eight bits a sample, colour type 0 (grey) or 2 (red, green, blue), standard compression and
    // filtering, no interlacing.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(grey ? 0 : 2), 0, 0, 0});

    Bytes raw;  // each row: filter type 0, then its samples red, green, blue (or grey)
    for (int y = 0; y < bitmap.Height(); ++y) {
        raw.push_back(0);
        const std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (grey)
                raw.push_back(row[3 * x]);
            else
                raw.insert(raw.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
        }
    }

    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", ZlibStream(raw));
    PutChunk(file, "IEND", {});
    std::ofstream out(fileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Flushing first brings out errors in buffered bytes; a failed open gives false here too.
    return static_cast<bool>(out.flush());
}
