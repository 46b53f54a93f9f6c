// Saving on Windows, case by case, each with the smallest fixture that shows
// it under Wine: a last step that fails keeps the old file, the new file is
// hidden and unshared while written and gets exactly the old one's access and
// attributes, the folder is held, and device, pipe and stream names are
// refused before anything is opened. The rules that need no file (which names
// are devices, when two access lists are the same) are tested on their own.
#include <gtest/gtest.h>
#include <windows.h>
#undef ReplaceFile  // windows.h's own, not the one of FileIO.h

#include <sddl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Exceptions.h"
#include "platform/graphics/FileIO.h"
#include "platform/graphics/win32/FileNames.h"
#include "platform/graphics/win32/FileSecurity.h"
#include "tests/graphics/FileFixture.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};

// Set to a file's name, the test program saves over that file and waits, part
// way through the write, to be killed: before any test runs.
constexpr const wchar_t* kSaveUntilKilled = L"KALVOSH_SAVE_UNTIL_KILLED";

const bool kSavingUntilKilled = [] {
    wchar_t name[MAX_PATH * 4];
    const DWORD length = ::GetEnvironmentVariableW(kSaveUntilKilled, name, MAX_PATH * 4);
    if (length == 0 || length >= MAX_PATH * 4)
        return false;
    const std::string fileName = Utf8(std::wstring(name, length));
    const PieceToWrite piece(kNew);
    ReplaceFile(fileName, fileName, kNew.size() * 2, [&]() -> std::span<const PieceToWrite> {
        for (;;)
            ::Sleep(INFINITE);
        return {&piece, 1};
    });
    return true;
}();

// A security descriptor from its text (SDDL), freed at the end.
class Sddl {
public:
    explicit Sddl(const std::wstring& text)
    {
        EXPECT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                                           &descriptor_, nullptr))
            << ::GetLastError();
    }
    Sddl(const Sddl&) = delete;
    Sddl& operator=(const Sddl&) = delete;
    ~Sddl() { ::LocalFree(descriptor_); }
    PSECURITY_DESCRIPTOR Get() const { return descriptor_; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
};

// The user running the test, as SDDL writes a user.
std::wstring ThisUser()
{
    HANDLE token = nullptr;
    EXPECT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token));
    std::vector<std::uint8_t> buffer(256);
    DWORD size = 0;
    EXPECT_TRUE(::GetTokenInformation(token, TokenUser, buffer.data(), static_cast<DWORD>(buffer.size()), &size));
    ::CloseHandle(token);
    wchar_t* text = nullptr;
    EXPECT_TRUE(::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text));
    std::wstring user = text ? text : L"";
    ::LocalFree(text);
    return user;
}

// The access list of a file as text, read as any program would read it.
std::wstring AccessOf(const std::string& path)
{
    const HANDLE file = ::CreateFileW(fs::path(path).wstring().c_str(), READ_CONTROL, 7, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return L"(cannot open: " + std::to_wstring(::GetLastError()) + L")";
    const std::optional<SecurityDescriptor> security = SecurityOf(file);
    ::CloseHandle(file);
    if (!security)
        return L"(cannot read)";
    wchar_t* text = nullptr;
    ::ConvertSecurityDescriptorToStringSecurityDescriptorW(const_cast<std::uint8_t*>(security->data()),
                                                           SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text,
                                                           nullptr);
    std::wstring access = text ? text : L"(no text)";
    ::LocalFree(text);
    return access;
}

class WindowsSaves : public BmpFiles {
protected:
    std::wstring Wide(const std::string& name) const { return fs::path(PathOf(name)).wstring(); }

    // Saves kNew as `name`, calling `duringTheWrite` once the new file exists
    // and before its bytes are written.
    void Save(const std::string& name, const std::function<void()>& duringTheWrite = [] {})
    {
        const PieceToWrite piece(kNew);
        bool handedOver = false;
        ReplaceFile(PathOf(name), PathOf(name), kNew.size(), [&]() -> std::span<const PieceToWrite> {
            if (handedOver)
                return {};
            handedOver = true;
            duringTheWrite();
            return {&piece, 1};
        });
    }

    // The entries of the folder but `name`: the new file while it is written.
    std::vector<std::string> NewFilesBeside(const std::string& name) const { return Others({name}); }
};

// The last step, the rename over the old file, is refused: here because
// another program shows the old file through a mapping of it, which Windows
// (and Wine) will not replace. Everything before it went well.
TEST_F(WindowsSaves, LastStepThatFailsKeepsTheOldFileAndLeavesNothing)
{
    Write("shown.bmp", kOld);
    const HANDLE viewer = ::CreateFileW(Wide("shown.bmp").c_str(), GENERIC_READ, 7, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
    const HANDLE mapping = ::CreateFileMappingW(viewer, nullptr, PAGE_READONLY, 0, 0, nullptr);
    const void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    ASSERT_NE(view, nullptr);

    EXPECT_EQ(MessageOf<EFCreateError>([&] { Save("shown.bmp"); }), "Cannot create file " + PathOf("shown.bmp"));
    ::UnmapViewOfFile(view);
    ::CloseHandle(mapping);
    ::CloseHandle(viewer);
    EXPECT_EQ(Read("shown.bmp"), kOld);
    EXPECT_EQ(Others({"shown.bmp"}), std::vector<std::string>{}) << "the new picture's file is removed";
}

// While it is written, the new file is hidden and shared with nobody (and
// marked temporary, which Wine does not keep), and the old file is still whole; afterwards the saved file is
// neither hidden nor temporary.
TEST_F(WindowsSaves, NewFileIsHiddenAndUnsharedWhileWritten)
{
    Write("figure.bmp", kOld);
    Save("figure.bmp", [&] {
        const std::vector<std::string> beside = NewFilesBeside("figure.bmp");
        ASSERT_EQ(beside.size(), 1u);
        const DWORD attributes = ::GetFileAttributesW(Wide(beside[0]).c_str());
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN) << std::hex << attributes;  // Wine keeps no TEMPORARY
        const HANDLE reader =
            ::CreateFileW(Wide(beside[0]).c_str(), GENERIC_READ, 7, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(reader, INVALID_HANDLE_VALUE) << "another program read the new file";
        if (reader != INVALID_HANDLE_VALUE)
            ::CloseHandle(reader);
        EXPECT_EQ(Read("figure.bmp"), kOld);
    });
    EXPECT_EQ(Read("figure.bmp"), kNew);
    EXPECT_EQ(::GetFileAttributesW(Wide("figure.bmp").c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY),
              0u);
    EXPECT_EQ(Others({"figure.bmp"}), std::vector<std::string>{});
}

// The old file allows its owner alone; the saved file must not allow more,
// as a file made in the folder would (everyone may read it). The test reads
// what Wine makes of the access list it was given.
TEST_F(WindowsSaves, SavedFileAllowsExactlyWhatTheOldOneDid)
{
    const Sddl ownerOnly(L"D:P(A;;FA;;;" + ThisUser() + L")");
    SECURITY_ATTRIBUTES attributes{sizeof attributes, ownerOnly.Get(), FALSE};
    const HANDLE old = ::CreateFileW(Wide("private.bmp").c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW, 0, nullptr);
    ASSERT_NE(old, INVALID_HANDLE_VALUE);
    ::CloseHandle(old);
    Write("ordinary.bmp", kOld);
    const std::wstring oldAccess = AccessOf(PathOf("private.bmp"));
    ASSERT_NE(oldAccess, AccessOf(PathOf("ordinary.bmp"))) << "the fixture shows no difference";

    Save("private.bmp");
    EXPECT_EQ(AccessOf(PathOf("private.bmp")), oldAccess);
    EXPECT_EQ(Read("private.bmp"), kNew);
}

// What the old file's attributes said (hidden, system) stays; a new name
// gets a file like any other. (The time of creation, kept too, and the mark
// against indexing are not kept by Wine, so not tested here.)
TEST_F(WindowsSaves, SavedFileKeepsTheOldAttributes)
{
    Write("kept.bmp", kOld);
    constexpr DWORD kMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_TRUE(::SetFileAttributesW(Wide("kept.bmp").c_str(), kMarks));

    Save("kept.bmp");
    Save("new.bmp");
    const DWORD kept = ::GetFileAttributesW(Wide("kept.bmp").c_str());
    EXPECT_EQ(kept & (kMarks | FILE_ATTRIBUTE_TEMPORARY), kMarks) << std::hex << kept;
    EXPECT_EQ(::GetFileAttributesW(Wide("new.bmp").c_str()) &
                  (kMarks | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_READONLY),
              0u);
    EXPECT_EQ(Read("kept.bmp"), kNew);
    ::SetFileAttributesW(Wide("kept.bmp").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The folder is held from the first look to the last step: while the new
// file is written, it cannot be moved away and another put in its place. The
// folder it is in can be, under Wine (on Windows a folder with a file open
// below it cannot): whatever happens, the picture goes into the folder first
// opened or nowhere, and never into the one put in its place. (Wine then
// leaves the hidden new file in the moved folder: it finds a handle's file by
// the name it was opened with, which is no longer there.)
TEST_F(WindowsSaves, FolderCannotBeSwappedDuringTheSave)
{
    for (const char* swapped : {"outer\\pictures", "outer"}) {
        SCOPED_TRACE(swapped);
        const fs::path folder = dir_ / "outer" / "pictures";
        fs::remove_all(dir_ / "outer");
        fs::remove_all(dir_ / "moved");
        fs::create_directories(folder);
        WriteFileBytes((folder / "figure.bmp").string(), kOld);
        bool moved = false;
        const std::string message = MessageOf<EFCreateError>([&] {
            Save("outer\\pictures\\figure.bmp", [&] {
                moved = ::MoveFileW((dir_ / swapped).wstring().c_str(), (dir_ / "moved").wstring().c_str());
                if (moved)
                    fs::create_directories(folder);  // the swap: an empty folder of the same name
            });
        });
        if (swapped == std::string("outer\\pictures")) {
            EXPECT_FALSE(moved) << "the folder itself was moved during the save";
        }
        const fs::path opened = moved ? dir_ / "moved" / folder.lexically_relative(dir_ / swapped) : folder;
        std::ifstream in(opened / "figure.bmp", std::ios::binary);
        const std::vector<std::uint8_t> saved{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(saved, message == "(no exception)" ? kNew : kOld) << message;
        if (moved) {
            EXPECT_TRUE(fs::is_empty(folder)) << "the save went into the folder put in the old one's place";
        }
    }
}

// The program is killed while it writes the new file: nothing is left but
// the old file, whole. The test program starts itself again to be the one
// killed (SaveUntilKilled below).
TEST_F(WindowsSaves, KillDuringTheSaveLeavesOnlyTheOldFile)
{
    Write("figure.bmp", kOld);
    wchar_t self[MAX_PATH];
    ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    ASSERT_TRUE(::SetEnvironmentVariableW(kSaveUntilKilled, Wide("figure.bmp").c_str()));
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const BOOL started =
        ::CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
    ::SetEnvironmentVariableW(kSaveUntilKilled, nullptr);
    ASSERT_TRUE(started) << ::GetLastError();
    // Killed once its new file has appeared beside the old one.
    for (int wait = 0; wait < 1000 && NewFilesBeside("figure.bmp").empty(); ++wait)
        ::Sleep(10);
    EXPECT_EQ(NewFilesBeside("figure.bmp").size(), 1u) << "the saving program made no new file";
    ::TerminateProcess(child.hProcess, 9);
    ::WaitForSingleObject(child.hProcess, INFINITE);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    for (int wait = 0; wait < 100 && !NewFilesBeside("figure.bmp").empty(); ++wait)
        ::Sleep(10);  // the system closes the dead program's files
    EXPECT_EQ(NewFilesBeside("figure.bmp"), std::vector<std::string>{});
    EXPECT_EQ(Read("figure.bmp"), kOld);
}

struct RefusedName {
    const char* label;
    std::wstring name;  // in the test's folder unless it starts with a backslash
    friend std::ostream& operator<<(std::ostream& out, const RefusedName& c) { return out << c.label; }
};

class RefusedNames : public WindowsSaves, public testing::WithParamInterface<RefusedName> {};

// Devices, pipes and streams are refused both for opening and for saving,
// and nothing is made in the folder.
TEST_P(RefusedNames, OpenAndSaveRefuseBeforeOpening)
{
    const std::wstring& given = GetParam().name;
    const std::string name = given.starts_with(L"\\") ? Utf8(given) : PathOf(Utf8(given));
    EXPECT_EQ(AbsolutePath(name), name) << "messages name the file as given";
    EXPECT_EQ(MessageOf<EFOpenError>([&] { InputFile file(name, name, 100); }), "Cannot open file " + name);
    const PieceToWrite piece(kNew);
    bool handedOver = false;
    EXPECT_EQ(MessageOf<EFCreateError>([&] {
                  ReplaceFile(name, name, kNew.size(), [&]() -> std::span<const PieceToWrite> {
                      if (handedOver)
                          return {};
                      handedOver = true;
                      return {&piece, 1};
                  });
              }),
              "Cannot create file " + name);
    EXPECT_EQ(Others({}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RefusedNames,
    testing::Values(RefusedName{"SerialPortWithExtension", L"COM1.bmp"}, RefusedName{"Nul", L"NUL"},
                    RefusedName{"AuxWithSpaces", L"aux .txt"}, RefusedName{"Console", L"CONOUT$"},
                    RefusedName{"DeviceNamespace", L"\\\\.\\NUL"},
                    RefusedName{"StreamOfAFile", L"figure.bmp:hidden"}),
    [](const testing::TestParamInfo<RefusedName>& info) { return std::string(info.param.label); });

// A named pipe whose server waits: saving to it or opening it does not even
// connect, so the server can neither read the picture nor act as the user.
TEST_F(WindowsSaves, PipeIsRefusedWithoutConnecting)
{
    const std::wstring pipeName = L"\\\\.\\pipe\\kalvosh-test-" + std::to_wstring(::GetCurrentProcessId());
    const HANDLE server = ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_NOWAIT, 1, 4096, 4096, 0,
                                             nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    const std::string name = Utf8(pipeName);
    EXPECT_EQ(MessageOf<EFCreateError>([&] { ReplaceFile(name, name, 0, [] { return std::span<const PieceToWrite>(); }); }),
              "Cannot create file " + name);
    EXPECT_EQ(MessageOf<EFOpenError>([&] { InputFile file(name, name, 100); }), "Cannot open file " + name);
    EXPECT_FALSE(::ConnectNamedPipe(server, nullptr));
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_PIPE_LISTENING}) << "a client connected";
    ::CloseHandle(server);
}

struct NameRule {
    std::wstring name;
    bool device;
};

// Which names stand for devices or pipes, whatever folder they are in.
TEST(WindowsDeviceNames, DevicesAndPipesAreToldFromFiles)
{
    const std::vector<NameRule> rules = {
        {L"COM1.bmp", true},           {L"c:\\pictures\\com9", true},   {L"LPT1.tar.gz", true},
        {L"nul", true},                {L"NUL.", true},                 {L"Con .bmp", true},
        {L"PRN:", true},               {L"AUX", true},                  {L"CONIN$", true},
        {L"C:NUL", true},              {L"COM\u00B9.bmp", true},        {L"pictures/nul.bmp", true},
        {L"\\\\.\\PhysicalDrive0", true}, {L"\\\\.\\C:\\x.bmp", true},   {L"\\\\?\\pipe\\server", true},
        {L"\\\\?\\GLOBALROOT\\Device\\Null", true},                     {L"\\??\\C:\\x.bmp", true},
        {L"\\\\server\\pipe\\x", true}, {L"\\\\?\\UNC\\server\\PIPE\\x", true},
        {L"\\\\server\\mailslot\\x", true},
        {L"COM10.bmp", false},         {L"COM0.bmp", false},            {L"console.bmp", false},
        {L"nul2.bmp", false},          {L"my nul.bmp", false},          {L"nul\\figure.bmp", false},
        {L"C:\\pictures\\figure.bmp", false}, {L"\\\\?\\C:\\figure.bmp", false},
        {L"\\\\?\\UNC\\server\\share\\figure.bmp", false}, {L"\\\\server\\pipes\\figure.bmp", false},
        {L"figure.bmp", false},
    };
    for (const NameRule& rule : rules)
        EXPECT_EQ(IsDeviceName(rule.name), rule.device) << Utf8(rule.name);
}

struct AccessRule {
    const wchar_t* wanted;
    const wchar_t* got;
    bool same;
};

// When a new file's access list counts as the old one's: entry for entry, in
// order, equally protected; an absent list (everyone may do all) only as such.
TEST(WindowsAccessLists, SameOnlyWhenEveryEntryIsTheSame)
{
    const std::vector<AccessRule> rules = {
        {L"D:P(A;;FA;;;SY)(A;;FR;;;WD)", L"D:P(A;;FA;;;SY)(A;;FR;;;WD)", true},
        {L"O:SYD:P(A;;FA;;;SY)", L"O:BAD:P(A;;FA;;;SY)", true},  // owners are not compared
        {L"D:P(A;;FA;;;SY)", L"D:P(A;;FA;;;SY)(A;;FR;;;WD)", false},  // one entry more
        {L"D:P(A;;FA;;;SY)(A;;FR;;;WD)", L"D:P(A;;FA;;;SY)", false},  // one entry less
        {L"D:P(A;;FA;;;SY)(A;;FR;;;WD)", L"D:P(A;;FR;;;WD)(A;;FA;;;SY)", false},  // the order
        {L"D:P(A;;FR;;;WD)", L"D:P(A;;FA;;;WD)", false},  // more rights
        {L"D:P(D;;FW;;;WD)(A;;FA;;;SY)", L"D:P(A;;FA;;;SY)", false},  // a denial lost
        {L"D:P(A;;FA;;;SY)", L"D:(A;;FA;;;SY)", false},  // open to what the folder passes on
        {L"D:P", L"D:P", true},  // nobody may do anything
        {L"D:NO_ACCESS_CONTROL", L"D:NO_ACCESS_CONTROL", true},
        {L"D:P", L"D:NO_ACCESS_CONTROL", false},
        {L"D:NO_ACCESS_CONTROL", L"D:P(A;;FA;;;WD)", false},
    };
    for (const AccessRule& rule : rules) {
        const Sddl wanted(rule.wanted);
        const Sddl got(rule.got);
        EXPECT_EQ(SameAccess(wanted.Get(), got.Get()), rule.same) << Utf8(rule.wanted) << " / " << Utf8(rule.got);
    }
}

}  // namespace
