// Numbers stored little-endian (lowest byte first), as BMP files and 16- and
// 32-bit pixels hold them, read byte by byte so that neither the processor's
// own byte order nor the alignment of the bytes matters.
#pragma once

#include <cstdint>

constexpr std::uint32_t LoadLittleEndian16(const std::uint8_t* bytes)
{
    return bytes[0] | (std::uint32_t{bytes[1]} << 8);
}

constexpr std::uint32_t LoadLittleEndian32(const std::uint8_t* bytes)
{
    return bytes[0] | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[3]} << 24);
}
