/*
 * Opens regular files for reading and fills scattered buffers from a given offset. The constructor
 * settles whether the file is usable and how large it counts as; ReadAt then passes explicit
 * offsets to the system, so it leaves the descriptor's file position alone.
 */
#include "platform/graphics/FileIO.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/graphics/Exceptions.h"
#include "platform/graphics/posix/ScatterGather.h"

std::string AbsolutePath(const std::string& fileName)
{
    if (!fileName.empty() && fileName.front() == '/')
        return fileName;
    char directory[4096];
    // On failure, as when the current folder has been removed, the name comes back still relative.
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
    // Cleared before closing, so the destructor cannot close the same number again, even when this
    // close reports failure.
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

std::size_t InputFile::ReadAt(std::size_t offset, std::span<const PieceToFill> pieces)
{
    std::vector<iovec> pending;
    ToIovecs(pieces, pending);
    std::size_t total = 0;
    std::size_t first = 0;
    while (first < pending.size()) {
        // With only empty pieces left, preadv would return 0 and pass for the end of the file.
        if (pending[first].iov_len == 0) {
            ++first;
            continue;
        }
        const int count = static_cast<int>(std::min<std::size_t>(pending.size() - first, IOV_MAX));
        // After 15 of 30 bytes from offset 100, the next read starts at 115.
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
