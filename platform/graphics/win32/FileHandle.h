// The Windows seam's own handle of an open file or folder: a system HANDLE,
// closed when its owner ends. Defined in win32/FileHandle.cpp; the POSIX seam
// has posix/FileDescriptor.h.
#pragma once

#include <utility>

// Owns a handle of the system (a HANDLE, kept as void* so that this header
// needs no windows.h), closing it at the end. None is INVALID_HANDLE_VALUE,
// as CreateFileW returns it; a null handle counts as none too.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(void* handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle(FileHandle&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}
    FileHandle& operator=(FileHandle&& other) noexcept
    {
        FileHandle old(std::exchange(handle_, std::exchange(other.handle_, kNone)));  // closes the one held before
        return *this;
    }
    ~FileHandle() { Close(); }

    void* Get() const { return handle_; }
    bool IsOpen() const { return handle_ != kNone && handle_ != nullptr; }
    // Closes now so that a failing close can be reported; false for none.
    bool Close();

private:
    // INVALID_HANDLE_VALUE, which is ((HANDLE)(LONG_PTR)-1).
    static inline void* const kNone = reinterpret_cast<void*>(static_cast<long long>(-1));
    void* handle_ = kNone;
};
