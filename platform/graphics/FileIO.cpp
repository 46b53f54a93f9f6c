#include "platform/graphics/FileIO.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "platform/graphics/Exceptions.h"

namespace {

std::string DirectoryOf(const std::string& fileName)
{
    const auto slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

// As many links as the system itself follows in one name before it gives up.
constexpr int kMaxLinksFollowed = 40;

// The file that saving to `fileName` replaces: the name itself, or the end of
// its chain of symbolic links, so that the links stay and the file they lead
// to is written. A link's relative target is taken from the link's folder.
// Nothing when the chain is longer than the system follows or a link cannot
// be read.
std::optional<std::string> FileBehindLinks(const std::string& fileName)
{
    std::string name = fileName;
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        struct stat status {};
        if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return name;  // missing, or out of reach: creating the file tells which
        char target[4096];
        const ssize_t length = ::readlink(name.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof target)
            return std::nullopt;
        const std::string held(target, static_cast<std::size_t>(length));
        name = held.front() == '/' ? held : DirectoryOf(name) + "/" + held;
    }
    return std::nullopt;
}

// A file this user may not write is not theirs to replace, though the
// folder would let the rename do it.
bool MayWrite(const std::string& fileName)
{
    return ::faccessat(AT_FDCWD, fileName.c_str(), W_OK, AT_EACCESS) == 0;
}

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

std::string TemporaryNameBeside(const std::string& fileName, unsigned attempt)
{
    return DirectoryOf(fileName) + "/.kalvosh-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) +
           ".tmp";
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

// Writes every batch of pieces, resuming after partial writes.
bool WriteAll(int fd, const PieceSource& next)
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
                return false;
            written += count;
            if (static_cast<std::size_t>(written - handedToDisk) >= kWritebackBytes) {
                StartWriteback(fd, handedToDisk, written);
                handedToDisk = written;
            }
            Consume(pending, first, static_cast<std::size_t>(count));
        }
    }
    return true;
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

void ReplaceFile(const std::string& linkOrFile, const std::string& displayName, const PieceSource& next)
{
    const std::optional<std::string> target = FileBehindLinks(linkOrFile);
    if (!target)
        throw EFCreateError(displayName);
    const std::string& fileName = *target;
    struct stat existing {};
    const bool exists = ::stat(fileName.c_str(), &existing) == 0;
    if (exists && (S_ISDIR(existing.st_mode) || !MayWrite(fileName)))
        throw EFCreateError(displayName);

    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryNameBeside(fileName, attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw EFCreateError(displayName);
    FileDescriptor file(fd);
    auto fail = [&](auto error) {
        ::unlink(temporary.c_str());
        throw error;
    };
    // Before writing, so that the new file is never open to more users than
    // the old one was.
    std::optional<mode_t> mode;
    if (exists && !(mode = TakeOverOwnerAndMode(file.Get(), existing)))
        fail(EFCreateError(displayName));
    bool written = false;
    try {
        written = WriteAll(file.Get(), next);
    } catch (...) {  // out of memory while writing: no temporary may stay behind
        ::unlink(temporary.c_str());
        throw;
    }
    if (!written)
        fail(EWriteError());
    // Writing clears the set-user and set-group bits for all but the superuser.
    if (mode && (*mode & (S_ISUID | S_ISGID)) && ::fchmod(file.Get(), *mode) != 0)
        fail(EFCreateError(displayName));
    // The data must be on disk before the rename makes it the file: some
    // file systems report a full disk only when flushing.
    if (::fsync(file.Get()) != 0 || !file.Close())
        fail(EWriteError());
    if (::rename(temporary.c_str(), fileName.c_str()) != 0)
        fail(EFCreateError(displayName));
}
