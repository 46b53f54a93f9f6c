// Saving a file on Windows: the new file is made hidden, unshared and with the
// old file's access rights in the old file's folder, held open by handle, and
// renamed over the old file in one step once it is complete and on disk.
#include <windows.h>
// windows.h names its own ReplaceFile (a macro for ReplaceFileA or
// ReplaceFileW); ours is the one of FileIO.h.
#undef ReplaceFile

#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/graphics/Exceptions.h"
#include "platform/graphics/FileIO.h"
#include "platform/graphics/win32/FileHandle.h"
#include "platform/graphics/win32/FileNames.h"
#include "platform/graphics/win32/FileSecurity.h"
#include "platform/graphics/win32/FolderFiles.h"
#include "platform/graphics/win32/TransferSizes.h"

namespace {

constexpr DWORD kIdentifyOnly = SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION;

// The file behind a symbolic link or junction (reparse points), so that
// saving writes the file the link leads to and keeps the link; the name
// itself when it is none, or is missing. Nothing when a link leads nowhere,
// or to anything but a file or folder on a disk.
std::optional<std::wstring> FileBehindLinks(const std::wstring& systemName)
{
    const DWORD attributes = ::GetFileAttributesW(systemName.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return systemName;
    const FileHandle file(::CreateFileW(systemName.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | kIdentifyOnly, nullptr));
    if (!file.IsOpen() || ::GetFileType(file.Get()) != FILE_TYPE_DISK)
        return std::nullopt;
    std::wstring target(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file.Get(), target.data(), static_cast<DWORD>(target.size()), 0);
    if (length >= target.size()) {
        target.resize(length);
        length = ::GetFinalPathNameByHandleW(file.Get(), target.data(), static_cast<DWORD>(target.size()), 0);
    }
    if (length == 0 || length >= target.size())
        return std::nullopt;
    target.resize(length);
    return target;
}

// Where a save goes: the folder, held open from the first look to the last
// step, and the one name in it.
struct SaveTarget {
    FileHandle folder;
    std::wstring name;
    bool exists = false;
    SecurityDescriptor security;  // the old file's owner, group and access list
    FILE_BASIC_INFO basic{};      // the old file's attributes and times
};

// Opens the folder of `fileName` (a full system name), following the links on
// the way once, now; everything after is done relative to the handle. Others
// may go on using the folder as before, but not move or remove it until the
// save is over, so that no other folder or link can take its name meanwhile:
// Wine, unlike Windows, finds a folder's handle by the name it was opened
// with.
FileHandle OpenFolderOf(const std::wstring& fileName)
{
    const std::wstring folder = fileName.substr(0, fileName.rfind(L'\\') + 1);
    FileHandle handle(::CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY | FILE_ADD_FILE | FILE_TRAVERSE | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | kIdentifyOnly, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!handle.IsOpen() || ::GetFileType(handle.Get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(handle.Get(), &information) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FileHandle();
    return handle;
}

// Looks at what `target.name` is in the folder: nothing (a new file), or a
// plain file on a disk that this user may write, whose security descriptor
// and attributes are then read. False for anything else: a folder, a link
// put there since the name was resolved, a read-only file, a file another
// program holds without sharing, or one whose access cannot be read (it could
// not be kept).
bool LookAtOldFile(SaveTarget& target)
{
    InFolderOpen how;
    how.access = READ_CONTROL | FILE_READ_ATTRIBUTES | FILE_WRITE_DATA;
    how.disposition = FILE_OPEN;
    InFolderResult old = OpenInFolder(target.folder.Get(), target.name, how);
    if (old.Missing())
        return true;
    target.exists = true;
    if (!old.file.IsOpen() || ::GetFileType(old.file.Get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandleEx(old.file.Get(), FileBasicInfo, &target.basic, sizeof target.basic) ||
        (target.basic.FileAttributes &
         (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return false;
    std::optional<SecurityDescriptor> security = SecurityOf(old.file.Get());
    if (!security)
        return false;
    target.security = std::move(*security);
    return true;  // closed here: Windows will not rename over a file still open
}

std::optional<SaveTarget> FindSaveTarget(const std::string& linkOrFile)
{
    const std::optional<std::wstring> name = SystemName(linkOrFile);  // refuses device and pipe names
    const std::optional<std::wstring> fileName = name ? FileBehindLinks(*name) : std::nullopt;
    if (!fileName)
        return std::nullopt;
    SaveTarget target;
    target.name = fileName->substr(fileName->rfind(L'\\') + 1);
    // A name with a colon would be a stream of a file, not a file.
    if (target.name.empty() || target.name == L"." || target.name == L".." ||
        target.name.find(L':') != std::wstring::npos)
        return std::nullopt;
    target.folder = OpenFolderOf(*fileName);
    if (!target.folder.IsOpen() || !LookAtOldFile(target))
        return std::nullopt;
    return target;
}

// A name in the folder that nobody can guess, so that nobody can take it first
// and block the save.
std::wstring TemporaryName()
{
    static thread_local std::random_device random;
    const std::uint64_t number = (std::uint64_t{random()} << 32) | random();
    return L".kalvosh-" + std::to_wstring(number) + L".tmp";
}

// The new file, beside the old one: hidden, shared with nobody, removed when
// closed unless it has taken the old file's place, and from its first moment
// allowing exactly what the old file allows. Owner and group are the old
// file's where this user may give them; else the user's own.
FileHandle CreateNewFile(const SaveTarget& target)
{
    AccessListOnly accessOnly;
    if (target.exists && !TakeAccessListOnly(target.security, accessOnly))
        return FileHandle();
    InFolderOpen how;
    how.access = GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC;
    how.share = 0;
    how.disposition = FILE_CREATE;
    how.attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY;
    how.security = target.exists ? const_cast<std::uint8_t*>(target.security.data()) : nullptr;
    InFolderResult made;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = TemporaryName();
        made = OpenInFolder(target.folder.Get(), name, how);
        if (made.InvalidOwner() && how.security != &accessOnly.descriptor) {
            how.security = &accessOnly.descriptor;
            made = OpenInFolder(target.folder.Get(), name, how);
        }
        if (!made.Exists())
            break;
    }
    if (!made.file.IsOpen())
        return FileHandle();
    // Removed however the program ends, until it takes the old file's place.
    (void)DeleteOnClose(made.file.Get(), true);
    if (!target.exists)
        return std::move(made.file);
    // Windows may have merged in what the folder passes on: the old file's
    // list is set again, and a file that still allows otherwise is refused.
    std::optional<SecurityDescriptor> got = SecurityOf(made.file.Get());
    if (got && SameAccess(const_cast<std::uint8_t*>(target.security.data()), got->data()))
        return std::move(made.file);
    if (!::SetKernelObjectSecurity(made.file.Get(), DACL_SECURITY_INFORMATION, &accessOnly.descriptor) ||
        !(got = SecurityOf(made.file.Get())) ||
        !SameAccess(const_cast<std::uint8_t*>(target.security.data()), got->data()))
        return FileHandle();
    return std::move(made.file);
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

// The attributes the saved file keeps of the old one; it is marked for
// backing up (archive), since its contents are new.
DWORD AttributesToKeep(const SaveTarget& target)
{
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    return (target.exists ? target.basic.FileAttributes & kKept : 0) | FILE_ATTRIBUTE_ARCHIVE;
}

// Gives the complete new file the old one's attributes and time of creation
// (no longer hidden or temporary, unless the old one was hidden) and puts it
// in the old one's place in one step. The handle is held to the end, so that
// nobody opens the file before it is in place.
bool TakeThePlace(const SaveTarget& target, FileHandle& file)
{
    FILE_BASIC_INFO basic{};  // times of 0 stay as they are
    basic.FileAttributes = AttributesToKeep(target);
    if (target.exists)
        basic.CreationTime = target.basic.CreationTime;
    if (!::SetFileInformationByHandle(file.Get(), FileBasicInfo, &basic, sizeof basic) ||
        !DeleteOnClose(file.Get(), false))
        return false;
    if (!RenameInFolder(file.Get(), target.folder.Get(), target.name)) {
        (void)DeleteOnClose(file.Get(), true);
        return false;
    }
    file.Close();
    return true;
}

}  // namespace

// The new file is always written apart from the old one here, so the size it
// will have needs no reserving beforehand: a full disk fails the new file alone.
void ReplaceFile(const std::string& linkOrFile, const std::string& displayName, std::size_t /*fileSize*/,
                 const PieceSource& next)
{
    const std::optional<SaveTarget> target = FindSaveTarget(linkOrFile);
    if (!target)
        throw EFCreateError(displayName);
    // Closing the new file before it has taken the place removes it: every
    // way out below but success leaves the folder as it was.
    FileHandle file = CreateNewFile(*target);
    if (!file.IsOpen())
        throw EFCreateError(displayName);
    // The data must be on disk before the file takes the name: some file
    // systems report a full disk only when flushing.
    if (!WriteAll(file.Get(), next) || !::FlushFileBuffers(file.Get()))
        throw EWriteError();
    if (!TakeThePlace(*target, file))
        throw EFCreateError(displayName);
}
