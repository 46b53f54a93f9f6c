// Reading files on Windows, and the absolute form of a name (FileIO.h); saving
// is in ReplaceFile.cpp, names in FileNames.cpp. A file is read through the
// system's own handle (FileHandle), with the offset named in each call so that
// several threads may read one handle at once.
#include "platform/graphics/FileIO.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/graphics/Exceptions.h"
#include "platform/graphics/win32/FileNames.h"
#include "platform/graphics/win32/TransferSizes.h"

namespace {

// Opens a file for reading, letting others read, write and rename it as they
// could while a Linux program reads it. Device and pipe names are refused
// before anything is opened; a server behind any other name may learn who
// opens it but not act as them. A folder cannot be opened this way.
FileHandle OpenForReading(const std::string& fileName)
{
    const std::optional<std::wstring> name = SystemName(fileName);
    if (!name)
        return FileHandle();
    const DWORD everyoneMay = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    return FileHandle(::CreateFileW(name->c_str(), GENERIC_READ, everyoneMay, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
}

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

}  // namespace

std::string AbsolutePath(const std::string& fileName)
{
    const std::optional<std::wstring> wide = Utf16(fileName);
    std::optional<std::wstring> full = wide ? FullName(*wide) : std::nullopt;
    // Windows makes a last name such as COM1.bmp the device's own name
    // (\\.\COM1); messages name the file as the user gave it, in its folder.
    if (full && IsDeviceName(*full) && !wide->starts_with(L"\\\\")) {
        const std::size_t lastSeparator = wide->find_last_of(L"\\/");
        const std::wstring folder = lastSeparator == std::wstring::npos ? L".\\" : wide->substr(0, lastSeparator + 1);
        const std::optional<std::wstring> fullFolder = FullName(folder);
        if (fullFolder)
            full = *fullFolder + (fullFolder->ends_with(L'\\') ? L"" : L"\\") +
                   wide->substr(lastSeparator == std::wstring::npos ? 0 : lastSeparator + 1);
    }
    return full ? Utf8(*full) : fileName;
}

InputFile::InputFile(const std::string& fileName, const std::string& displayName, std::size_t maxBytes)
    : file_(OpenForReading(fileName)), displayName_(displayName)
{
    LARGE_INTEGER size{};
    // Only files on a disk are read: no pipes, consoles or devices.
    if (!file_.IsOpen() || ::GetFileType(file_.Get()) != FILE_TYPE_DISK || !::GetFileSizeEx(file_.Get(), &size))
        throw EFOpenError(displayName);
    size_ = std::min<std::size_t>(static_cast<std::size_t>(size.QuadPart), maxBytes);
}

std::size_t InputFile::ReadAt(std::size_t offset, std::span<const PieceToFill> pieces)
{
    const HANDLE file = file_.Get();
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
