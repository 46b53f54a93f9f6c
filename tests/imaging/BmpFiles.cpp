#include "tests/imaging/BmpFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/graphics/BmpBuilder.h"

namespace {

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

void WriteBmp24(const std::string& path, const std::vector<std::vector<Bgr>>& rows)
{
    const int height = int(rows.size());
    const int width = height == 0 ? 0 : int(rows[0].size());
    const std::size_t stride = std::size_t(3 * width + 3) / 4 * 4;
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitCount = 24;
    spec.xPelsPerMeter = spec.yPelsPerMeter = 2835;
    for (int row = height - 1; row >= 0; --row) {
        for (const Bgr& pixel : rows[row])
            spec.pixels.insert(spec.pixels.end(), pixel.begin(), pixel.end());
        spec.pixels.resize(spec.pixels.size() + stride - 3 * std::size_t(width));
    }
    WriteFile(path, BuildBmp(spec));
}

void WriteBmp8(const std::string& path, int width, int height)
{
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitCount = 8;
    spec.xPelsPerMeter = spec.yPelsPerMeter = 2835;
    for (int entry = 0; entry < 256; ++entry)
        spec.palette.push_back({std::uint8_t(entry), std::uint8_t(entry), std::uint8_t(entry), 0});
    spec.coloursUsed = 256;
    spec.pixels.assign(std::size_t(width + 3) / 4 * 4 * std::size_t(height), 0);
    WriteFile(path, BuildBmp(spec));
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
