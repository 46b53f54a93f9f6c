// The new file of a save while it is written beside the file it replaces.
#pragma once

#include <string>

#include "platform/graphics/FileIO.h"
#include "platform/graphics/posix/SaveTarget.h"

// Unnamed (O_TMPFILE) where the file system can make such a file: no other
// process can open it, and it vanishes with this one however that ends.
// Elsewhere it has an unguessable name, and is removed again unless it has
// taken the target's place. A new name's file has the mode any new file gets
// (0666 less the user's file creation mask); a file that replaces another is
// made 0600, and given that one's access by KeptAccess.
class NewFileBeside {
public:
    explicit NewFileBeside(const SaveTarget& target);
    NewFileBeside(const NewFileBeside&) = delete;
    NewFileBeside& operator=(const NewFileBeside&) = delete;
    ~NewFileBeside();

    // The file open for writing; negative when it could not be made.
    int Get() const { return file_.Get(); }

    // Whether the file has a name of its own, by which another process could
    // open it while it is written.
    bool HasName() const { return !name_.empty(); }

    // Puts the complete, flushed file in the target's place: an unnamed one
    // is first given an unguessable name beside it (the system links a file to
    // a name only through the name of its descriptor under /proc), then that
    // name is renamed over the target's. False when the system refused.
    bool TakeThePlace();

private:
    const SaveTarget& target_;
    FileDescriptor file_{-1};
    std::string name_;  // empty while the file has none of its own
};

// Tests turn unnamed files off to take the way of the file systems that cannot
// make them: a named temporary file beside the target.
void AllowUnnamedFiles(bool allowed);
