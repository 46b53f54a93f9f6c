// Small BMP files written byte by byte for the GUI tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct Rgb {
    std::uint8_t red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A 24-bit uncompressed BMP of width x height; `pixel(x, y)` with y = 0 the top row.
void WriteBmp24(const std::string& path, int width, int height, const std::function<Rgb(int x, int y)>& pixel);
// An 8-bit BMP with a grey palette, every pixel index 0.
void WriteBmp8(const std::string& path, int width, int height);
void WriteText(const std::string& path, const std::string& text);
