// Writes the small BMP files of the imaging tests (BmpFiles.h), and finds a
// folder for them.
#include "tests/imaging/BmpFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "tests/graphics/BmpBuilder.h"

void WriteBmp24(const std::string& path, const std::vector<std::vector<Bgr>>& rows)
{
    // The width comes from the first row, and the lookup below is unchecked, so no row may be
    // shorter than that.
    const int height = int(rows.size());
    const int width = height == 0 ? 0 : int(rows[0].size());
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes on.
    ASSERT_TRUE(WriteFileBytes(path, BuildBmp(Bmp24Spec(width, height, [&](int x, int y) { return rows[y][x]; }))))
        << path;
}

void WriteBmp8(const std::string& path, int width, int height)
{
    ASSERT_TRUE(WriteFileBytes(path, BuildBmp(GreyBmp8Spec(width, height)))) << path;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(WriteFileBytes(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) << path;
}

namespace {

// One folder for the whole test program, removed when it ends. A random
// number beside the process id: under node every program of emscripten's
// has the same id, and ctest runs several at once.
const std::filesystem::path& ProgramFolder()
{
    static const struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() /
            ("kalvosh-imaging-tests-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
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
    // Null outside a running test, so this may be called only from within one.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = ProgramFolder() / (std::string(test->test_suite_name()) + "." + test->name());
    // Parameterised tests have slashes in their names, which become nested folders, so the parents
    // must be made too.
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}
