// Files on Windows: names of any alphabet and of any length, given in UTF-8,
// open and save; a read-only file or one another program holds is refused;
// and a save that fails leaves the old file as it was.
#include <gtest/gtest.h>
#include <windows.h>
#undef ReplaceFile  // windows.h's own, not the one of FileIO.h

#include <filesystem>
#include <string>
#include <vector>

#include "tests/graphics/BmpBuilder.h"
#include "tests/graphics/DepthCases.h"
#include "tests/graphics/FileFixture.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/FileIO.h"
#include "platform/graphics/Picture.h"

namespace fs = std::filesystem;

namespace {

std::string AsString(const std::u8string& utf8)
{
    return {utf8.begin(), utf8.end()};
}

// The name as the system takes a name of any length.
std::wstring LongName(fs::path path)
{
    return L"\\\\?\\" + path.make_preferred().wstring();
}

class WindowsFiles : public BmpFiles {
protected:
    // The UTF-8 name of `name` (itself UTF-8) in the test's folder.
    std::string Utf8PathOf(const std::u8string& name) const
    {
        return AsString((dir_ / name).make_preferred().u8string());
    }

    void SetUp() override
    {
        BmpFiles::SetUp();
        picture_.Assign(DecodeBmp(BuildBmp(DepthCaseNamed("TwentyFour").spec)));
    }

    TPicture picture_;  // 2 x 2 pixels, 24-bit
};

// A folder name of 100 characters: three of them make a name far over the
// 260 characters that Windows once allowed.
const std::u8string kLongFolder(100, u8'l');

struct NameCase {
    const char* label;
    std::u8string name;
    friend std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.label; }
};

class NamesOfEveryKind : public WindowsFiles, public testing::WithParamInterface<NameCase> {};

TEST_P(NamesOfEveryKind, SaveAndOpenAndSaveOverIt)
{
    const fs::path relative = GetParam().name;
    const fs::path folder = (dir_ / relative).parent_path();
    for (fs::path made = dir_; const fs::path& part : relative.parent_path()) {
        made /= part;
        ASSERT_TRUE(::CreateDirectoryW(LongName(made).c_str(), nullptr)) << ::GetLastError();
    }
    const std::string name = Utf8PathOf(GetParam().name);
    picture_.SaveToFile(name);
    picture_.SaveToFile(name);  // over the file it made

    EXPECT_NE(::GetFileAttributesW(LongName(dir_ / relative).c_str()), INVALID_FILE_ATTRIBUTES)
        << "saved under another name";
    TPicture opened;
    opened.LoadFromFile(name);
    EXPECT_EQ(Colours(opened.Bitmap()), DepthCaseNamed("TwentyFour").colours);
    EXPECT_EQ(AbsolutePath(name), name);

    // Nothing is left beside it; what was made is removed by its long name.
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW((LongName(folder) + L"\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> entries;
    do
        entries.push_back(found.cFileName);
    while (::FindNextFileW(search, &found));
    ::FindClose(search);
    EXPECT_EQ(entries.size(), 3u) << "., .. and the file";
    EXPECT_TRUE(::DeleteFileW(LongName(dir_ / relative).c_str()));
    for (fs::path made = relative.parent_path(); !made.empty(); made = made.parent_path())
        EXPECT_TRUE(::RemoveDirectoryW(LongName(dir_ / made).c_str()));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, NamesOfEveryKind,
    testing::Values(NameCase{"Chinese", u8"灰度图像.bmp"}, NameCase{"Accented", u8"Éléonore à l'été.bmp"},
                    NameCase{"LongerThan260",
                             kLongFolder + u8"/" + kLongFolder + u8"/" + kLongFolder + u8"/picture.bmp"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST_F(WindowsFiles, MessagesNameFilesInUtf8)
{
    const std::string name = Utf8PathOf(u8"不存在.bmp");
    TPicture picture;
    EXPECT_EQ(MessageOf<EFOpenError>([&] { picture.LoadFromFile(name); }), "Cannot open file " + name);
    EXPECT_EQ(MessageOf<EFCreateError>([&] { picture.SaveToFile(Utf8PathOf(u8"没有/x.bmp")); }),
              "Cannot create file " + Utf8PathOf(u8"没有/x.bmp"));
}

TEST_F(WindowsFiles, ReadOnlyFileIsRefusedAndKept)
{
    const std::vector<std::uint8_t> old = Bytes({1, 2, 3});
    Write("read-only.bmp", old);
    const std::wstring name = fs::path(PathOf("read-only.bmp")).wstring();
    ASSERT_TRUE(::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(MessageOf<EFCreateError>([&] { picture_.SaveToFile(PathOf("read-only.bmp")); }),
              "Cannot create file " + PathOf("read-only.bmp"));
    EXPECT_EQ(Read("read-only.bmp"), old);
    EXPECT_EQ(Others({"read-only.bmp"}), std::vector<std::string>{});
    ::SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can be removed
}

// Another program has the file open and lets nobody else at it.
TEST_F(WindowsFiles, FileHeldByAnotherProgramIsRefusedAndKept)
{
    const std::vector<std::uint8_t> old = Bytes({1, 2, 3});
    Write("held.bmp", old);
    const HANDLE held = ::CreateFileW(fs::path(PathOf("held.bmp")).wstring().c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(MessageOf<EFCreateError>([&] { picture_.SaveToFile(PathOf("held.bmp")); }),
              "Cannot create file " + PathOf("held.bmp"));
    ::CloseHandle(held);
    EXPECT_EQ(Read("held.bmp"), old);
    EXPECT_EQ(Others({"held.bmp"}), std::vector<std::string>{});
}

// The pieces run out part-way (memory, say): the new file is dropped.
TEST_F(WindowsFiles, SaveThatFailsPartWayLeavesTheOldFile)
{
    const std::vector<std::uint8_t> old = Bytes({1, 2, 3});
    Write("keep.bmp", old);
    const std::vector<std::uint8_t> bytes(1 << 20, 7);
    const PieceToWrite piece(bytes);
    int batches = 0;
    EXPECT_THROW(ReplaceFile(PathOf("keep.bmp"), "keep.bmp", 4 * bytes.size(),
                             [&]() -> std::span<const PieceToWrite> {
                                 if (++batches > 3)
                                     throw EOutOfMemory();
                                 return {&piece, 1};
                             }),
                 EOutOfMemory);
    EXPECT_EQ(Read("keep.bmp"), old);
    EXPECT_EQ(Others({"keep.bmp"}), std::vector<std::string>{});
}

// Empty pieces among the others, small and large, first and last, read
// nothing and take no place in the file.
TEST_F(WindowsFiles, EmptyPiecesAreSkipped)
{
    std::vector<std::uint8_t> bytes(200 << 10);
    for (std::size_t at = 0; at < bytes.size(); ++at)
        bytes[at] = static_cast<std::uint8_t>(at * 7);
    Write("pieces.bin", bytes);
    InputFile file(PathOf("pieces.bin"), "pieces.bin", bytes.size());
    std::vector<std::uint8_t> small(10), large(100 << 10), rest(bytes.size());
    const PieceToFill none;
    const std::vector<PieceToFill> pieces = {none, small, none, large, none, rest, none};
    ASSERT_EQ(file.ReadAt(0, pieces), bytes.size());
    std::vector<std::uint8_t> read(small);
    read.insert(read.end(), large.begin(), large.end());
    read.insert(read.end(), rest.begin(), rest.end() - static_cast<std::ptrdiff_t>(small.size() + large.size()));
    EXPECT_EQ(read, bytes);
}

}  // namespace
