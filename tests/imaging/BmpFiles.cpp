#include "tests/imaging/BmpFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void Put16(std::string& out, std::uint16_t value)
{
    out += char(value & 0xFF);
    out += char(value >> 8);
}

void Put32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char((value >> shift) & 0xFF);
}

// File and information headers for an uncompressed, bottom-up file.
std::string Headers(int width, int height, int bitsPerPixel, std::uint32_t paletteBytes, std::uint32_t pixelBytes)
{
    const std::uint32_t offset = 14 + 40 + paletteBytes;
    std::string out = "BM";
    Put32(out, offset + pixelBytes);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, std::uint32_t(width));
    Put32(out, std::uint32_t(height));
    Put16(out, 1);
    Put16(out, std::uint16_t(bitsPerPixel));
    Put32(out, 0);  // no compression
    Put32(out, pixelBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, paletteBytes / 4);
    Put32(out, 0);
    return out;
}

}  // namespace

void WriteBmp24(const std::string& path, const std::vector<std::vector<Bgr>>& rows)
{
    const int height = int(rows.size());
    const int width = height == 0 ? 0 : int(rows[0].size());
    const int stride = (3 * width + 3) / 4 * 4;
    std::string out = Headers(width, height, 24, 0, std::uint32_t(stride * height));
    for (int row = height - 1; row >= 0; --row) {
        for (const Bgr& pixel : rows[row])
            out.append(reinterpret_cast<const char*>(pixel.data()), 3);
        out.append(std::size_t(stride - 3 * width), '\0');
    }
    WriteBytes(path, out);
}

void WriteBmp8(const std::string& path, int width, int height)
{
    const int stride = (width + 3) / 4 * 4;
    std::string out = Headers(width, height, 8, 256 * 4, std::uint32_t(stride * height));
    for (int entry = 0; entry < 256; ++entry) {
        out.append(3, char(entry));
        out += '\0';
    }
    out.append(std::size_t(stride * height), '\0');
    WriteBytes(path, out);
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(file.good()) << path;
}

namespace {

// One folder for the whole test program, removed when it ends.
const std::filesystem::path& ProgramFolder()
{
    static const struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("kalvosh-imaging-tests-" + std::to_string(::getpid()));
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

}  // namespace

std::string TempPath(const std::string& name)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = ProgramFolder() / (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}
