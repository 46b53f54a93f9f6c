// The title taken from the executable's name, the same on every back end but
// for what separates folders, which is the system's.
#include "platform/ui/ApplicationTitle.h"

#include <string_view>

#include "platform/ui/Characters.h"

namespace {

#ifdef _WIN32
constexpr std::string_view FolderSeparators = "\\/";
#else
constexpr std::string_view FolderSeparators = "/";
#endif

}  // namespace

std::string TitleFromExecutable(const std::string& path)
{
    std::string_view name = path;
    if (const std::size_t slash = name.find_last_of(FolderSeparators); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    name = name.substr(0, name.find('.'));
    std::u32string title = CodePoints(name);
    for (std::size_t i = 1; i < title.size(); ++i) title[i] = LowerCase(title[i]);
    return ToUtf8(title);
}

std::string ApplicationTitle() { return TitleFromExecutable(ExecutablePath()); }
