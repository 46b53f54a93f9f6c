// Packs PNG images into one Windows icon file (.ico), the form in which the
// resource compiler takes a program's icon:
//
//   PackIcon kalvosh.ico kalvosh-16.png kalvosh-20.png ... kalvosh-256.png
//
// An icon file is a directory of images followed by the images themselves.
// Since Windows Vista an image may be a whole PNG file, so the renditions of
// the SVG go in as they are, with their transparency, and nothing is redrawn.
// This tool runs on the build machine, not on Windows: CMake cannot write the
// zero bytes the directory needs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Image {
    std::string file;
    std::vector<unsigned char> bytes;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The file's bytes, or none when it cannot be read.
std::vector<unsigned char> ReadWholeFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t BigEndian32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

// A PNG file starts with an 8-byte signature and then its IHDR chunk: length
// (4 bytes), type "IHDR", width and height (4 bytes each, big-endian).
bool ReadPngSize(Image& image)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto& b = image.bytes;
    if (b.size() < 24) return false;
    for (std::size_t i = 0; i < 8; ++i)
        if (b[i] != signature[i]) return false;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    image.width = BigEndian32(b, 16);
    image.height = BigEndian32(b, 20);
    return true;
}

// The icon file's numbers are little-endian.
void Put16(std::vector<unsigned char>& out, std::uint32_t value)
{
    out.push_back(value & 0xFF);
    out.push_back(value >> 8 & 0xFF);
}

void Put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s icon.ico image.png...\n", argv[0]);
        return 2;
    }
    std::vector<Image> images;
    for (int i = 2; i < argc; ++i) {
        Image image{.file = argv[i], .bytes = ReadWholeFile(argv[i])};
        if (!ReadPngSize(image)) {
            std::fprintf(stderr, "%s: not a PNG file\n", argv[i]);
            return 1;
        }
        // A directory entry holds each side in one byte, 0 standing for 256.
        if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256) {
            std::fprintf(stderr, "%s: an icon image is 1 to 256 pixels a side\n", argv[i]);
            return 1;
        }
        images.push_back(std::move(image));
    }

    // The header: reserved 0, type 1 (an icon, not a cursor), image count.
    std::vector<unsigned char> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(images.size()));
    // One 16-byte entry per image; the images follow the directory in order.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const Image& image : images) {
        out.push_back(image.width & 0xFF);
        out.push_back(image.height & 0xFF);
        out.push_back(0);   // colours in a palette: none
        out.push_back(0);   // reserved
        Put16(out, 1);      // colour planes
        Put16(out, 32);     // bits per pixel: 8 each of blue, green, red and alpha
        Put32(out, static_cast<std::uint32_t>(image.bytes.size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(image.bytes.size());
    }
    for (const Image& image : images)
        out.insert(out.end(), image.bytes.begin(), image.bytes.end());

    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file.flush()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
