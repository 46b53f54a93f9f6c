// Saving where another user could read, redirect or block the save, onto what
// is not a regular file, where the folder may not be written, and what the
// saved file keeps of the old one's access (owner, group, mode, ACL,
// attributes): one table of folders, each saved into once, with everything
// below the test's folder compared before and after.
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/graphics/BmpBuilder.h"
#include "tests/graphics/DepthCases.h"
#include "tests/graphics/FileAccess.h"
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
    gid_t group;
    ino_t inode;
    std::vector<std::uint8_t> bytes;  // of a regular file
    std::string target;               // of a symbolic link
    std::string acl;                  // the access ACL, as text
    std::string defaultAcl;           // of a folder
    std::map<std::string, std::string> attributes;
    bool operator==(const Entry&) const = default;
};

// Ids no account has, for a third user (the owner of a shared folder, a user
// named in an ACL) and for a group the saving user shares with another.
constexpr uid_t kThirdUser = 43210;
constexpr gid_t kSharedGroup = 43210;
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
    bool inSharedGroup = false;   // ... who also belongs to kSharedGroup
    bool inChild = false;         // the save runs in a child process as the same user
    bool unnamedFiles = true;     // false: as on a file system without O_TMPFILE
    // Runs while the file is written; returns what it saw wrong, if anything.
    std::function<std::string(SaveCases&)> during = {};
    // Runs in the saving process first; returns why the case cannot be run, if it cannot.
    std::function<std::string()> inSaver = {};
    bool childrenIgnored = false;  // SIGCHLD ignored, so that no child's exit status can be had
    // How the saved file's access differs from the old one's; by default it is the same.
    std::function<void(const SaveCases&, Entry&)> access = {};
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SaveCases : public BmpFiles, public testing::WithParamInterface<SaveCase> {
public:
    using BmpFiles::Others;
    using BmpFiles::PathOf;
    // The saving user: nobody for a save as an ordinary user by the superuser.
    uid_t Saver() const { return GetParam().asOrdinaryUser && ::geteuid() == 0 ? Nobody().uid : ::geteuid(); }
    // Another user than the one saving, where there is one.
    uid_t Other() const { return Saver() == ::geteuid() ? Nobody().uid : ::geteuid(); }

    // The saving user's own group: nobody's for a save as an ordinary user by the superuser.
    gid_t SaversGroup() const { return GetParam().asOrdinaryUser && ::geteuid() == 0 ? Nobody().gid : ::getegid(); }

    void Folder(const std::string& name, mode_t mode, uid_t owner = ::geteuid(), gid_t group = gid_t(-1))
    {
        fs::create_directory(PathOf(name));
        Own(name, owner, group);
        ASSERT_EQ(::chmod(PathOf(name).c_str(), mode), 0);
    }
    void File(const std::string& name, mode_t mode, uid_t owner = ::geteuid(), gid_t group = gid_t(-1),
              std::size_t size = 3)
    {
        Write(name, std::vector<std::uint8_t>(size, 1));
        Own(name, owner, group);
        ASSERT_EQ(::chmod(PathOf(name).c_str(), mode), 0);
    }
    void Link(const std::string& name, const std::string& target, uid_t owner = ::geteuid())
    {
        fs::create_symlink(target, PathOf(name));
        Own(name, owner);
    }
    // A file or folder of the saving user's is in their group, unless told otherwise.
    void Own(const std::string& name, uid_t owner, gid_t group = gid_t(-1))
    {
        if (group == gid_t(-1) && owner == Saver())
            group = SaversGroup();
        if (owner != ::geteuid() || group != ::getegid()) {
            ASSERT_EQ(::lchown(PathOf(name).c_str(), owner, group), 0) << name;
        }
    }
    // The ACL from text; the case is skipped where the file system has none.
    void Acl(const std::string& name, const std::string& text, acl_type_t type = ACL_TYPE_ACCESS)
    {
        const int error = SetAcl(PathOf(name), text, type);
        if (error == ENOTSUP)
            GTEST_SKIP() << "the test's folder is on a file system without ACLs";
        ASSERT_EQ(error, 0) << name << ": " << text;
    }
    void Attribute(const std::string& name, const std::string& key, const std::string& value)
    {
        if (::setxattr(PathOf(name).c_str(), key.c_str(), value.data(), value.size(), 0) != 0) {
            if (errno == ENOTSUP)
                GTEST_SKIP() << "the test's folder is on a file system without " << key << " attributes";
            if (errno == EPERM)
                GTEST_SKIP() << "this user may not set " << key << " (a file capability needs CAP_SETFCAP)";
            FAIL() << name << ": " << key << ": " << std::strerror(errno);
        }
    }
    // Marks the folder append-only (chattr +a), undone after the test.
    void AppendOnly(const std::string& name)
    {
        const int error = SetAppendOnly(PathOf(name), true);
        if (error == ENOTTY || error == EOPNOTSUPP || error == ENOTSUP)
            GTEST_SKIP() << "the test's folder is on a file system without an append-only flag "
                            "(ext4 and btrfs have one)";
        if (error == EPERM)
            GTEST_SKIP() << "this user may not mark a folder append-only (needs CAP_LINUX_IMMUTABLE)";
        ASSERT_EQ(error, 0) << name;
        appendOnly_.push_back(name);
    }
    void TearDown() override
    {
        for (const std::string& name : appendOnly_)
            EXPECT_EQ(SetAppendOnly(PathOf(name), false), 0) << name;
        BmpFiles::TearDown();
    }

    Tree Everything() const
    {
        Tree tree;
        for (const auto& item : fs::recursive_directory_iterator(dir_)) {
            const std::string name = item.path().lexically_relative(dir_).string();
            struct stat status {};
            EXPECT_EQ(::lstat(item.path().c_str(), &status), 0);
            Entry entry{status.st_mode, status.st_uid, status.st_gid, status.st_ino, {}, {}, {}, {}, {}};
            if (S_ISREG(status.st_mode))
                entry.bytes = Read(name);
            if (S_ISLNK(status.st_mode))
                entry.target = fs::read_symlink(item.path()).string();
            else
                entry.acl = AclText(item.path()), entry.attributes = Attributes(item.path());
            if (S_ISDIR(status.st_mode))
                entry.defaultAcl = AclText(item.path(), ACL_TYPE_DEFAULT);
            tree[name] = entry;
        }
        return tree;
    }

    // The save of the case, with the picture as BmpFilePieces hands it to the
    // file functions; returns the message of what it raised, followed by what
    // `during` saw wrong, or kCannotRun and why.
    std::string Save(Tree& before)
    {
        const SaveCase& c = GetParam();
        AllowUnnamedFiles(c.unnamedFiles);
        if (const std::string cannot = c.inSaver ? c.inSaver() : ""; !cannot.empty())
            return kCannotRun + cannot;
        std::string seenDuring;
        const auto childSignal = ::signal(SIGCHLD, c.childrenIgnored ? SIG_IGN : SIG_DFL);
        BmpFilePieces pieces(picture.Bitmap());
        bool started = false;
        const std::string name = PathOf(c.saveTo);
        const std::string message = MessageOf<Exception>([&] {
            ReplaceFile(name, name, pieces.FileSize(), [&] {
                if (!started && c.during) {
                    seenDuring = c.during(*this);
                    // What `during` changed, without the new file of the save.
                    Tree now = Everything();
                    std::erase_if(now, [&](const auto& entry) {
                        return !before.count(entry.first) &&
                               fs::path(entry.first).filename().string().starts_with(".kalvosh-");
                    });
                    before = now;
                }
                started = true;
                return pieces.Next();
            });
        });
        ::signal(SIGCHLD, childSignal);
        AllowUnnamedFiles(true);
        return seenDuring.empty() ? message : message + "; while written: " + seenDuring;
    }

    static constexpr const char* kCannotRun = "(cannot run) ";
    TPicture picture;

private:
    std::vector<std::string> appendOnly_;
};

TEST_P(SaveCases, SaveAsTheFolderAllows)
{
    const SaveCase& c = GetParam();
    if (c.needsSuperuser && ::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make files and links of another user";
    picture.Bitmap().SetPixelFormat(pf24bit);
    picture.Bitmap().SetSize(100, 100);  // 30 KB: beyond the file size limit below
    if (c.inSharedGroup && ::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give the saving user a group to share";
    c.arrange(*this);
    if (IsSkipped() || HasFatalFailure())
        return;
    if (c.asOrdinaryUser)
        fs::permissions(dir_, fs::perms::all);  // so that nobody reaches the folders below
    Tree before = Everything();

    std::string message;
    if (c.asOrdinaryUser || c.inChild) {
        const auto prepare = [&] {
            return !c.asOrdinaryUser || BecomeOrdinaryUser(c.inSharedGroup ? std::vector{kSharedGroup}
                                                                           : std::vector<gid_t>{});
        };
        const auto seen = ResultInChild(prepare, [&] {
            return MessageOf<Exception>([&] {
                if (const std::string raised = Save(before); raised != "(no exception)")
                    throw Exception(raised);
            });
        });
        if (!seen)
            GTEST_SKIP() << kNoOrdinaryUser;
        message = *seen;
    } else {
        message = Save(before);
    }
    if (message.starts_with(kCannotRun))
        GTEST_SKIP() << message.substr(std::string(kCannotRun).size());

    const std::string expected[] = {"(no exception)", "Cannot create file " + PathOf(c.saveTo), "Stream write error"};
    EXPECT_EQ(message, expected[static_cast<int>(c.outcome)]);
    Tree after = Everything();
    if (c.outcome == Outcome::kSaved) {
        ASSERT_TRUE(after.count(c.written)) << c.written;
        const Entry& saved = after[c.written];
        EXPECT_TRUE(saved.bytes == EncodeBmp(picture.Bitmap())) << "the file holds the picture";
        const auto old = before.find(c.written);
        if (old != before.end()) {
            EXPECT_EQ(saved.inode == old->second.inode, c.inPlace) << "in place, or replaced";
            Entry kept = old->second;
            if (c.access)
                c.access(*this, kept);
            EXPECT_EQ(saved.mode, kept.mode) << std::oct << saved.mode << " instead of " << kept.mode;
            EXPECT_EQ(saved.owner, kept.owner);
            EXPECT_EQ(saved.group, kept.group);
            EXPECT_EQ(saved.acl, kept.acl);
            EXPECT_EQ(saved.attributes, kept.attributes);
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

// The size of the picture the cases save.
constexpr std::size_t kPictureBytes = 30054;

void FileSizeLimit(rlim_t bytes)
{
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The old file "pic.bmp", the saver's own, with an ACL.
std::function<void(SaveCases&)> FileWithAcl(mode_t mode, std::string acl)
{
    return [mode, acl](SaveCases& s) {
        s.File("pic.bmp", mode, s.Saver());
        s.Acl("pic.bmp", acl);
    };
}

// What is wrong with the temporary files in the folder while the new file is
// written: any of them open to more than the saving user.
std::string TemporaryFilesOpenToOthers(SaveCases& s)
{
    std::string wrong;
    for (const std::string& name : s.Others({"pic.bmp"})) {
        struct stat status {};
        if (::lstat(s.PathOf(name).c_str(), &status) != 0 || status.st_mode != (S_IFREG | 0600) ||
            status.st_uid != s.Saver() || !AclText(s.PathOf(name)).starts_with("u::rw-,g::---"))
            wrong += name + " is " + (std::ostringstream() << std::oct << (status.st_mode & 07777)).str() +
                     " of user " + std::to_string(status.st_uid) + " with " + AclText(s.PathOf(name)) + " ";
    }
    return wrong;
}

// A case once as the user running the tests (the superuser in CI) and once
// as an ordinary user, each saving a file of their own, where both must hold.
std::vector<SaveCase> AsEachUser(SaveCase c)
{
    SaveCase asOrdinaryUser = c;
    c.name += "AsTestUser";
    asOrdinaryUser.name += "AsOrdinaryUser";
    asOrdinaryUser.asOrdinaryUser = true;
    return {c, asOrdinaryUser};
}

std::vector<SaveCase> Cases()
{
    std::vector<SaveCase> cases = {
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
                         return std::string();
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
                         // A full disk, as a file size limit above the old
                         // file's size: the reservation fails.
                         FileSizeLimit(4096);
                         return std::string();
                     }},
        // A file size limit between the old file's size and the new one's,
        // where the old file is already as long as the new one: reserving the
        // space succeeds, and the write would stop part-way.
        SaveCase{.name = "FileSizeLimitInAReadOnlyFolder",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("locked", 0755);
                         s.File("locked/file.bmp", 0666, ::geteuid(), gid_t(-1), kPictureBytes);
                         ASSERT_EQ(::chmod(s.PathOf("locked").c_str(), 0555), 0);
                     },
                 .saveTo = "locked/file.bmp",
                 .outcome = Outcome::kWriteError,
                 .asOrdinaryUser = true,
                 .inSaver =
                     [] {
                         FileSizeLimit(10240);
                         return std::string();
                     }},
        // The file belongs to the folder's owner, who may remove it anyway.
        SaveCase{.name = "FolderOwnersWritableFileInAStickyFolder",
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
        // The system would not let the saver open it to create (fs.protected_regular):
        // in place, the saver's picture would go into a file another user reads.
        SaveCase{.name = "AnotherUsersWritableFileInAStickyFolder",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("shared", 01777, kThirdUser);
                         s.File("shared/report.bmp", 0666);
                     },
                 .saveTo = "shared/report.bmp",
                 .outcome = Outcome::kCannotCreate,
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
                         return std::string();
                     },
                 .childrenIgnored = true},

        // --- The set-user and set-group bits ----------------------------------

        // Another user's set-user-ID file in a set-group-ID folder of a group
        // both belong to: the saver keeps the group but may not keep the owner,
        // so the file must not become a set-user-ID program of the saver's.
        SaveCase{.name = "SetUserIdFileOfAnotherUserInASharedGroupsFolder",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("shared", 02775, ::geteuid(), kSharedGroup);
                         s.File("shared/figure.bmp", 04775, s.Other(), kSharedGroup);
                     },
                 .saveTo = "shared/figure.bmp",
                 .written = "shared/figure.bmp",
                 .needsSuperuser = true,
                 .asOrdinaryUser = true,
                 .inSharedGroup = true,
                 .access =
                     [](const SaveCases& s, Entry& kept) {
                         kept.owner = s.Saver();
                         kept.mode = S_IFREG | 0775;
                     }},
        // Neither owner nor group can be kept: both bits go, and the saver's
        // group may do what anyone else could.
        SaveCase{.name = "SetUserAndGroupIdFileOfAnotherUserAndGroup",
                 .arrange = [](SaveCases& s) { s.File("figure.bmp", 06757, s.Other(), 0); },
                 .saveTo = "figure.bmp",
                 .written = "figure.bmp",
                 .needsSuperuser = true,
                 .asOrdinaryUser = true,
                 .access =
                     [](const SaveCases& s, Entry& kept) {
                         kept.owner = s.Saver();
                         kept.group = s.SaversGroup();
                         kept.mode = S_IFREG | 0777;
                         kept.acl = "u::rwx,g::rwx,o::rwx";
                     }},

        // --- ACLs and attributes a group cannot keep, and those never kept ----

        // The old group's rights are cut to the others' in the ACL as in the
        // mode; the named user's and the mask stay.
        SaveCase{.name = "AclOfAFileThatCannotKeepItsGroup",
                 .arrange =
                     [](SaveCases& s) {
                         s.File("pic.bmp", 0640, s.Saver(), 0);
                         s.Acl("pic.bmp", "u::rw-,u:43210:r--,g::r--,m::r--,o::---");
                     },
                 .saveTo = "pic.bmp",
                 .written = "pic.bmp",
                 .needsSuperuser = true,
                 .asOrdinaryUser = true,
                 .access =
                     [](const SaveCases& s, Entry& kept) {
                         kept.group = s.SaversGroup();
                         kept.acl = "u::rw-,u:43210:r--,g::---,m::r--,o::---";
                     }},
        // A file capability would run the saver's picture with privileges, as
        // a set-user-ID bit would.
        SaveCase{.name = "FileCapabilityIsNotKept",
                 .arrange =
                     [](SaveCases& s) {
                         s.File("pic.bmp", 0755);
                         // CAP_NET_RAW permitted, revision 2.
                         const std::uint8_t capability[20] = {0, 0, 0, 2, 0, 0x20, 0, 0};
                         s.Attribute("pic.bmp", "security.capability",
                                     std::string(reinterpret_cast<const char*>(capability), sizeof capability));
                     },
                 .saveTo = "pic.bmp",
                 .written = "pic.bmp",
                 .needsSuperuser = true,
                 .access = [](const SaveCases&, Entry& kept) { kept.attributes.erase("security.capability"); }},
    };

    // Cases that must hold both for the superuser, who may give a file to
    // anyone, and for an ordinary user, who may not.
    const SaveCase eachUser[] = {
        SaveCase{.name = "AclDenyingANamedUser",
                 .arrange = FileWithAcl(0644, "u::rw-,u:43210:---,g::r--,m::r--,o::r--"),
                 .saveTo = "pic.bmp",
                 .written = "pic.bmp"},
        SaveCase{.name = "AclGrantingANamedUser",
                 .arrange = FileWithAcl(0600, "u::rw-,u:43210:r--,g::---,m::r--,o::---"),
                 .saveTo = "pic.bmp",
                 .written = "pic.bmp"},
        SaveCase{.name = "AclWithAMaskWiderThanTheGroup",
                 .arrange = FileWithAcl(0640, "u::rw-,u:43210:rw-,g::r--,m::rw-,o::---"),
                 .saveTo = "pic.bmp",
                 .written = "pic.bmp"},
        SaveCase{.name = "AclWithoutUnnamedFiles",
                 .arrange = FileWithAcl(0600, "u::rw-,u:43210:r--,g::---,m::r--,o::---"),
                 .saveTo = "pic.bmp",
                 .written = "pic.bmp",
                 .unnamedFiles = false},
        // The new file would inherit the folder's default ACL.
        SaveCase{.name = "NoAclInAFolderWithADefaultAcl",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("shared", 0777, s.Saver());
                         s.File("shared/pic.bmp", 0644, s.Saver());
                         s.Acl("shared", "u::rwx,u:43210:rw-,g::r-x,m::rwx,o::r-x", ACL_TYPE_DEFAULT);
                     },
                 .saveTo = "shared/pic.bmp",
                 .written = "shared/pic.bmp"},
        SaveCase{.name = "UserAttributes",
                 .arrange =
                     [](SaveCases& s) {
                         s.File("pic.bmp", 0644, s.Saver());
                         s.Attribute("pic.bmp", "user.comment", "the first try");
                         s.Attribute("pic.bmp", "user.empty", "");
                     },
                 .saveTo = "pic.bmp",
                 .written = "pic.bmp"},
        // A named temporary file can be opened by name while it is written:
        // it stays the saver's alone until complete, even where the old file
        // belongs to another user and is open to everyone.
        SaveCase{.name = "NamedTemporaryFileStaysPrivateWhileWritten",
                 .arrange = [](SaveCases& s) { s.File("pic.bmp", 0644, s.Saver() == 0 ? s.Other() : s.Saver()); },
                 .saveTo = "pic.bmp",
                 .written = "pic.bmp",
                 .unnamedFiles = false,
                 .during = TemporaryFilesOpenToOthers},
        // An append-only folder (chattr +a) lets a file be linked in but not
        // renamed or removed: the file is written in place.
        SaveCase{.name = "FileInAnAppendOnlyFolder",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("log", 0777, s.Saver());
                         s.File("log/pic.bmp", 0644, s.Saver());
                         s.AppendOnly("log");
                     },
                 .saveTo = "log/pic.bmp",
                 .written = "log/pic.bmp",
                 .inPlace = true},
        SaveCase{.name = "FileInAnAppendOnlyFolderWithoutUnnamedFiles",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("log", 0777, s.Saver());
                         s.File("log/pic.bmp", 0644, s.Saver());
                         s.AppendOnly("log");
                     },
                 .saveTo = "log/pic.bmp",
                 .written = "log/pic.bmp",
                 .inPlace = true,
                 .unnamedFiles = false},
        SaveCase{.name = "NewNameInAnAppendOnlyFolder",
                 .arrange =
                     [](SaveCases& s) {
                         s.Folder("log", 0777, s.Saver());
                         s.AppendOnly("log");
                     },
                 .saveTo = "log/new.bmp",
                 .outcome = Outcome::kCannotCreate},
        // As on a FUSE mount of a FAT disk: a mode that cannot be set but is
        // already the new file's (0600) is no failure ...
        SaveCase{.name = "FileSystemWithoutModes",
                 .arrange = [](SaveCases& s) { s.File("pic.bmp", 0600, s.Saver()); },
                 .saveTo = "pic.bmp",
                 .written = "pic.bmp",
                 .inChild = true,
                 .inSaver = ActAsAFileSystemWithoutModes},
        // ... but one that would have to change is.
        SaveCase{.name = "FileSystemWithoutModesAndAModeToGive",
                 .arrange = [](SaveCases& s) { s.File("pic.bmp", 0644, s.Saver()); },
                 .saveTo = "pic.bmp",
                 .outcome = Outcome::kCannotCreate,
                 .inChild = true,
                 .inSaver = ActAsAFileSystemWithoutModes},
    };
    for (const SaveCase& c : eachUser)
        for (SaveCase& variant : AsEachUser(c))
            cases.push_back(std::move(variant));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Save, SaveCases, testing::ValuesIn(Cases()), [](const auto& info) { return info.param.name; });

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
