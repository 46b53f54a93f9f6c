// Saving a file: the new file written beside the old one and put in its
// place, or, where the folder does not allow that, the old file overwritten.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/graphics/Exceptions.h"
#include "platform/graphics/FileIO.h"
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

// Opens the target itself for overwriting; none when it is no longer the file
// that was looked at. Not following a link and not waiting for a FIFO's
// reader, in case the name was changed meanwhile. For reading too where the
// user may: on a file system that cannot reserve space itself, the C library
// reserves it by reading a byte of each block and writing it back.
// `opened` tells what the file is as opened.
FileDescriptor OpenInPlace(const SaveTarget& target, struct stat& opened)
{
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    FileDescriptor file(::openat(target.folder.Get(), target.name.c_str(), O_RDWR | kFlags));
    if (file.Get() < 0)
        file = FileDescriptor(::openat(target.folder.Get(), target.name.c_str(), O_WRONLY | kFlags));
    if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_dev != target.status.st_dev || opened.st_ino != target.status.st_ino)
        return FileDescriptor(-1);
    return file;
}

// Overwrites the target itself. The whole new size is reserved first, so that
// a full disk or a file size limit refuses before a byte of the old file
// changes; the file is then written, cut to its new size and flushed.
void SaveInPlace(const SaveTarget& target, const std::string& displayName, std::size_t fileSize,
                 const PieceSource& next)
{
    struct stat opened {};
    FileDescriptor file = OpenInPlace(target, opened);
    if (file.Get() < 0)
        throw EFCreateError(displayName);
    int reserved = 0;
    while (fileSize > 0 && (reserved = ::posix_fallocate(file.Get(), 0, static_cast<off_t>(fileSize))) == EINTR) {
    }
    if (reserved != 0) {
        // A reservation cut short by a full disk may have grown the file as
        // far as it got: it is given back its old size. Where even that
        // fails, the error below is all that can be said.
        if (::ftruncate(file.Get(), opened.st_size) != 0)
            throw EWriteError();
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
