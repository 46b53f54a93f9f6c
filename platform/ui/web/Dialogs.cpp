// Message boxes as modal dialogs of the page, the browser's file picker for
// opening, and the program's own save dialog, whose file goes to the browser
// as a download once the command has written it.
#include "platform/ui/Dialogs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/ui/ApplicationTitle.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/web/WebPeers.h"

namespace {

// Where the program's files are while it works on them: the file picked is
// put here to be opened, a file saved is written here and handed over. The
// program works in this folder, so a name alone reaches it.
const std::string& FilesFolder()
{
    static const std::string folder = [] {
        const std::string name = "/files";
        ::mkdir(name.c_str(), 0700);
        if (::chdir(name.c_str()) != 0) return std::string(".");
        return name;
    }();
    return folder;
}

// The extensions a filter's first entry lets through, as an <input
// type=file> takes them: "*.BMP" gives ".bmp".
std::string AcceptedExtensions(const std::string& filter)
{
    const std::vector<TFilterEntry> entries = FilterEntries(filter);
    std::string accept;
    if (entries.empty()) return accept;
    for (std::string pattern : entries.front().Patterns) {
        if (!pattern.starts_with("*.") || pattern.size() <= 2) continue;
        for (char& c : pattern) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        accept += (accept.empty() ? "" : ",") + pattern.substr(1);
    }
    return accept;
}

}  // namespace

void ShowBox(const std::string& text, TBoxIcon icon)
{
    const TNormalCursor normal;
    dom::MessageBox(ApplicationTitle(), text, icon == TBoxIcon::Error);
}

bool TFileDialog::Execute()
{
    const std::string& folder = FilesFolder();
    const TNormalCursor normal;
    // The dialog belongs to its owner's window, which comes to the front.
    dom::BringToFront(ElementOf(*owner_));
    std::string name;
    if (!save_) {
        if (!dom::OpenDialog(AcceptedExtensions(filter_), folder, name)) return false;
        // The program has read it by the time the command ends.
        dom::AfterEvent([path = folder + "/" + name] { ::unlink(path.c_str()); });
        fileName_ = name;
        return true;
    }
    name = fileName_;
    if (!dom::SaveDialog("Save As", name)) return false;
    // A download has no folder: the name is what follows the last slash.
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (name.empty() || name == "." || name == "..") name = "." + defaultExt_;
    if (!defaultExt_.empty() && name.find('.') == std::string::npos) name += "." + defaultExt_;
    fileName_ = name;
    // What the command writes under the name goes to the browser once it has
    // ended; a save that failed has left nothing there.
    const std::string path = folder + "/" + name;
    ::unlink(path.c_str());
    dom::AfterEvent([path, name] {
        struct stat written {};
        if (::stat(path.c_str(), &written) != 0 || !S_ISREG(written.st_mode)) return;
        dom::Download(path, name);
        ::unlink(path.c_str());
    });
    return true;
}
