// Reading the access of the file a save replaces and giving it to the new
// file: owner, group, mode bits, access ACL (through libacl) and user.*
// attributes.
#include "platform/graphics/posix/KeptAccess.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

namespace {

bool NoSuchSupport(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS; }

// Opens the target's old file to read its ACL and attributes, which need no
// right to read the file: for reading where the user may, else for writing,
// which the user may (else nothing is saved).
FileDescriptor OpenOldFile(const SaveTarget& target)
{
    FileDescriptor file = OpenTargetFile(target, O_RDONLY);
    return file.Get() >= 0 ? std::move(file) : OpenTargetFile(target, O_WRONLY);
}

// Fills `bytes` by `read(buffer, size)`, a call that tells the size needed
// when given none and fails with ERANGE when the value grew meanwhile.
template <class Read>
bool ReadGrowing(std::string& bytes, const Read& read)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t needed = read(nullptr, 0);
        if (needed < 0)
            return false;
        bytes.clear();
        if (needed == 0)
            return true;  // asked with no room again, the call would only tell a size
        bytes.resize(static_cast<std::size_t>(needed));
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

}  // namespace

std::optional<KeptAccess> KeptAccess::ReadFrom(const SaveTarget& target)
{
    const FileDescriptor old = OpenOldFile(target);
    KeptAccess access;
    if (old.Get() < 0 || ::fstat(old.Get(), &access.status_) != 0)
        return std::nullopt;

    access.acl_.reset(acl_get_fd(old.Get()));
    if (!access.acl_ && !NoSuchSupport(errno))
        return std::nullopt;

    std::string names;
    if (!ReadGrowing(names, [&](char* buffer, std::size_t size) { return ::flistxattr(old.Get(), buffer, size); }))
        return NoSuchSupport(errno) ? std::optional(std::move(access)) : std::nullopt;
    for (std::size_t at = 0; at < names.size();) {
        const std::string name(names.c_str() + at);
        at += name.size() + 1;
        if (!std::string_view(name).starts_with("user."))
            continue;
        std::string value;
        if (!ReadGrowing(value, [&](char* buffer, std::size_t size) {
                return ::fgetxattr(old.Get(), name.c_str(), buffer, size);
            })) {
            if (errno == ENODATA)
                continue;  // removed since it was listed
            return std::nullopt;
        }
        access.userAttributes_.emplace_back(name, std::move(value));
    }
    return access;
}

std::optional<mode_t> KeptAccess::GiveTo(int fd) const
{
    struct stat created {};
    if (::fstat(fd, &created) != 0)
        return std::nullopt;
    if (created.st_uid != status_.st_uid || created.st_gid != status_.st_gid) {
        for (const uid_t owner : {status_.st_uid, static_cast<uid_t>(-1)}) {
            if (::fchown(fd, owner, status_.st_gid) == 0)
                break;
            if (errno != EPERM && errno != EINVAL)
                return std::nullopt;
        }
        if (::fstat(fd, &created) != 0)
            return std::nullopt;
    }
    const bool ownerKept = created.st_uid == status_.st_uid;
    const bool groupKept = created.st_gid == status_.st_gid;

    // While the file is still this user's to write: a file the old ACL or
    // mode lets its owner only read would take no attribute after them.
    for (const auto& [name, value] : userAttributes_)
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            return std::nullopt;

    mode_t mode = status_.st_mode & 07777;
    if (!ownerKept)
        mode &= ~mode_t{S_ISUID};
    if (!groupKept)
        mode &= ~mode_t{S_ISGID};
    if (acl_) {
        // The ACL sets the rights of the mode too (the group's bits are its
        // mask): only the set-user and set-group bits are left to give.
        if (!GiveAcl(fd, groupKept) || ::fstat(fd, &created) != 0)
            return std::nullopt;
        mode = (mode & 07000) | (created.st_mode & 0777);
    } else if (!groupKept) {
        mode = (mode & ~mode_t{S_IRWXG}) | ((mode & S_IRWXO) << 3);
    }
    // Where the file system keeps no modes (FAT, say), one it cannot set but
    // that is already the file's is no failure.
    if (::fchmod(fd, mode) != 0 && (::fstat(fd, &created) != 0 || (created.st_mode & 07777) != mode))
        return std::nullopt;
    return mode;
}

bool KeptAccess::GiveAcl(int fd, bool groupKept) const
{
    const Acl acl(acl_dup(acl_.get()));
    if (!acl)
        return false;
    if (!groupKept) {
        acl_entry_t others = nullptr;
        acl_entry_t group = nullptr;
        acl_entry_t entry = nullptr;
        for (int id = ACL_FIRST_ENTRY; acl_get_entry(acl.get(), id, &entry) == 1; id = ACL_NEXT_ENTRY) {
            acl_tag_t tag = ACL_UNDEFINED_TAG;
            if (acl_get_tag_type(entry, &tag) != 0)
                return false;
            if (tag == ACL_OTHER)
                others = entry;
            if (tag == ACL_GROUP_OBJ)
                group = entry;
        }
        acl_permset_t othersMay = nullptr;
        if (!others || !group || acl_get_permset(others, &othersMay) != 0 || acl_set_permset(group, othersMay) != 0)
            return false;
    }
    return acl_set_fd(fd, acl.get()) == 0;
}
