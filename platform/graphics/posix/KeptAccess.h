// What a saved file keeps of the file it replaces: owner, group, mode bits,
// access ACL and user.* attributes, read from the old file before the save.
#pragma once

#include <sys/acl.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/graphics/posix/SaveTarget.h"

// The old file's access, as read once before the new file is made.
//
// Kept: the owner and the group as far as this user may give them (only the
// superuser gives a file away, an ordinary user gives one only to a group they
// belong to); the mode bits, without the set-user-ID bit when the owner could
// not be kept and without the set-group-ID bit when the group could not (else
// the saver would be handed a program that runs as them); the access ACL
// exactly, so that no named user or group gains or loses a right and a
// default ACL the folder gave the new file is undone; and the user.*
// attributes, which a file written in place keeps too.
//
// Not kept: security.* attributes (security labels, file capabilities) and
// trusted.* ones. A capability set on the old file would run the saver's
// picture with privileges, as a set-user-ID bit would; labels are the ones the
// system's policy gives a new file in that folder.
class KeptAccess {
public:
    // Nothing when the old file cannot be opened as the file that was looked
    // at, or its ACL or attributes cannot be read.
    static std::optional<KeptAccess> ReadFrom(const SaveTarget& target);

    // Gives the new file open as `fd` the old one's access. The owner comes
    // first, since changing it clears the set-user and set-group bits. A file
    // left in this user's group instead of the old one gets for that group
    // what anyone else could do, no more. Returns the mode given, or nothing
    // when the system refused any part of it.
    std::optional<mode_t> GiveTo(int fd) const;

private:
    struct AclFree {
        void operator()(void* acl) const { acl_free(acl); }
    };
    using Acl = std::unique_ptr<std::remove_pointer_t<acl_t>, AclFree>;

    // Sets the old access ACL on `fd`, with the owning group's rights cut to
    // the others' where the group was not kept. False when refused.
    bool GiveAcl(int fd, bool groupKept) const;

    struct stat status_ {};
    Acl acl_;  // none where the file system has no ACLs
    std::vector<std::pair<std::string, std::string>> userAttributes_;
};
