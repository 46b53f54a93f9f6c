// The browser's files: emscripten's in-memory file system, which holds the
// file the user picked and the one being saved before it is handed over as a
// download. One user, one process: no modes, owners or links to keep.
#include "platform/graphics/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/graphics/Exceptions.h"

std::string AbsolutePath(const std::string& fileName)
{
    if (!fileName.empty() && fileName.front() == '/') return fileName;
    char directory[4096];
    if (!::getcwd(directory, sizeof directory)) return fileName;
    const std::string folder(directory);
    return folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0) ::close(fd_);
}

bool FileDescriptor::Close()
{
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

InputFile::InputFile(const std::string& fileName, const std::string& displayName, std::size_t maxBytes)
    : file_(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC)), displayName_(displayName)
{
    struct stat status {};
    if (file_.Get() < 0 || ::fstat(file_.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw EFOpenError(displayName);
    size_ = std::min<std::size_t>(static_cast<std::size_t>(status.st_size), maxBytes);
}

// The in-memory file system has no call that fills several pieces at once;
// each piece is one copy out of the file's memory.
std::size_t InputFile::ReadAt(std::size_t offset, std::span<const PieceToFill> pieces)
{
    std::size_t total = 0;
    for (const PieceToFill& piece : pieces) {
        std::size_t filled = 0;
        while (filled < piece.size()) {
            const ssize_t got = ::pread(file_.Get(), piece.data() + filled, piece.size() - filled,
                                        static_cast<off_t>(offset + total));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw EFOpenError(displayName_);
            if (got == 0) return total;  // the file shrank meanwhile
            filled += static_cast<std::size_t>(got);
            total += static_cast<std::size_t>(got);
        }
    }
    return total;
}

namespace {

bool WriteWhole(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

// The new file is written beside the old under a name of its own and renamed
// over it once complete, so that a failure (memory running out part-way)
// leaves the old file as it was and nothing else behind.
void ReplaceFile(const std::string& linkOrFile, const std::string& displayName, std::size_t,
                 const PieceSource& next)
{
    struct stat existing {};
    if (::stat(linkOrFile.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) throw EFCreateError(displayName);
    const std::string unfinished = linkOrFile + ".kalvosh-unfinished";
    FileDescriptor file(::open(unfinished.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.Get() < 0) throw EFCreateError(displayName);
    bool written = true;
    for (auto batch = next(); written && !batch.empty(); batch = next())
        for (const PieceToWrite& piece : batch)
            if (!WriteWhole(file.Get(), piece.data(), piece.size())) {
                written = false;
                break;
            }
    const bool closed = file.Close();
    if (!written || !closed) {
        ::unlink(unfinished.c_str());
        throw EWriteError();
    }
    if (::rename(unfinished.c_str(), linkOrFile.c_str()) != 0) {
        ::unlink(unfinished.c_str());
        throw EFCreateError(displayName);
    }
}
