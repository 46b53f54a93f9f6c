// Per-format pixel readers and writers for the layer's own row loops. Each is a
// small inline functor; a loop picks one with a single switch per call and then
// runs without per-pixel dispatch. Colours travel as 0xAARRGGBB.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/graphics/ByteOrder.h"
#include "platform/graphics/PixelFormat.h"

namespace pixel_access {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Each channel must be 0 to 255: nothing is masked, so a larger value would spill into the channel
// above.
constexpr std::uint32_t Argb(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a = 255)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Repeats the top bits in the low ones so that the full range is reached: 31 gives 248 | 7 = 255,
// and 16 gives 128 | 4 = 132. A plain shift would stop at 248.
constexpr std::uint32_t Expand5(std::uint32_t c) { return (c << 3) | (c >> 2); }
// The same for six bits: 63 gives 252 | 3 = 255, and 32 gives 128 | 2 = 130.
constexpr std::uint32_t Expand6(std::uint32_t c) { return (c << 2) | (c >> 4); }

// A palette widened to 256 opaque colours; indices beyond the bitmap's palette are black.
struct PaletteTable {
    std::array<std::uint32_t, 256> colours{};
    explicit PaletteTable(std::span<const TRGBQuad> palette)
    {
        colours.fill(kOpaque);
        // Entries past the 256th are ignored, and Reserved is not taken as alpha.
        for (std::size_t i = 0; i < palette.size() && i < colours.size(); ++i)
            colours[i] = Argb(palette[i].Red, palette[i].Green, palette[i].Blue);
    }
};

// Holds a bare pointer into a PaletteTable, as Read4 and Read8 do, so the table must outlive the
// reader.
struct Read1 {
    const std::uint32_t* colours;
    std::uint32_t operator()(const std::uint8_t* row, int x) const
    {
        // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 shifted right by
        // 5.
        return colours[(row[x >> 3] >> (7 - (x & 7))) & 1];
    }
};
struct Read4 {
    const std::uint32_t* colours;
    std::uint32_t operator()(const std::uint8_t* row, int x) const
    {
        // An even x is the high half of its byte, an odd one the low half: x = 5 reads the low
        // half of byte 2.
        return colours[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
    }
};
struct Read8 {
    const std::uint32_t* colours;
    // A byte cannot exceed 255, so the index needs no check against the table's 256 entries.
    std::uint32_t operator()(const std::uint8_t* row, int x) const { return colours[row[x]]; }
};
struct Read15 {
    std::uint32_t operator()(const std::uint8_t* row, int x) const
    {
        const std::uint32_t v = LoadLittleEndian16(row + 2 * x);
        // The top bit of the 16 is ignored: 0x7C00 and 0xFC00 both read as opaque red.
        return Argb(Expand5((v >> 10) & 31), Expand5((v >> 5) & 31), Expand5(v & 31));
    }
};
struct Read16 {
    std::uint32_t operator()(const std::uint8_t* row, int x) const
    {
        const std::uint32_t v = LoadLittleEndian16(row + 2 * x);
        // Red needs no mask, since v holds only 16 bits and the shift leaves five.
        return Argb(Expand5(v >> 11), Expand6((v >> 5) & 63), Expand5(v & 31));
    }
};
struct Read24 {
    std::uint32_t operator()(const std::uint8_t* row, int x) const
    {
        const std::uint8_t* p = row + 3 * x;
        return Argb(p[2], p[1], p[0]);
    }
};
// pfDevice, pf32bit and pfCustom: blue, green, red, alpha.
struct Read32 {
    // Alpha comes through as stored, so for pfDevice the unused byte ends up in the top bits; a
    // caller that needs opaque colours must set them.
    std::uint32_t operator()(const std::uint8_t* row, int x) const { return LoadLittleEndian32(row + 4 * x); }
};

// Calls `f` with the reader for the bitmap's format. `table` must outlive the call.
template <class F>
decltype(auto) WithReader(TPixelFormat format, const PaletteTable& table, F&& f)
{
    // The return type is deduced, so f must return the same type for every reader.
    switch (format) {
    case pf1bit: return f(Read1{table.colours.data()});
    case pf4bit: return f(Read4{table.colours.data()});
    case pf8bit: return f(Read8{table.colours.data()});
    case pf15bit: return f(Read15{});
    case pf16bit: return f(Read16{});
    case pf24bit: return f(Read24{});
    case pfDevice:
    case pf32bit:
    case pfCustom: break;
    }
    return f(Read32{});
}

struct Write15 {
    void operator()(std::uint8_t* row, int x, std::uint32_t c) const
    {
        // Keeps the top five bits of each channel and drops alpha. This undoes Expand5 exactly: 16
        // was widened to 132, and 132 >> 3 is 16 again.
        const std::uint32_t v = (((c >> 19) & 31) << 10) | (((c >> 11) & 31) << 5) | ((c >> 3) & 31);
        // Stored byte by byte, low one first, so the result depends neither on the machine's byte
        // order nor on the row's alignment.
        row[2 * x] = static_cast<std::uint8_t>(v);
        row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
    }
};
struct Write16 {
    void operator()(std::uint8_t* row, int x, std::uint32_t c) const
    {
        // Green keeps six bits, hence the shift by 10 where Write15 has 11: 130 >> 2 gives 32,
        // undoing Expand6.
        const std::uint32_t v = (((c >> 19) & 31) << 11) | (((c >> 10) & 63) << 5) | ((c >> 3) & 31);
        row[2 * x] = static_cast<std::uint8_t>(v);
        row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
    }
};
struct Write24 {
    void operator()(std::uint8_t* row, int x, std::uint32_t c) const
    {
        row[3 * x] = static_cast<std::uint8_t>(c);
        row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
        row[3 * x + 2] = static_cast<std::uint8_t>(c >> 16);
    }
};
struct Write32 {
    void operator()(std::uint8_t* row, int x, std::uint32_t c) const
    {
        row[4 * x] = static_cast<std::uint8_t>(c);
        row[4 * x + 1] = static_cast<std::uint8_t>(c >> 8);
        row[4 * x + 2] = static_cast<std::uint8_t>(c >> 16);
        row[4 * x + 3] = static_cast<std::uint8_t>(c >> 24);
    }
};

}  // namespace pixel_access
