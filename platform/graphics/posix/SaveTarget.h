// Where a save goes: the folder, held open, and the name in it. Every step of
// saving after this one is taken relative to the folder's descriptor, so that
// no later change of a name on the way (a folder swapped for a link, say) can
// move the save elsewhere.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/graphics/FileIO.h"

struct SaveTarget {
    FileDescriptor folder;  // opened only to name things in it (O_PATH)
    struct stat folderStatus {};
    std::string name;       // one name in the folder, never a symbolic link
    bool exists = false;
    struct stat status {};  // what the name is, when it exists
    FileDescriptor file{-1};  // that, opened only as a name (O_PATH), when it exists
};

// Follows `fileName` name by name from the current folder or the root, as the
// system would, with symbolic links followed as far as the system follows
// them (40 in all) and a link's relative target taken from its own folder.
// In a folder that anyone may write and only owners may delete from (a sticky
// world-writable one such as /tmp), a link is followed only when it belongs to
// the user saving or to the folder's owner, whatever this machine's own rule
// (fs.protected_symlinks) is: else another user could plant a link there that
// sends the save onto a file of theirs choosing. Nothing when a folder on the
// way is missing or not a folder, or a link may not or cannot be followed; a
// missing last name is a file to create.
std::optional<SaveTarget> FindSaveTarget(const std::string& fileName);

// Opens the target's existing file itself with `access` (O_RDONLY, O_WRONLY
// or O_RDWR): through its descriptor under /proc, so that it is the very file
// that was looked at and a FIFO or a device put in its place meanwhile is
// never opened; where there is no /proc, by its name, not following a link,
// not waiting at a FIFO and not taking a terminal. None unless what was
// opened is the regular file that was looked at.
FileDescriptor OpenTargetFile(const SaveTarget& target, int access);
