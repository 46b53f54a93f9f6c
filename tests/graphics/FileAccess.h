// What a file's access is made of beyond its mode, for the save tests to set
// and compare: ACLs, extended attributes and file flags (chattr); and a file
// system that keeps no modes, played by refusing the calls that set them.
#pragma once

#include <acl/libacl.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <sys/acl.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The ACL of `path` of `type` in short text with numeric ids ("u::rw-,u:43210:r--,
// ..."); empty where the file system has none.
inline std::string AclText(const std::string& path, acl_type_t type = ACL_TYPE_ACCESS)
{
    const acl_t acl = acl_get_file(path.c_str(), type);
    if (!acl)
        return "";
    char* text = acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS);
    std::string result = text ? text : "(unreadable ACL)";
    acl_free(text);
    acl_free(acl);
    return result;
}

// Sets the ACL of `path` from text; the error number when refused, else 0.
inline int SetAcl(const std::string& path, const std::string& text, acl_type_t type = ACL_TYPE_ACCESS)
{
    const acl_t acl = acl_from_text(text.c_str());
    if (!acl)
        return EINVAL;
    const int result = acl_set_file(path.c_str(), type, acl) == 0 ? 0 : errno;
    acl_free(acl);
    return result;
}

// Every extended attribute of `path` but the ACLs (system.*), with its value.
inline std::map<std::string, std::string> Attributes(const std::string& path)
{
    std::map<std::string, std::string> attributes;
    std::vector<char> names(65536);
    const ssize_t length = ::llistxattr(path.c_str(), names.data(), names.size());
    for (ssize_t at = 0; at < length;) {
        const std::string name(names.data() + at);
        at += static_cast<ssize_t>(name.size()) + 1;
        if (name.starts_with("system."))
            continue;
        std::vector<char> value(65536);
        const ssize_t got = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        attributes[name] = got < 0 ? "(unreadable)" : std::string(value.data(), static_cast<std::size_t>(got));
    }
    return attributes;
}

// Sets or clears the append-only flag of the folder `path` (chattr +a); the
// error number when refused, else 0.
inline int SetAppendOnly(const std::string& path, bool on)
{
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    int result = 0;
    if (folder < 0 || ::ioctl(folder, FS_IOC_GETFLAGS, &flags) != 0) {
        result = errno;
    } else {
        flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
        result = ::ioctl(folder, FS_IOC_SETFLAGS, &flags) == 0 ? 0 : errno;
    }
    if (folder >= 0)
        ::close(folder);
    return result;
}

// Makes this process see its file system as one without modes or extended
// attributes, as a FUSE mount of a FAT disk is: setting a mode fails with
// ENOSYS, reading or setting an attribute (and so an ACL) with EOPNOTSUPP.
// For good: only for a child process. Empty when done, else why not.
inline std::string ActAsAFileSystemWithoutModes()
{
#if defined(__x86_64__)
    constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
    constexpr unsigned kFchmodat2 = 452;  // newer than the system headers may be
#define KALVOSH_REFUSE(call, error) \
    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1), BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (error))
    sock_filter rules[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        KALVOSH_REFUSE(SYS_fchmod, ENOSYS),
        KALVOSH_REFUSE(SYS_fchmodat, ENOSYS),
        KALVOSH_REFUSE(SYS_chmod, ENOSYS),
        KALVOSH_REFUSE(kFchmodat2, ENOSYS),
        KALVOSH_REFUSE(SYS_fgetxattr, EOPNOTSUPP),
        KALVOSH_REFUSE(SYS_fsetxattr, EOPNOTSUPP),
        KALVOSH_REFUSE(SYS_flistxattr, EOPNOTSUPP),
        KALVOSH_REFUSE(SYS_getxattr, EOPNOTSUPP),
        KALVOSH_REFUSE(SYS_setxattr, EOPNOTSUPP),
        KALVOSH_REFUSE(SYS_lgetxattr, EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
#undef KALVOSH_REFUSE
    const sock_fprog program{static_cast<unsigned short>(sizeof rules / sizeof rules[0]), rules};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) != 0)
        return "the system refuses a seccomp filter";
    return "";
#else
    return "the filter that plays a file system without modes is written for x86-64 only";
#endif
}
