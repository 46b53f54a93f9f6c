#include "platform/graphics/FileIO.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/graphics/Exceptions.h"
#include "platform/graphics/SaveTarget.h"
#include "platform/graphics/UnnamedFiles.h"

namespace {

// Gives the new file the owner, group and mode of the one it replaces, as far
// as this user may: only the superuser gives a file away, an ordinary user
// gives one only to a group they belong to, and ids a user namespace does not
// map cannot be given at all. What cannot be given stays this user's. The
// owner comes first, since changing it clears the set-user and set-group bits.
// Returns the mode given, or nothing when the system refused.
std::optional<mode_t> TakeOverOwnerAndMode(int fd, const struct stat& replaced)
{
    struct stat created {};
    if (::fstat(fd, &created) != 0)
        return std::nullopt;
    if (created.st_uid != replaced.st_uid || created.st_gid != replaced.st_gid) {
        for (const uid_t owner : {replaced.st_uid, static_cast<uid_t>(-1)}) {
            if (::fchown(fd, owner, replaced.st_gid) == 0)
                break;
            if (errno != EPERM && errno != EINVAL)
                return std::nullopt;
        }
        if (::fstat(fd, &created) != 0)
            return std::nullopt;
    }
    mode_t mode = replaced.st_mode & 07777;
    // A file left in this user's group instead of the old one must not open
    // to that group what the old file showed only its own: the group may do
    // what anyone else could.
    if (created.st_gid != replaced.st_gid)
        mode = (mode & ~mode_t{S_IRWXG}) | ((mode & S_IRWXO) << 3);
    if (::fchmod(fd, mode) != 0)
        return std::nullopt;
    return mode;
}

// The pieces as the system's scatter-gather calls take them. A piece to write
// is only read, though iovec has no const form.
template <class Piece>
void ToIovecs(std::span<const Piece> pieces, std::vector<iovec>& vectors)
{
    vectors.resize(pieces.size());
    std::transform(pieces.begin(), pieces.end(), vectors.begin(), [](const Piece& piece) {
        return iovec{const_cast<std::uint8_t*>(piece.data()), piece.size()};
    });
}

// Drops the pieces, or the parts of them, that a transfer of `bytes` bytes
// has taken from `pending[first]` on.
void Consume(std::vector<iovec>& pending, std::size_t& first, std::size_t bytes)
{
    while (first < pending.size() && bytes >= pending[first].iov_len)
        bytes -= pending[first++].iov_len;
    if (bytes > 0) {
        pending[first].iov_base = static_cast<std::uint8_t*>(pending[first].iov_base) + bytes;
        pending[first].iov_len -= bytes;
    }
}

// A flush of a large file costs as long again as writing it when it all
// waits for the end: each time this much has been written it is handed to the
// disk, so the flush before the rename finds little left to do.
constexpr std::size_t kWritebackBytes = std::size_t{8} << 20;

// Starts writing to disk what has been written from `from` up to `to`.
void StartWriteback(int fd, off_t from, off_t to)
{
#if defined(__linux__)
    // Only a request: a failure shows at the flush.
    (void)::sync_file_range(fd, from, to - from, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd, (void)from, (void)to;
#endif
}

// How many pieces from `pending[first]` on make one write: no more than the
// system takes at once, up to the writeback amount, and at least one.
int PiecesForOneWrite(const std::vector<iovec>& pending, std::size_t first)
{
    std::size_t count = 0;
    std::size_t bytes = 0;
    while (first + count < pending.size() && count < IOV_MAX &&
           (count == 0 || bytes + pending[first + count].iov_len <= kWritebackBytes))
        bytes += pending[first + count++].iov_len;
    return static_cast<int>(count);
}

// Writes every batch of pieces from where the file stands, resuming after
// partial writes. Returns the number of bytes written, nothing on failure.
std::optional<std::size_t> WriteAll(int fd, const PieceSource& next)
{
    std::vector<iovec> pending;
    off_t written = 0;
    off_t handedToDisk = 0;
    for (std::span<const PieceToWrite> batch = next(); !batch.empty(); batch = next()) {
        ToIovecs(batch, pending);
        std::size_t first = 0;
        while (first < pending.size()) {
            const ssize_t count = ::writev(fd, pending.data() + first, PiecesForOneWrite(pending, first));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return std::nullopt;
            written += count;
            if (static_cast<std::size_t>(written - handedToDisk) >= kWritebackBytes) {
                StartWriteback(fd, handedToDisk, written);
                handedToDisk = written;
            }
            Consume(pending, first, static_cast<std::size_t>(count));
        }
    }
    return static_cast<std::size_t>(written);
}

}  // namespace

std::string AbsolutePath(const std::string& fileName)
{
    if (!fileName.empty() && fileName.front() == '/')
        return fileName;
    char directory[4096];
    if (!::getcwd(directory, sizeof directory))
        return fileName;
    return std::string(directory) + "/" + fileName;
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileDescriptor::Close()
{
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

InputFile::InputFile(const std::string& fileName, const std::string& displayName, std::size_t maxBytes)
    // Non-blocking so that opening a FIFO cannot hang; only regular files are read.
    : file_(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)), displayName_(displayName)
{
    struct stat status {};
    if (file_.Get() < 0 || ::fstat(file_.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw EFOpenError(displayName);
    size_ = std::min<std::size_t>(static_cast<std::size_t>(status.st_size), maxBytes);
}

FileContents InputFile::ReadStart(std::size_t bytes)
{
    FileContents contents;
    contents.bytes = AllocatePixels(static_cast<std::int64_t>(bytes));
    const PieceToFill whole(contents.bytes.get(), bytes);
    contents.size = ReadAt(0, std::span(&whole, 1));
    return contents;
}

std::size_t InputFile::ReadAt(std::size_t offset, std::span<const PieceToFill> pieces)
{
    std::vector<iovec> pending;
    ToIovecs(pieces, pending);
    std::size_t total = 0;
    std::size_t first = 0;
    while (first < pending.size()) {
        if (pending[first].iov_len == 0) {
            ++first;
            continue;
        }
        const int count = static_cast<int>(std::min<std::size_t>(pending.size() - first, IOV_MAX));
        const ssize_t got = ::preadv(file_.Get(), pending.data() + first, count, static_cast<off_t>(offset + total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EFOpenError(displayName_);
        if (got == 0)
            break;  // the file shrank meanwhile
        total += static_cast<std::size_t>(got);
        Consume(pending, first, static_cast<std::size_t>(got));
    }
    return total;
}


// --- Saving -------------------------------------------------------------------

namespace {

bool unnamedFilesAllowed = true;

// A name that no other user can guess, so that none can take it first and
// block the save. Nothing when the system has no random bytes to give.
std::optional<std::string> UnguessableName()
{
    unsigned char random[16];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        return std::nullopt;
    std::string name = ".kalvosh-";
    for (const unsigned char byte : random) {
        name += "0123456789abcdef"[byte >> 4];
        name += "0123456789abcdef"[byte & 15];
    }
    return name + ".tmp";
}

// The user's file creation mask, which a file made under a name of its own
// gets from the system and a file made 0600 has to be given by hand. The
// system's own status of the process tells it without changing it, as
// umask() would.
mode_t CreationMask()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

std::string ProcessFileName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

enum class Named { kDone, kNameTaken, kFailed };

// Links the unnamed file open as `fileName` (a name under /proc/self/fd) to
// `temporary` in `folder` and renames that over `target`. The two steps run in
// a process of their own, made by vfork: it shares this one's memory, and this
// thread waits until it has ended. A kill of the program between the two
// steps would leave the file under its temporary name for ever; the helper is
// not killed with the program and goes on to the end. Signals are held
// meanwhile, so that no handler of the program runs in the helper.
Named LinkAndRename(const std::string& fileName, int folder, const std::string& temporary, const std::string& target)
{
    sigset_t all;
    sigset_t before;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t helper = ::vfork();
    if (helper == 0) {
        if (::linkat(AT_FDCWD, fileName.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0)
            ::_exit(errno == EEXIST ? 2 : 1);
        if (::renameat(folder, temporary.c_str(), folder, target.c_str()) != 0) {
            ::unlinkat(folder, temporary.c_str(), 0);
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    int status = 0;
    while (helper > 0 && ::waitpid(helper, &status, 0) < 0 && errno == EINTR) {
    }
    if (helper < 0 || !WIFEXITED(status))
        return Named::kFailed;
    const Named results[] = {Named::kDone, Named::kFailed, Named::kNameTaken};
    return WEXITSTATUS(status) <= 2 ? results[WEXITSTATUS(status)] : Named::kFailed;
}

// The new file while it is written beside the file it replaces: unnamed
// where the file system can make such a file, which no other process can
// open and which vanishes with this one however it ends; elsewhere under an
// unguessable name, mode 0600, which is removed again unless it has taken the
// target's place.
class NewFileBeside {
public:
    explicit NewFileBeside(const SaveTarget& target) : target_(target)
    {
        // An unnamed file can be named only through /proc.
        if (unnamedFilesAllowed && ::access("/proc/self/fd", X_OK) == 0) {
            // A new name gets the mode any new file gets; a replaced file's
            // mode is given once the owner is.
            file_ = FileDescriptor(
                ::openat(target.folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, target.exists ? 0600 : 0666));
            if (file_.Get() >= 0 || (errno != EOPNOTSUPP && errno != EISDIR))
                return;  // made, or refused for a reason a named file would share
        }
        for (int attempt = 0; attempt < 4 && file_.Get() < 0; ++attempt) {
            const std::optional<std::string> name = UnguessableName();
            if (!name)
                return;
            file_ = FileDescriptor(::openat(target.folder.Get(), name->c_str(),
                                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (file_.Get() >= 0)
                name_ = *name;
            else if (errno != EEXIST)
                return;
        }
        if (file_.Get() >= 0 && !target.exists && ::fchmod(file_.Get(), 0666 & ~CreationMask()) != 0)
            file_ = FileDescriptor(-1);
    }
    NewFileBeside(const NewFileBeside&) = delete;
    NewFileBeside& operator=(const NewFileBeside&) = delete;
    ~NewFileBeside()
    {
        if (!name_.empty())
            ::unlinkat(target_.folder.Get(), name_.c_str(), 0);
    }

    int Get() const { return file_.Get(); }

    // Puts the complete, flushed file in the target's place: an unnamed one
    // is first given an unguessable name beside it (the system links a file to
    // a name only through the name of its descriptor), then that name is
    // renamed over the target's.
    bool TakeThePlace()
    {
        if (name_.empty()) {
            for (int attempt = 0; attempt < 4; ++attempt) {
                const std::optional<std::string> name = UnguessableName();
                if (!name)
                    return false;
                const Named named = LinkAndRename(ProcessFileName(file_.Get()), target_.folder.Get(), *name, target_.name);
                if (named != Named::kNameTaken)
                    return named == Named::kDone;
            }
            return false;
        }
        if (!file_.Close())  // some file systems report a lost write only here
            return false;
        if (::renameat(target_.folder.Get(), name_.c_str(), target_.folder.Get(), target_.name.c_str()) != 0)
            return false;
        name_.clear();
        return true;
    }

private:
    const SaveTarget& target_;
    FileDescriptor file_{-1};
    std::string name_;  // empty while the file has none of its own
};

// Writes the new file beside the target and puts it in the target's place.
void ReplaceByNewFile(const SaveTarget& target, const std::string& displayName, const PieceSource& next)
{
    NewFileBeside file(target);
    if (file.Get() < 0)
        throw EFCreateError(displayName);
    // Before writing, so that the new file is never open to more users than
    // the old one was.
    std::optional<mode_t> mode;
    if (target.exists && !(mode = TakeOverOwnerAndMode(file.Get(), target.status)))
        throw EFCreateError(displayName);
    if (!WriteAll(file.Get(), next))
        throw EWriteError();
    // Writing clears the set-user and set-group bits for all but the superuser.
    if (mode && (*mode & (S_ISUID | S_ISGID)) && ::fchmod(file.Get(), *mode) != 0)
        throw EFCreateError(displayName);
    // The data must be on disk before the file takes the target's place: some
    // file systems report a full disk only when flushing.
    if (::fsync(file.Get()) != 0)
        throw EWriteError();
    if (!file.TakeThePlace())
        throw EFCreateError(displayName);
}

// Overwrites the target itself. The whole new size is reserved first, so that
// a full disk or a file size limit refuses before a byte of the old file
// changes; the file is then written, cut to its new size and flushed.
void SaveInPlace(const SaveTarget& target, const std::string& displayName, std::size_t fileSize,
                 const PieceSource& next)
{
    // Not following a link and not waiting for a FIFO's reader, in case the
    // name was changed since it was looked at; it must still be that file.
    FileDescriptor file(::openat(target.folder.Get(), target.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_dev != target.status.st_dev || opened.st_ino != target.status.st_ino)
        throw EFCreateError(displayName);
    if (fileSize > 0 && ::posix_fallocate(file.Get(), 0, static_cast<off_t>(fileSize)) != 0)
        throw EWriteError();
    const std::optional<std::size_t> written = WriteAll(file.Get(), next);
    if (!written || ::ftruncate(file.Get(), static_cast<off_t>(*written)) != 0 || ::fsync(file.Get()) != 0 ||
        !file.Close())
        throw EWriteError();
}

// A file this user may not write is not theirs to replace, though the folder
// would let them.
bool MayWrite(const SaveTarget& target)
{
    return ::faccessat(target.folder.Get(), target.name.c_str(), W_OK, AT_EACCESS) == 0;
}

// Whether this user may put a new file in the target's place. In a sticky
// folder only the owner of a file, the folder's owner and the superuser may.
bool MayReplace(const SaveTarget& target)
{
    if (::faccessat(target.folder.Get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    const uid_t user = ::geteuid();
    return !target.exists || !(target.folderStatus.st_mode & S_ISVTX) || user == 0 ||
           target.status.st_uid == user || target.folderStatus.st_uid == user;
}

}  // namespace

void AllowUnnamedFiles(bool allowed) { unnamedFilesAllowed = allowed; }

void ReplaceFile(const std::string& linkOrFile, const std::string& displayName, std::size_t fileSize,
                 const PieceSource& next)
{
    const std::optional<SaveTarget> target = FindSaveTarget(linkOrFile);
    // Only a regular file holds a picture: a FIFO, a device or a folder is
    // refused as it is found, never opened.
    if (!target || (target->exists && (!S_ISREG(target->status.st_mode) || !MayWrite(*target))))
        throw EFCreateError(displayName);
    if (MayReplace(*target))
        ReplaceByNewFile(*target, displayName, next);
    else if (target->exists)
        SaveInPlace(*target, displayName, fileSize, next);
    else
        throw EFCreateError(displayName);
}
