// Saving a file: the new file written beside the old one and put in its
// place with the old one's access, or, where the folder does not allow that,
// the old file overwritten; and what refuses a save before it starts.
#include <fcntl.h>
#include <limits.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/graphics/Exceptions.h"
#include "platform/graphics/FileIO.h"
#include "platform/graphics/posix/KeptAccess.h"
#include "platform/graphics/posix/NewFileBeside.h"
#include "platform/graphics/posix/SaveTarget.h"
#include "platform/graphics/posix/ScatterGather.h"

namespace {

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

// Writes the new file beside the target and puts it in the target's place,
// with the old file's access where there is one.
void ReplaceByNewFile(const SaveTarget& target, const std::string& displayName, const PieceSource& next)
{
    std::optional<KeptAccess> access;
    if (target.exists && !(access = KeptAccess::ReadFrom(target)))
        throw EFCreateError(displayName);
    NewFileBeside file(target);
    if (file.Get() < 0)
        throw EFCreateError(displayName);
    // An unnamed file, which no other process can open, is given the old
    // file's access before its first byte. A named one stays this user's
    // alone (0600) while it is written, and is given it only when complete:
    // another user could open it meanwhile, and keep it open.
    std::optional<mode_t> mode;
    if (access && !file.HasName() && !(mode = access->GiveTo(file.Get())))
        throw EFCreateError(displayName);
    if (!WriteAll(file.Get(), next))
        throw EWriteError();
    if (access && file.HasName()) {
        if (!access->GiveTo(file.Get()))
            throw EFCreateError(displayName);
    } else if (mode && (*mode & (S_ISUID | S_ISGID)) && ::fchmod(file.Get(), *mode) != 0) {
        // Writing clears the set-user and set-group bits for all but the superuser.
        throw EFCreateError(displayName);
    }
    // The data must be on disk before the file takes the target's place: some
    // file systems report a full disk only when flushing.
    if (::fsync(file.Get()) != 0)
        throw EWriteError();
    if (!file.TakeThePlace())
        throw EFCreateError(displayName);
}

// Opens the target itself for overwriting. For reading too where the user
// may: on a file system that cannot reserve space itself, the C library
// reserves it by reading a byte of each block and writing it back.
FileDescriptor OpenInPlace(const SaveTarget& target)
{
    FileDescriptor file = OpenTargetFile(target, O_RDWR);
    return file.Get() >= 0 ? std::move(file) : OpenTargetFile(target, O_WRONLY);
}

// Overwrites the target itself. The whole new size is reserved first, so that
// a full disk refuses before a byte of the old file changes (a file size
// limit has refused already); the file is then written, cut to its new size
// and flushed.
void SaveInPlace(const SaveTarget& target, const std::string& displayName, std::size_t fileSize,
                 const PieceSource& next)
{
    FileDescriptor file = OpenInPlace(target);
    struct stat opened {};
    if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0)
        throw EFCreateError(displayName);
    int reserved = 0;
    while (fileSize > 0 && (reserved = ::posix_fallocate(file.Get(), 0, static_cast<off_t>(fileSize))) == EINTR) {
    }
    if (reserved != 0) {
        // A reservation cut short by a full disk may have grown the file as
        // far as it got: it is given back its old size. Whether or not that
        // works, the save has failed and nothing more can be said.
        [[maybe_unused]] const bool restored = ::ftruncate(file.Get(), opened.st_size) == 0;
        throw EWriteError();
    }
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

// A folder marked append-only or immutable (chattr +a, +i) lets no name in
// it be renamed or removed, though it may let a new one be linked: a new file
// put beside the target could then neither take its place nor go again.
// Where the flags cannot be read (a folder the user may not list, a file
// system without them), the folder is taken to have none.
bool KeepsItsNames(const SaveTarget& target)
{
    const FileDescriptor folder(::openat(target.folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int flags = 0;
    return folder.Get() >= 0 && ::ioctl(folder.Get(), FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

// A sticky folder that others than its owner may write, such as /tmp.
bool SharedSticky(const SaveTarget& target)
{
    return (target.folderStatus.st_mode & S_ISVTX) && (target.folderStatus.st_mode & (S_IWGRP | S_IWOTH));
}

// Whether this user may put a new file in the target's place. In a sticky
// folder only the owner of a file, the folder's owner and the superuser may
// remove or rename it, and so replace it.
bool MayReplace(const SaveTarget& target)
{
    if (::faccessat(target.folder.Get(), ".", W_OK | X_OK, AT_EACCESS) != 0 || KeepsItsNames(target))
        return false;
    const uid_t user = ::geteuid();
    return !target.exists || !(target.folderStatus.st_mode & S_ISVTX) || user == 0 ||
           target.status.st_uid == user || target.folderStatus.st_uid == user;
}

// Whether this user may write the target's file in place. In a shared sticky
// folder only their own file or the folder owner's, as the system lets a
// program create a file there (fs.protected_regular): else another user's
// file, left writable there, would take in and show this user's picture.
bool MayWriteInPlace(const SaveTarget& target)
{
    const uid_t owner = target.status.st_uid;
    return target.exists && (!SharedSticky(target) || owner == ::geteuid() || owner == target.folderStatus.st_uid);
}

// Whether the system's limit on the size of a file this process writes
// (ulimit -f) lets it write `fileSize` bytes.
bool WithinFileSizeLimit(std::size_t fileSize)
{
    rlimit limit {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || fileSize <= limit.rlim_cur;
}

}  // namespace

void ReplaceFile(const std::string& linkOrFile, const std::string& displayName, std::size_t fileSize,
                 const PieceSource& next)
{
    // A name the system would not open (PATH_MAX bytes or more) is not saved
    // to either, though it could be followed name by name: what is saved must
    // open again.
    if (linkOrFile.size() >= PATH_MAX)
        throw EFCreateError(displayName);
    const std::optional<SaveTarget> target = FindSaveTarget(linkOrFile);
    // Only a regular file holds a picture: a FIFO, a device or a folder is
    // refused as it is found, never opened.
    if (!target || (target->exists && (!S_ISREG(target->status.st_mode) || !MayWrite(*target))))
        throw EFCreateError(displayName);
    // Refused before a byte is written, in place or beside: a limit met
    // part-way would leave a file written in place half new.
    if (!WithinFileSizeLimit(fileSize))
        throw EWriteError();
    if (MayReplace(*target))
        ReplaceByNewFile(*target, displayName, next);
    else if (MayWriteInPlace(*target))
        SaveInPlace(*target, displayName, fileSize, next);
    else
        throw EFCreateError(displayName);
}
