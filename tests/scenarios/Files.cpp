// The scenarios' files through std::filesystem, whose paths take UTF-8 as
// char8_t on every system.
#include "tests/scenarios/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Names stay UTF-8 strings outside; a path exists only between two conversions, SystemPath on the
// way in and Utf8 on the way out. The free functions read, write and look up files by such names.
// TestFolder keeps its folder's name in folder_, set once the constructor has made the folder, and
// Path, EntryCount and the destructor start from it.
fs::path SystemPath(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

FileBytes ReadBytes(const std::string& path)
{
    std::ifstream file(SystemPath(path), std::ios::binary);
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    return FileBytes(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::string& path, const FileBytes& bytes)
{
    std::ofstream file(SystemPath(path), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed assertion returns from this function only; the calling test runs on.
    ASSERT_TRUE(file.good()) << path;
}

bool FileExists(const std::string& path) { return fs::exists(SystemPath(path)); }

TestFolder::TestFolder(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / SystemPath("kalvosh-" + name);
    // Anything left under the same name would spoil the empty start that EntryCount relies on.
    fs::remove_all(folder);
    fs::create_directories(folder);
    folder_ = Utf8(folder);
}

TestFolder::~TestFolder()
{
    // Read-only files are made writable first, which Windows needs to delete them.
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(SystemPath(folder_), ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(SystemPath(folder_), ignored);
}

std::string TestFolder::Path(const std::string& name) const { return Utf8(SystemPath(folder_) / SystemPath(name)); }

std::string TestFolder::Path(const std::string& subfolder, const std::string& name) const
{
    return Utf8(SystemPath(folder_) / SystemPath(subfolder) / SystemPath(name));
}

int TestFolder::EntryCount() const
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(SystemPath(folder_))) ++count;
    return count;
}
