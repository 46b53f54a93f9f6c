// Finding where a save goes, name by name from the current folder or the
// root, with links followed as the system would and no further.
#include "platform/graphics/posix/SaveTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// As many links as the system itself follows in one name before it gives up.
constexpr int kMaxLinksFollowed = 40;

// Puts the names of `path` in front of those still to be followed. `pending`
// holds them last first, so the next one is at the back. Empty names and "."
// are left out, except that a path ending in "/" or "/." ends in ".": it names
// a folder, which is never a file to save.
void PutInFront(std::vector<std::string>& pending, const std::string& path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string name = path.substr(start, end - start);
        if (!name.empty() && name != ".")
            names.push_back(std::move(name));
        else if (end == path.size())
            names.push_back(".");
        start = end + 1;
    }
    pending.insert(pending.end(), names.rbegin(), names.rend());
}

FileDescriptor OpenFolder(const char* path) { return FileDescriptor(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC)); }

// The rule Linux applies with fs.protected_symlinks set to 1.
bool MayFollow(const struct stat& folder, const struct stat& link)
{
    const bool sharedSticky = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !sharedSticky || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// What the link open as `link` holds; nothing when it cannot be read.
std::optional<std::string> TargetOf(const FileDescriptor& link)
{
    char target[4096];
    const ssize_t length = ::readlinkat(link.Get(), "", target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof target)
        return std::nullopt;
    return std::string(target, static_cast<std::size_t>(length));
}

}  // namespace

std::optional<SaveTarget> FindSaveTarget(const std::string& fileName)
{
    if (fileName.empty())
        return std::nullopt;
    std::vector<std::string> pending;
    PutInFront(pending, fileName);
    FileDescriptor folder = OpenFolder(fileName.front() == '/' ? "/" : ".");
    int linksFollowed = 0;
    while (folder.Get() >= 0 && !pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        const bool last = pending.empty();
        // Opened as a name only: a link is not followed, and a FIFO or a
        // device is not opened, so nothing can block or react.
        FileDescriptor entry(::openat(folder.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        struct stat folderStatus {};
        if (entry.Get() < 0) {
            if (!last || errno != ENOENT || ::fstat(folder.Get(), &folderStatus) != 0)
                return std::nullopt;
            return SaveTarget{std::move(folder), folderStatus, name, false, {}, FileDescriptor(-1)};
        }
        if (::fstat(entry.Get(), &status) != 0 || ::fstat(folder.Get(), &folderStatus) != 0)
            return std::nullopt;
        if (S_ISLNK(status.st_mode)) {
            if (++linksFollowed > kMaxLinksFollowed || !MayFollow(folderStatus, status))
                return std::nullopt;
            const std::optional<std::string> target = TargetOf(entry);
            if (!target)
                return std::nullopt;
            if (target->front() == '/')
                folder = OpenFolder("/");
            PutInFront(pending, *target);
            continue;
        }
        if (last)
            return SaveTarget{std::move(folder), folderStatus, name, true, status, std::move(entry)};
        if (!S_ISDIR(status.st_mode))
            return std::nullopt;
        folder = std::move(entry);
    }
    return std::nullopt;
}

FileDescriptor OpenTargetFile(const SaveTarget& target, int access)
{
    const std::string viaProc = "/proc/self/fd/" + std::to_string(target.file.Get());
    FileDescriptor file(::open(viaProc.c_str(), access | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0 && errno == ENOENT)
        file = FileDescriptor(::openat(target.folder.Get(), target.name.c_str(),
                                       access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_dev != target.status.st_dev || opened.st_ino != target.status.st_ino)
        return FileDescriptor(-1);
    return file;
}
