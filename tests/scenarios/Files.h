// Files the scenarios write and read back, named in UTF-8 as the program
// names them, on any system.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using FileBytes = std::vector<std::uint8_t>;

FileBytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const FileBytes& bytes);
bool FileExists(const std::string& path);

// A new empty folder of the test's own in the system's temporary folder,
// removed with what it holds when the object goes, read-only files too.
class TestFolder {
public:
    explicit TestFolder(const std::string& name);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The full name of `name` in the folder, or in `subfolder` of it (which
    // need not exist), with the system's separator.
    std::string Path(const std::string& name) const;
    std::string Path(const std::string& subfolder, const std::string& name) const;
    // How many entries the folder holds.
    int EntryCount() const;

private:
    std::string folder_;
};
