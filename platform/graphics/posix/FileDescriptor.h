// The POSIX seam's own handle of an open file: a file descriptor, closed when
// its owner ends. Defined in posix/FileIO.cpp; Windows has win32/FileHandle.h.
#pragma once

#include <utility>

// Owns an open file descriptor, closing it at the end (a negative one is none).
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        FileDescriptor old(std::exchange(fd_, std::exchange(other.fd_, -1)));  // closes the one held before
        return *this;
    }
    ~FileDescriptor();
    int Get() const { return fd_; }
    // Closes now so that a failing close can be reported.
    bool Close();

private:
    int fd_;
};
