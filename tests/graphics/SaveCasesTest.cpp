// Saving where another user could read, redirect or block the save, onto what
// is not a regular file, and where the folder may not be written: one table of
// folders, each saved into once, with everything below the test's folder
// compared before and after.
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/graphics/BmpBuilder.h"
#include "tests/graphics/DepthCases.h"
#include "tests/graphics/FileFixture.h"
#include "tests/graphics/OrdinaryUser.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/BmpWriter.h"
#include "platform/graphics/FileIO.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/posix/NewFileBeside.h"

namespace fs = std::filesystem;

namespace {

// What an entry below the test's folder is, as far as a save could change it.
struct Entry {
    mode_t mode;
    uid_t owner;
    ino_t inode;
    std::vector<std::uint8_t> bytes;  // of a regular file
    std::string target;               // of a symbolic link
    bool operator==(const Entry&) const = default;
};
using Tree = std::map<std::string, Entry>;

class SaveCases;

enum class Outcome { kSaved, kCannotCreate, kWriteError };

struct SaveCase {
    std::string name = {};
    std::function<void(SaveCases&)> arrange = {};
    std::string saveTo = {};  // below the test's folder
    Outcome outcome = Outcome::kSaved;
    std::string written = {};  // the file that then holds the picture
    bool inPlace = false;  // the written file is the old one, overwritten
    bool needsSuperuser = false;  // for files and links of another user
    bool asOrdinaryUser = false;  // the save runs in a child process as nobody
    bool unnamedFiles = true;     // false: as on a file system without O_TMPFILE
    std::function<void(SaveCases&)> during = {};  // runs while the file is written
    std::function<void()> inSaver = {};           // runs in the saving process first
    bool childrenIgnored = false;  // SIGCHLD ignored, so that no child's exit status can be had
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SaveCases : public BmpFiles, public testing::WithParamInterface<SaveCase> {
public:
    using BmpFiles::PathOf;
    // The saving user: nobody for a save as an ordinary user by the superuser.
    uid_t Saver() const { return GetParam().asOrdinaryUser && ::geteuid() == 0 ? Nobody().uid : ::geteuid(); }
    // Another user than the one saving, where there is one.
    uid_t Other() const { return Saver() == ::geteuid() ? Nobody().uid : ::geteuid(); }

    void Folder(const std::string& name, mode_t mode, uid_t owner = ::geteuid())
    {
        fs::create_directory(PathOf(name));
        Own(name, owner);
        ASSERT_EQ(::chmod(PathOf(name).c_str(), mode), 0);
    }
    void File(const std::string& name, mode_t mode, uid_t owner = ::geteuid())
    {
        Write(name, Bytes({1, 2, 3}));
        Own(name, owner);
        ASSERT_EQ(::chmod(PathOf(name).c_str(), mode), 0);
    }
    void Link(const std::string& name, const std::string& target, uid_t owner = ::geteuid())
    {
        fs::create_symlink(target, PathOf(name));
        Own(name, owner);
    }
    void Own(const std::string& name, uid_t owner)
    {
        if (owner != ::geteuid()) {
            ASSERT_EQ(::lchown(PathOf(name).c_str(), owner, static_cast<gid_t>(-1)), 0) << name;
        }
    }

    Tree Everything() const
    {
        Tree tree;
        for (const auto& item : fs::recursive_directory_iterator(dir_)) {
            const std::string name = item.path().lexically_relative(dir_).string();
            struct stat status {};
            EXPECT_EQ(::lstat(item.path().c_str(), &status), 0);
            Entry entry{status.st_mode, status.st_uid, status.st_ino, {}, {}};
            if (S_ISREG(status.st_mode))
                entry.bytes = Read(name);
            if (S_ISLNK(status.st_mode))
                entry.target = fs::read_symlink(item.path()).string();
            tree[name] = entry;
        }
        return tree;
    }

    // The save of the case, with the picture as BmpFilePieces hands it to the
    // file functions; returns the message of what it raised.
    std::string Save(Tree& before)
    {
        const SaveCase& c = GetParam();
        AllowUnnamedFiles(c.unnamedFiles);
        if (c.inSaver)
            c.inSaver();
        const auto childSignal = ::signal(SIGCHLD, c.childrenIgnored ? SIG_IGN : SIG_DFL);
        BmpFilePieces pieces(picture.Bitmap());
        bool started = false;
        const std::string name = PathOf(c.saveTo);
        const std::string message = MessageOf<Exception>([&] {
            ReplaceFile(name, name, pieces.FileSize(), [&] {
                if (!started && c.during) {
                    c.during(*this);
                    before = Everything();
                }
                started = true;
                return pieces.Next();
            });
        });
        ::signal(SIGCHLD, childSignal);
        AllowUnnamedFiles(true);
        return message;
    }

    TPicture picture;
};

TEST_P(SaveCases, SaveAsTheFolderAllows)
{
    const SaveCase& c = GetParam();
    if (c.needsSuperuser && ::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make files and links of another user";
    picture.Bitmap().SetPixelFormat(pf24bit);
    picture.Bitmap().SetSize(100, 100);  // 30 KB: beyond the file size limit below
    c.arrange(*this);
    if (c.asOrdinaryUser)
        fs::permissions(dir_, fs::perms::all);  // so that nobody reaches the folders below
    Tree before = Everything();

    std::string message;
    if (c.asOrdinaryUser) {
        const auto seen = MessageAsOrdinaryUser([&] {
            if (const std::string raised = Save(before); raised != "(no exception)")
                throw Exception(raised);
        });
        if (!seen)
            GTEST_SKIP() << kNoOrdinaryUser;
        message = *seen;
    } else {
        message = Save(before);
    }

    const std::string expected[] = {"(no exception)", "Cannot create file " + PathOf(c.saveTo), "Stream write error"};
    EXPECT_EQ(message, expected[static_cast<int>(c.outcome)]);
    Tree after = Everything();
    if (c.outcome == Outcome::kSaved) {
        ASSERT_TRUE(after.count(c.written)) << c.written;
        const Entry& saved = after[c.written];
        EXPECT_EQ(DecodeBmp(saved.bytes).Width(), 100);
        const auto old = before.find(c.written);
        if (old != before.end()) {
            EXPECT_EQ(saved.inode == old->second.inode, c.inPlace) << "in place, or replaced";
            EXPECT_EQ(saved.mode, old->second.mode);
            EXPECT_EQ(saved.owner, old->second.owner);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            EXPECT_EQ(saved.mode, S_IFREG | (0666 & ~mask));
            EXPECT_EQ(saved.owner, Saver());
        }
        before.erase(c.written);
        after.erase(c.written);
    }
    // Nothing else changed, and nothing was left or made anywhere else.
    EXPECT_EQ(after, before);
}

std::string Old(int n) { return ".kalvosh-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp"; }

// Names the old way of saving used for its temporary file, made empty first.
void BlockOldTemporaryNames(SaveCases& s)
{
    s.File("pic.bmp", 0644);
    for (int n = 0; n < 100; ++n)
        s.File(Old(n), 0644);
}

void ReadOnlyFolderWithAWritableFile(SaveCases& s)
{
    s.Folder("locked", 0755);
    s.File("locked/file.bmp", 0666);
    ASSERT_EQ(::chmod(s.PathOf("locked").c_str(), 0555), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Save, SaveCases,
    testing::Values(
        SaveCase{.name = "PlantedLinkInAStickyFolder",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("shared", 01777);
                         s.Folder("private", 0755);
                         s.File("private/file.bmp", 0600);
                         s.Link("shared/pic.bmp", s.PathOf("private/file.bmp"), s.Other());
                     },
                 .saveTo = "shared/pic.bmp",
                 .outcome = Outcome::kCannotCreate,
                 .needsSuperuser = true},
        SaveCase{.name = "FolderOwnersLinkInAStickyFolder",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("shared", 01777);
                         s.Folder("open", 0777);
                         s.File("open/file.bmp", 0666, s.Saver());
                         s.Link("shared/pic.bmp", "../open/file.bmp");
                     },
                 .saveTo = "shared/pic.bmp",
                 .written = "open/file.bmp",
                 .needsSuperuser = true,
                 .asOrdinaryUser = true},
        SaveCase{.name = "OwnLinkInAStickyFolder",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("shared", 01777, s.Other());
                         s.File("file.bmp", 0644);
                         s.Link("shared/pic.bmp", s.PathOf("file.bmp"));
                     },
                 .saveTo = "shared/pic.bmp",
                 .written = "file.bmp",
                 .needsSuperuser = true},
        SaveCase{.name = "FolderSwappedForALinkDuringTheSave",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("mine", 0755);
                         s.File("mine/pic.bmp", 0644);
                         s.Folder("elsewhere", 0755);
                     },
                 .saveTo = "mine/pic.bmp",
                 .written = "moved/pic.bmp",
                 .during =
                     [](SaveCases& s) {
                         fs::rename(s.PathOf("mine"), s.PathOf("moved"));
                         fs::create_directory_symlink("elsewhere", s.PathOf("mine"));
                     }},
        SaveCase{.name = "BlockedTemporaryNames", .arrange = BlockOldTemporaryNames, .saveTo = "pic.bmp",
                 .written = "pic.bmp"},
        SaveCase{.name = "BlockedTemporaryNamesWithoutUnnamedFiles",
                 .arrange = BlockOldTemporaryNames,
                 .saveTo = "pic.bmp",
                 .written = "pic.bmp",
                 .unnamedFiles = false},
        SaveCase{.name = "Fifo",
                 .arrange = [](SaveCases& s) { ASSERT_EQ(::mkfifo(s.PathOf("pipe.bmp").c_str(), 0666), 0); },
                 .saveTo = "pipe.bmp",
                 .outcome = Outcome::kCannotCreate},
        SaveCase{.name = "LinkToADevice",
                 .arrange =
                     [](SaveCases& s) {
                         // The superuser makes a null device of the test's own rather
                         // than risk the system's.
                         if (::geteuid() == 0) {
                             ASSERT_EQ(::mknod(s.PathOf("device").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
                         }
                         s.Link("null.bmp", ::geteuid() == 0 ? s.PathOf("device") : "/dev/null");
                     },
                 .saveTo = "null.bmp",
                 .outcome = Outcome::kCannotCreate},
        SaveCase{.name = "ReadOnlyFolderWithAWritableFile",
                 .arrange = ReadOnlyFolderWithAWritableFile,
                 .saveTo = "locked/file.bmp",
                 .written = "locked/file.bmp",
                 .inPlace = true,
                 .asOrdinaryUser = true},
        SaveCase{.name = "FullDiskInAReadOnlyFolder",
                 .arrange = ReadOnlyFolderWithAWritableFile,
                 .saveTo = "locked/file.bmp",
                 .outcome = Outcome::kWriteError,
                 .asOrdinaryUser = true,
                 .inSaver =
                     [] {
                         // A full disk, as a file size limit: the reservation fails.
                         ::signal(SIGXFSZ, SIG_IGN);
                         const rlimit limit{4096, 4096};
                         ::setrlimit(RLIMIT_FSIZE, &limit);
                     }},
        SaveCase{.name = "AnotherUsersWritableFileInAStickyFolder",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("shared", 01777);
                         s.File("shared/file.bmp", 0666);
                     },
                 .saveTo = "shared/file.bmp",
                 .written = "shared/file.bmp",
                 .inPlace = true,
                 .needsSuperuser = true,
                 .asOrdinaryUser = true},
        SaveCase{.name = "OwnFileInAStickyFolder",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("shared", 01777);
                         s.File("shared/file.bmp", 0644, s.Saver());
                     },
                 .saveTo = "shared/file.bmp",
                 .written = "shared/file.bmp",
                 .asOrdinaryUser = true},
        SaveCase{.name = "OneNameOfAHardLinkedFile",
                 .arrange =
                     [](SaveCases& s) {
                         s.File("a.bmp", 0644);
                         fs::create_hard_link(s.PathOf("a.bmp"), s.PathOf("b.bmp"));
                     },
                 .saveTo = "a.bmp",
                 .written = "a.bmp"},
        SaveCase{.name = "WithoutUnnamedFiles",
                 .arrange = [](SaveCases& s) { s.File("pic.bmp", 0640); },
                 .saveTo = "pic.bmp",
                 .written = "pic.bmp",
                 .unnamedFiles = false},
        SaveCase{.name = "NewNameWithoutUnnamedFiles",
                 .arrange = [](SaveCases&) {},
                 .saveTo = "new.bmp",
                 .written = "new.bmp",
                 .unnamedFiles = false},
        // The unnamed file is named by a helper process, whose exit status a
        // program that ignores SIGCHLD never gets.
        SaveCase{.name = "NewNameWhileChildrenAreIgnored",
                 .arrange = [](SaveCases&) {},
                 .saveTo = "new.bmp",
                 .written = "new.bmp",
                 .childrenIgnored = true},
        SaveCase{.name = "FileTurnedIntoAFolderWhileChildrenAreIgnored",
                 .arrange = [](SaveCases& s) { s.File("pic.bmp", 0644); },
                 .saveTo = "pic.bmp",
                 .outcome = Outcome::kCannotCreate,
                 .during =
                     [](SaveCases& s) {
                         // The helper's rename over a folder that is not empty fails.
                         fs::remove(s.PathOf("pic.bmp"));
                         s.Folder("pic.bmp", 0755);
                         s.File("pic.bmp/inside", 0644);
                     },
                 .childrenIgnored = true}),
    [](const auto& info) { return info.param.name; });

// --- Saving on file systems of the test's own -------------------------------

// Runs `action` in a child process with a mount namespace of its own, where
// the superuser may mount file systems that nothing else sees; returns what
// `action` returns. Nothing where the system gives no such namespace.
std::optional<std::string> InMountNamespace(const std::function<std::string()>& action)
{
    return ResultInChild(
        [] { return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0; },
        action);
}

std::vector<std::uint8_t> Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OwnFileSystems : public BmpFiles {
protected:
    void SetUp() override
    {
        BmpFiles::SetUp();
        fs::permissions(dir_, fs::perms::all);  // so that nobody reaches the folders below
        picture.Bitmap().SetPixelFormat(pf24bit);
        picture.Bitmap().SetSize(100, 100);  // 30 KB
    }
    // What a save of the picture as `name` raised, and what the file then is:
    // its size, and whether it holds the picture.
    std::string SaveAndLook(const std::string& name)
    {
        std::string seen = MessageOf<Exception>([&] { picture.SaveToFile(name); });
        struct stat status {};
        if (::stat(name.c_str(), &status) != 0)
            return seen + ", no file";
        seen += ", " + std::to_string(status.st_size) + " bytes";
        if (status.st_size == static_cast<off_t>(EncodeBmp(picture.Bitmap()).size()))
            seen += Contents(name) == EncodeBmp(picture.Bitmap()) ? ", the picture" : ", not the picture";
        return seen;
    }
    TPicture picture;
};

// A file the user may write in a folder they may not is saved in place, on a
// file system that cannot reserve space (ramfs), where the C library reserves
// it block by block itself; a file size limit stands for a full disk, which
// stops that reserving part-way.
TEST_F(OwnFileSystems, InPlaceWhereTheFileSystemCannotReserveSpace)
{
    struct Case {
        const char* name;
        rlim_t fileSizeLimit;
        const char* seen;
    };
    const std::vector<std::uint8_t> old(10000, 1);  // reserving reads in the old file and grows it
    const Case cases[] = {
        {"room enough", RLIM_INFINITY, "(no exception), 30054 bytes, the picture"},
        {"full disk", 16384, "Stream write error, 10000 bytes, the old file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = PathOf("ram/locked/file.bmp");
        const auto seen = InMountNamespace([&]() -> std::string {
            fs::create_directory(PathOf("ram"));
            if (::mount("ramfs", PathOf("ram").c_str(), "ramfs", 0, "mode=0755") != 0)
                return "(no ramfs)";
            fs::create_directory(PathOf("ram/locked"));
            WriteFileBytes(name, old);
            ::chmod(name.c_str(), 0666);
            ::chmod(PathOf("ram/locked").c_str(), 0555);
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.fileSizeLimit, c.fileSizeLimit};
            if (!BecomeOrdinaryUser() || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return "(cannot become nobody)";
            std::string look = SaveAndLook(name);
            if (Contents(name) == old)
                look += ", the old file";
            return look;
        });
        if (!seen)
            GTEST_SKIP() << "no mount namespace: only the superuser can mount a file system of the test's own";
        EXPECT_EQ(*seen, c.seen);
    }
}

// Where /proc is missing, a new file still gets the user's file creation mask.
TEST_F(OwnFileSystems, ANewFileGetsTheCreationMaskWithoutProc)
{
    const std::string name = PathOf("new.bmp");
    const auto seen = InMountNamespace([&]() -> std::string {
        if (::mount("none", "/proc", "tmpfs", 0, "size=4k") != 0)
            return "(cannot hide /proc)";
        ::umask(027);
        std::string look = SaveAndLook(name);
        struct stat status {};
        ::stat(name.c_str(), &status);
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        return look + ", mode " + mode;
    });
    if (!seen)
        GTEST_SKIP() << "no mount namespace: only the superuser can hide /proc";
    EXPECT_EQ(*seen, "(no exception), 30054 bytes, the picture, mode 0640");
}

// The size the file functions are told is what the pieces add up to, in every
// depth.
TEST(BmpFilePiecesTest, FileSizeIsTheSizeOfTheFile)
{
    for (const DepthCase& depth : DepthCases()) {
        SCOPED_TRACE(depth.name);
        const TBitmap bitmap = DecodeBmp(BuildBmp(depth.spec));
        EXPECT_EQ(BmpFilePieces(bitmap).FileSize(), EncodeBmp(bitmap).size());
    }
}

}  // namespace
