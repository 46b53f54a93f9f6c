// Files named relative to a folder held open (FolderFiles.h): NtCreateFile
// and NtSetInformationFile with the folder as root, as Win32 has no call that
// takes a folder's handle in place of its name.
#include "platform/graphics/win32/FolderFiles.h"

#include <winternl.h>

#include <cstring>
#include <vector>

namespace {

// Opens, renames and marks for removal files given by a folder's handle and a name, through the
// native calls. OpenInFolder returns the handle together with the raw status, which Missing,
// Exists and InvalidOwner sort into the failures a caller may answer differently. RenameInFolder
// and DeleteOnClose then work on an open handle, which needs the DELETE right from its opening,
// and report only whether they succeeded.
constexpr LONG kObjectNameNotFound = static_cast<LONG>(0xC0000034);
constexpr LONG kObjectPathNotFound = static_cast<LONG>(0xC000003A);
constexpr LONG kObjectNameCollision = static_cast<LONG>(0xC0000035);
constexpr LONG kInvalidOwner = static_cast<LONG>(0xC000005A);
constexpr LONG kInvalidPrimaryGroup = static_cast<LONG>(0xC000005B);
constexpr FILE_INFORMATION_CLASS kFileRenameInformation = static_cast<FILE_INFORMATION_CLASS>(10);
constexpr FILE_INFORMATION_CLASS kFileDispositionInformation = static_cast<FILE_INFORMATION_CLASS>(13);

// The layout of FILE_RENAME_INFORMATION, its name following it.
struct RenameInformation {
    // The system reads these fields by offset, so their order and types must stay. In a 64-bit
    // build padding after this byte puts the handle at 8, the length at 16 and the name at 20.
    BOOLEAN replaceIfExists;
    HANDLE rootDirectory;
    ULONG fileNameLength;  // in bytes
    WCHAR fileName[1];
};

}  // namespace

bool InFolderResult::Missing() const { return status == kObjectNameNotFound || status == kObjectPathNotFound; }
bool InFolderResult::Exists() const { return status == kObjectNameCollision; }
// A refused group counts as well as a refused owner, since one descriptor carries both and the
// same retry without them answers either.
bool InFolderResult::InvalidOwner() const { return status == kInvalidOwner || status == kInvalidPrimaryGroup; }

InFolderResult OpenInFolder(HANDLE folder, const std::wstring& name, const InFolderOpen& how)
{
    UNICODE_STRING unicodeName;
    unicodeName.Buffer = const_cast<PWSTR>(name.c_str());
    // Counted in bytes without the closing null: a.bmp gives 10.
    unicodeName.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    unicodeName.MaximumLength = unicodeName.Length;
    SECURITY_QUALITY_OF_SERVICE quality{};
    quality.Length = sizeof quality;
    quality.ImpersonationLevel = SecurityIdentification;
    quality.ContextTrackingMode = SECURITY_STATIC_TRACKING;
    quality.EffectiveOnly = FALSE;
    OBJECT_ATTRIBUTES object{};
    object.Length = sizeof object;
    object.RootDirectory = folder;
    object.ObjectName = &unicodeName;
    object.Attributes = OBJ_CASE_INSENSITIVE;
    object.SecurityDescriptor = how.security;
    object.SecurityQualityOfService = &quality;
    IO_STATUS_BLOCK io{};
    HANDLE file = INVALID_HANDLE_VALUE;
    // SYNCHRONIZE is added because synchronous handles require it. In return the system keeps a
    // file position, so successive writes without an offset follow one another. The reparse flag
    // opens a link itself, which the caller can then recognize by its attributes.
    const NTSTATUS status =
        ::NtCreateFile(&file, how.access | SYNCHRONIZE, &object, &io, nullptr, how.attributes, how.share,
                       how.disposition, FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT,
                       nullptr, 0);
    InFolderResult result;
    result.status = status;
    // Only a successful call yields a handle to own; otherwise `file` stays as constructed and the
    // status tells why.
    if (NT_SUCCESS(status))
        result.file = FileHandle(file);
    return result;
}

// SetFileInformationByHandle(FileRenameInfo) would say the same, but Wine 8
// fails it when a folder is given as the root: the native call works on both.
bool RenameInFolder(HANDLE file, HANDLE folder, const std::wstring& name)
{
    const std::size_t nameBytes = name.size() * sizeof(wchar_t);
    // One character more than the name is reserved, and the vector's zeros close it. In a 64-bit
    // build a.bmp takes 20 + 10 + 2 = 32 bytes, while the length field below says 10.
    std::vector<std::uint8_t> buffer(offsetof(RenameInformation, fileName) + nameBytes + sizeof(wchar_t));
    auto* rename = reinterpret_cast<RenameInformation*>(buffer.data());
    // Without this the rename would fail whenever the name is already taken.
    rename->replaceIfExists = TRUE;
    rename->rootDirectory = folder;
    rename->fileNameLength = static_cast<ULONG>(nameBytes);
    std::memcpy(rename->fileName, name.data(), nameBytes);
    IO_STATUS_BLOCK io{};
    return NT_SUCCESS(::NtSetInformationFile(file, &io, rename, static_cast<ULONG>(buffer.size()),
                                             kFileRenameInformation));
}

bool DeleteOnClose(HANDLE file, bool remove)
{
    // The structure is this single byte, so its address and size are passed directly; FALSE
    // withdraws an earlier mark.
    BOOLEAN disposition = remove ? TRUE : FALSE;  // FILE_DISPOSITION_INFORMATION
    IO_STATUS_BLOCK io{};
    return NT_SUCCESS(::NtSetInformationFile(file, &io, &disposition, sizeof disposition, kFileDispositionInformation));
}
