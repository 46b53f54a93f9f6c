// Reducing a colour picture to at most 256 colours (Palette.h), for the
// about box's picture.
#include "docs/tools/Palette.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// Counts how often each distinct colour occurs, splits those colours into groups by median cut,
// and turns each group's mean into a palette entry. Each pixel is then matched to its nearest
// entry. The groups are iterator ranges into one vector of shades, so that vector may be reordered
// within a group but must not grow or shrink while groups exist.
constexpr std::size_t kColours = 256;

using Rgb = std::array<int, 3>;  // red, green, blue

struct Shade {
    Rgb colour;
    int pixels;  // how many pixels have it
};

// A group of shades, side by side in one vector.
struct Group {
    std::vector<Shade>::iterator begin, end;

    // The group must hold at least one shade, because both results are dereferenced.
    int Spread(int channel) const
    {
        const auto [low, high] = std::minmax_element(
            begin, end, [channel](const Shade& a, const Shade& b) { return a.colour[channel] < b.colour[channel]; });
        return high->colour[channel] - low->colour[channel];
    }
    int WidestChannel() const
    {
        int widest = 0;
        // On a tie the earlier channel stays, red before green before blue.
        for (int channel = 1; channel < 3; ++channel)
            if (Spread(channel) > Spread(widest)) widest = channel;
        return widest;
    }
    TRGBQuad Mean() const
    {
        long long sum[3] = {}, pixels = 0;
        for (auto shade = begin; shade != end; ++shade) {
            for (int channel = 0; channel < 3; ++channel) sum[channel] += 1LL * shade->colour[channel] * shade->pixels;
            pixels += shade->pixels;
        }
        // Weighted by pixels and rounded to nearest: 3 pixels of 10 and 1 of 21 give (51 + 2) / 4
        // = 13.
        auto mean = [&](int channel) { return static_cast<std::uint8_t>((sum[channel] + pixels / 2) / pixels); };
        return {.Blue = mean(2), .Green = mean(1), .Red = mean(0)};
    }
};

Rgb PixelAt(const TBitmap& bitmap, int x, int y)
{
    const std::uint8_t* pixel = bitmap.ScanLine(y) + 3 * x;
    return {pixel[2], pixel[1], pixel[0]};
}

std::vector<TRGBQuad> MedianCut(std::vector<Shade>& shades)
{
    std::vector<Group> groups = {{shades.begin(), shades.end()}};
    while (groups.size() < kColours) {
        const auto widest = std::max_element(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
            return a.Spread(a.WidestChannel()) < b.Spread(b.WidestChannel());
        });
        const int channel = widest->WidestChannel();
        if (widest->Spread(channel) == 0) break;  // every group is a single colour
        std::sort(widest->begin, widest->end, [channel](const Shade& a, const Shade& b) {
            // Falling back to the whole colour leaves no ties, as the shades are distinct, so the
            // split is the same on every run.
            return a.colour[channel] != b.colour[channel] ? a.colour[channel] < b.colour[channel] : a.colour < b.colour;
        });
        // The upper half starts at the middle pixel; neither half is empty.
        long long total = 0;
        for (auto shade = widest->begin; shade != widest->end; ++shade) total += shade->pixels;
        // A spread above 0 means at least two shades. With pixel counts 1, 5, 2, 2 the half is 5:
        // below goes from 1 to 6, and the upper group starts at the third shade.
        auto middle = widest->begin + 1;
        long long below = widest->begin->pixels;
        while (middle + 1 != widest->end && below < total / 2) below += (middle++)->pixels;
        // Both halves are built before the old range is overwritten; the push comes last because
        // it can invalidate `widest`.
        const Group lower{widest->begin, middle}, upper{middle, widest->end};
        *widest = lower;
        groups.push_back(upper);
    }
    std::vector<TRGBQuad> palette;
    for (const Group& group : groups) palette.push_back(group.Mean());
    return palette;
}

std::uint8_t Nearest(const std::vector<TRGBQuad>& palette, Rgb colour)
{
    auto distance = [&](const TRGBQuad& entry) {
        const int r = entry.Red - colour[0], g = entry.Green - colour[1], b = entry.Blue - colour[2];
        return r * r + g * g + b * b;
    };
    const auto nearest = std::min_element(palette.begin(), palette.end(),
                                          [&](const TRGBQuad& a, const TRGBQuad& b) { return distance(a) < distance(b); });
    // The first of equally near entries wins; at most 256 entries keep the index within a byte.
    return static_cast<std::uint8_t>(nearest - palette.begin());
}

}  // namespace

IndexedPicture ReduceToPalette(const TBitmap& bitmap)
{
    std::map<Rgb, int> counts;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) ++counts[PixelAt(bitmap, x, y)];
    std::vector<Shade> shades;
    for (const auto& [colour, pixels] : counts) shades.push_back({colour, pixels});

    IndexedPicture picture{.width = bitmap.Width(), .height = bitmap.Height(), .palette = MedianCut(shades), .indices = {}};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) picture.indices.push_back(Nearest(picture.palette, PixelAt(bitmap, x, y)));
    // Padding only after the matching keeps pixels from being given a filler entry.
    picture.palette.resize(kColours);  // unused entries black
    return picture;
}
