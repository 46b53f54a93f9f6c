// Files named relative to a folder held open, as openat and renameat name them
// on Linux: what the Windows save does once it has pinned the target's folder,
// so that no folder or link swapped into the path afterwards can send the
// new file, or the replace, anywhere else. Defined in win32/FolderFiles.cpp,
// over the system's native calls (ntdll), which Win32 offers no other way.
#pragma once

#include <windows.h>

#include <string>

#include "platform/graphics/win32/FileHandle.h"

struct InFolderOpen {
    ACCESS_MASK access = 0;
    ULONG share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    ULONG disposition = 0;  // FILE_OPEN or FILE_CREATE (winternl.h)
    ULONG attributes = 0;   // of a file created
    void* security = nullptr;  // the security descriptor of a file created; none: the folder's inherited one
};

// What opening a name in a folder gave: the handle, or why there is none.
struct InFolderResult {
    FileHandle file;
    LONG status = 0;  // an NTSTATUS: 0 for success
    bool Missing() const;
    bool Exists() const;  // created: the name was taken
    bool InvalidOwner() const;
};

// Opens or creates `name` (one name, no folders) in `folder`, never following a
// link there, and always as a plain file: a folder of that name fails. The
// open identifies this process to any server behind the name but lets it act
// as nobody (SECURITY_IDENTIFICATION).
InFolderResult OpenInFolder(HANDLE folder, const std::wstring& name, const InFolderOpen& how);

// Gives `file` the name `name` in `folder`, replacing the file of that name in
// one step: the name holds the old file or this one, never neither.
bool RenameInFolder(HANDLE file, HANDLE folder, const std::wstring& name);

// Marks `file` (opened with DELETE) to be removed when its last handle closes,
// however this process ends, or takes the mark away again.
bool DeleteOnClose(HANDLE file, bool remove);
