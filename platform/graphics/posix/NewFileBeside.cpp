// Making the new file of a save beside the old one, unnamed or under an
// unguessable name, and putting it in the old one's place.
#include "platform/graphics/posix/NewFileBeside.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace {

bool unnamedFilesAllowed = true;

// A name that no other user can guess, so that none can take it first and
// block the save. Nothing when the system has no random bytes to give.
std::optional<std::string> UnguessableName()
{
    unsigned char random[16];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        return std::nullopt;
    std::string name = ".kalvosh-";
    for (const unsigned char byte : random) {
        name += "0123456789abcdef"[byte >> 4];
        name += "0123456789abcdef"[byte & 15];
    }
    return name + ".tmp";
}

std::string ProcessFileName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

enum class Named { kDone, kNameTaken, kFailed };

// Links the unnamed file open as `fileName` (a name under /proc/self/fd) to
// `temporary` in `folder` and renames that over `target`.
Named LinkAndRenameNow(const std::string& fileName, int folder, const std::string& temporary,
                       const std::string& target)
{
    if (::linkat(AT_FDCWD, fileName.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return errno == EEXIST ? Named::kNameTaken : Named::kFailed;
    if (::renameat(folder, temporary.c_str(), folder, target.c_str()) != 0) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return Named::kFailed;
    }
    return Named::kDone;
}

// The same in a process of its own, made by vfork: it shares this one's
// memory, and this thread waits until it has ended. A kill of the program
// between the two steps would leave the file under its temporary name for
// ever; the helper is not killed with the program and goes on to the end.
// Signals are held meanwhile, so that no handler of the program runs in the
// helper. Where no process can be made, the steps are taken here.
Named LinkAndRename(int fd, int folder, const std::string& temporary, const std::string& target)
{
    const std::string fileName = ProcessFileName(fd);
    sigset_t all;
    sigset_t before;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t helper = ::vfork();
    if (helper == 0)
        ::_exit(static_cast<int>(LinkAndRenameNow(fileName, folder, temporary, target)));
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (helper < 0)
        return LinkAndRenameNow(fileName, folder, temporary, target);
    int status = 0;
    pid_t waited = 0;
    while ((waited = ::waitpid(helper, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited == helper)
        return WIFEXITED(status) && WEXITSTATUS(status) <= static_cast<int>(Named::kFailed)
                   ? static_cast<Named>(WEXITSTATUS(status))
                   : Named::kFailed;
    // The helper's status is lost where the program ignores SIGCHLD: the
    // target's name tells instead, holding this file once the helper is done.
    struct stat file {};
    struct stat named {};
    const bool done = ::fstat(fd, &file) == 0 && ::fstatat(folder, target.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                      named.st_dev == file.st_dev && named.st_ino == file.st_ino;
    return done ? Named::kDone : Named::kFailed;
}

}  // namespace

void AllowUnnamedFiles(bool allowed) { unnamedFilesAllowed = allowed; }

NewFileBeside::NewFileBeside(const SaveTarget& target) : target_(target)
{
    // A new name gets the mode any new file gets: the system takes the user's
    // file creation mask from it. A replaced file's mode is given once the
    // owner is.
    const mode_t mode = target.exists ? 0600 : 0666;
    // An unnamed file can be named only through /proc.
    if (unnamedFilesAllowed && ::access("/proc/self/fd", X_OK) == 0) {
        const int fd = ::openat(target.folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        // An older system takes O_TMPFILE for opening the folder itself.
        const bool noUnnamedFiles = fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR);
        file_ = FileDescriptor(fd);
        if (!noUnnamedFiles)
            return;  // made, or refused for a reason a named file would share
    }
    for (int attempt = 0; attempt < 4 && file_.Get() < 0; ++attempt) {
        const std::optional<std::string> name = UnguessableName();
        if (!name)
            return;
        file_ = FileDescriptor(::openat(target.folder.Get(), name->c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file_.Get() >= 0)
            name_ = *name;
        else if (errno != EEXIST)
            return;
    }
}

NewFileBeside::~NewFileBeside()
{
    if (!name_.empty())
        ::unlinkat(target_.folder.Get(), name_.c_str(), 0);
}

bool NewFileBeside::TakeThePlace()
{
    if (name_.empty()) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            const std::optional<std::string> name = UnguessableName();
            if (!name)
                return false;
            const Named named = LinkAndRename(file_.Get(), target_.folder.Get(), *name, target_.name);
            if (named != Named::kNameTaken)
                return named == Named::kDone;
        }
        return false;
    }
    if (!file_.Close())  // some file systems report a lost write only here
        return false;
    if (::renameat(target_.folder.Get(), name_.c_str(), target_.folder.Get(), target_.name.c_str()) != 0)
        return false;
    name_.clear();
    return true;
}
