// The file system on Windows. Names are UTF-8 inside the program and UTF-16
// at the system, always as full names with the \\?\ prefix, so that names of
// any alphabet and names longer than the old limit of 260 characters open and
// save alike. A file descriptor here is one of the C run-time's, which holds
// the system's handle of the file.
#include "platform/graphics/FileIO.h"

#include <windows.h>
// windows.h names its own ReplaceFile (a macro for ReplaceFileA or
// ReplaceFileW); ours is the one of FileIO.h.
#undef ReplaceFile

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "platform/graphics/Exceptions.h"

namespace {

// UTF-8 to UTF-16; nothing for bytes that are not UTF-8.
std::optional<std::wstring> Utf16(const std::string& utf8)
{
    if (utf8.empty())
        return std::wstring();
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                             static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          length);
    return wide;
}

std::string Utf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                             nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(length, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr,
                          nullptr);
    return utf8;
}

// The full name against the current folder and drive, with every / turned
// into \ and every . and .. resolved; nothing when the system cannot say.
std::optional<std::wstring> FullName(const std::wstring& name)
{
    if (name.empty())
        return std::nullopt;
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return std::nullopt;
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);  // too short: the length needed, its end included
    }
}

// The name the system is given: the full name marked (\\?\) as one that it
// takes as it stands, which lifts the limit of 260 characters.
std::optional<std::wstring> SystemName(const std::string& fileName)
{
    const std::optional<std::wstring> wide = Utf16(fileName);
    if (!wide)
        return std::nullopt;
    std::optional<std::wstring> full = FullName(*wide);
    if (!full)
        return std::nullopt;
    if (full->starts_with(L"\\\\?\\") || full->starts_with(L"\\\\.\\"))
        return full;
    if (full->starts_with(L"\\\\"))  // \\server\share\...
        return L"\\\\?\\UNC\\" + full->substr(2);
    return L"\\\\?\\" + *full;
}

// The folder of a system name, which is a full name.
std::wstring FolderOf(const std::wstring& systemName)
{
    return systemName.substr(0, systemName.rfind(L'\\'));
}

// The file behind a symbolic link or junction (reparse points), so that
// saving writes the file the link leads to and keeps the link; the name
// itself when it is none, or is missing. Nothing when a link leads nowhere.
std::optional<std::wstring> FileBehindLinks(const std::wstring& systemName)
{
    const DWORD attributes = ::GetFileAttributesW(systemName.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return systemName;
    const HANDLE file = ::CreateFileW(systemName.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::wstring target(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
    if (length >= target.size()) {
        target.resize(length);
        length = ::GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), 0);
    }
    ::CloseHandle(file);
    if (length == 0 || length >= target.size())
        return std::nullopt;
    target.resize(length);
    return target;
}

// A file that is marked read-only, or that this user may not open for
// writing, is not theirs to replace, though the folder would let the rename
// do it. Opening for writing changes nothing in the file.
bool MayWrite(const std::wstring& systemName, DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return false;
    const HANDLE file = ::CreateFileW(systemName.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

// A name beside the file that nobody can guess, so that nobody can take it
// first and block the save.
std::wstring TemporaryNameBeside(const std::wstring& systemName)
{
    static thread_local std::random_device random;
    const std::uint64_t number = (std::uint64_t{random()} << 32) | random();
    return FolderOf(systemName) + L"\\.kalvosh-" + std::to_wstring(number) + L".tmp";
}

HANDLE HandleOf(const FileDescriptor& file)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(file.Get()));
}

// A descriptor that owns `handle` from now on; -1 (none) when `handle` is
// none, or the run-time has no descriptor left (the handle is closed then).
int DescriptorFor(HANDLE handle, int flags)
{
    if (handle == INVALID_HANDLE_VALUE)
        return -1;
    const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), flags | _O_BINARY);
    if (fd < 0)
        ::CloseHandle(handle);
    return fd;
}

// Opens a file for reading, letting others read, write and rename it as they
// could while a Linux program reads it; -1 when it cannot be opened. A
// folder cannot be opened this way.
int OpenForReading(const std::string& fileName)
{
    const std::optional<std::wstring> name = SystemName(fileName);
    if (!name)
        return -1;
    const DWORD everyoneMay = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    return DescriptorFor(::CreateFileW(name->c_str(), GENERIC_READ, everyoneMay, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr),
                         _O_RDONLY);
}

// One ReadFile or WriteFile moves at most this much: the system's counts are
// 32 bits.
constexpr std::size_t kMostBytesPerCall = std::size_t{1} << 30;

// Pieces smaller than this are gathered into one block and moved with one
// system call: Windows has no scatter-gather calls for ordinary files, and a
// call per row of a narrow picture would cost far more than copying.
constexpr std::size_t kGatheredBelow = std::size_t{64} << 10;
constexpr std::size_t kGatherBlock = std::size_t{1} << 20;

// Reads `bytes` bytes at `offset` into `buffer`, fewer only at the end of the
// file; nothing on failure. Each call names its own offset, so that several
// threads may read the one handle at once.
std::optional<std::size_t> ReadFully(HANDLE file, std::uint64_t offset, std::uint8_t* buffer, std::size_t bytes)
{
    std::size_t total = 0;
    while (total < bytes) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset + total);
        at.OffsetHigh = static_cast<DWORD>((offset + total) >> 32);
        DWORD got = 0;
        const auto wanted = static_cast<DWORD>(std::min(bytes - total, kMostBytesPerCall));
        if (!::ReadFile(file, buffer + total, wanted, &got, &at))
            return ::GetLastError() == ERROR_HANDLE_EOF ? std::optional(total) : std::nullopt;
        if (got == 0)
            break;  // the file shrank meanwhile
        total += got;
    }
    return total;
}

bool WriteFully(HANDLE file, const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        DWORD written = 0;
        if (!::WriteFile(file, bytes, static_cast<DWORD>(std::min(count, kMostBytesPerCall)), &written, nullptr) ||
            written == 0)
            return false;
        bytes += written;
        count -= written;
    }
    return true;
}

// Writes every batch of pieces: small pieces gathered into one block, large
// ones straight from where they are.
bool WriteAll(HANDLE file, const PieceSource& next)
{
    std::vector<std::uint8_t> gathered;
    for (std::span<const PieceToWrite> batch = next(); !batch.empty(); batch = next()) {
        for (const PieceToWrite& piece : batch) {
            if (piece.size() >= kGatheredBelow) {
                if (!WriteFully(file, gathered.data(), gathered.size()) ||
                    !WriteFully(file, piece.data(), piece.size()))
                    return false;
                gathered.clear();
                continue;
            }
            if (gathered.size() + piece.size() > kGatherBlock) {
                if (!WriteFully(file, gathered.data(), gathered.size()))
                    return false;
                gathered.clear();
            }
            gathered.insert(gathered.end(), piece.begin(), piece.end());
        }
    }
    return WriteFully(file, gathered.data(), gathered.size());
}

}  // namespace

std::string AbsolutePath(const std::string& fileName)
{
    const std::optional<std::wstring> wide = Utf16(fileName);
    const std::optional<std::wstring> full = wide ? FullName(*wide) : std::nullopt;
    return full ? Utf8(*full) : fileName;
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::_close(fd_);
}

bool FileDescriptor::Close()
{
    const int fd = fd_;
    fd_ = -1;
    // The run-time stops the program when closing a descriptor that is none.
    return fd >= 0 && ::_close(fd) == 0;
}

InputFile::InputFile(const std::string& fileName, const std::string& displayName, std::size_t maxBytes)
    : file_(OpenForReading(fileName)), displayName_(displayName)
{
    LARGE_INTEGER size{};
    // Only files on a disk are read: no pipes, consoles or devices.
    if (file_.Get() < 0 || ::GetFileType(HandleOf(file_)) != FILE_TYPE_DISK || !::GetFileSizeEx(HandleOf(file_), &size))
        throw EFOpenError(displayName);
    size_ = std::min<std::size_t>(static_cast<std::size_t>(size.QuadPart), maxBytes);
}

std::size_t InputFile::ReadAt(std::size_t offset, std::span<const PieceToFill> pieces)
{
    const HANDLE file = HandleOf(file_);
    std::vector<std::uint8_t> gathered;
    std::size_t total = 0;
    std::size_t first = 0;
    while (first < pieces.size()) {
        if (pieces[first].empty()) {  // nothing to read, and a read of nothing reads as the end
            ++first;
            continue;
        }
        // A large piece is read in place; a run of small ones into one block,
        // then copied out.
        if (pieces[first].size() >= kGatheredBelow) {
            const auto got = ReadFully(file, offset + total, pieces[first].data(), pieces[first].size());
            if (!got)
                throw EFOpenError(displayName_);
            total += *got;
            if (*got < pieces[first].size())
                break;  // the file shrank meanwhile
            ++first;
            continue;
        }
        std::size_t last = first;
        std::size_t runBytes = 0;
        while (last < pieces.size() && pieces[last].size() < kGatheredBelow &&
               runBytes + pieces[last].size() <= kGatherBlock)
            runBytes += pieces[last++].size();
        gathered.resize(runBytes);
        const auto got = ReadFully(file, offset + total, gathered.data(), runBytes);
        if (!got)
            throw EFOpenError(displayName_);
        std::size_t copied = 0;
        for (; first < last && copied < *got; ++first) {
            const std::size_t bytes = std::min(pieces[first].size(), *got - copied);
            std::memcpy(pieces[first].data(), gathered.data() + copied, bytes);
            copied += bytes;
        }
        total += *got;
        if (*got < runBytes)
            break;  // the file shrank meanwhile
    }
    return total;
}

// The new file is always written apart from the old one here, so the size it
// will have needs no reserving beforehand: a full disk fails the new file alone.
void ReplaceFile(const std::string& linkOrFile, const std::string& displayName, std::size_t /*fileSize*/,
                 const PieceSource& next)
{
    const std::optional<std::wstring> name = SystemName(linkOrFile);
    const std::optional<std::wstring> target = name ? FileBehindLinks(*name) : std::nullopt;
    if (!target)
        throw EFCreateError(displayName);
    const std::wstring& fileName = *target;
    const DWORD attributes = ::GetFileAttributesW(fileName.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && ((attributes & FILE_ATTRIBUTE_DIRECTORY) || !MayWrite(fileName, attributes)))
        throw EFCreateError(displayName);

    // No other program may open the new file while it is written.
    std::wstring temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; handle == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        temporary = TemporaryNameBeside(fileName);
        handle = ::CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    FileDescriptor file(DescriptorFor(handle, _O_RDWR));
    if (file.Get() < 0)
        throw EFCreateError(displayName);
    auto fail = [&](auto error) {
        file.Close();  // a handle still open would keep the file from being deleted
        ::DeleteFileW(temporary.c_str());
        throw error;
    };
    bool written = false;
    try {
        written = WriteAll(HandleOf(file), next);
    } catch (...) {  // out of memory while writing: no temporary may stay behind
        file.Close();
        ::DeleteFileW(temporary.c_str());
        throw;
    }
    // The data must be on disk before the file takes the name: some file
    // systems report a full disk only when flushing.
    if (!written || !::FlushFileBuffers(HandleOf(file)))
        fail(EWriteError());
    if (!file.Close())
        fail(EWriteError());
    // Replacing keeps the old file's attributes and access rights, as the
    // Linux version keeps its owner and mode; a new name is simply moved in.
    // Either leaves the old file as it was when it fails.
    const bool replaced =
        exists ? ::ReplaceFileW(fileName.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                                nullptr)
               : ::MoveFileExW(temporary.c_str(), fileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced)
        fail(EFCreateError(displayName));
}
