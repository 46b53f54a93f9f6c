// The title in the page: the program's name, cut and lowered as the browser's
// own string functions do it.
#include "platform/ui/ApplicationTitle.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/ui/web/Dom.h"

EM_JS(char*, js_title_from, (const char* path), {
    let name = UTF8ToString(path).split('/').pop();
    const dot = name.indexOf('.');
    if (dot >= 0) name = name.substring(0, dot);
    return allocateUTF8(name.substring(0, 1) + name.substring(1).toLowerCase());
});

std::string TitleFromExecutable(const std::string& path)
{
    char* made = js_title_from(path.c_str());
    std::string title(made);
    std::free(made);
    return title;
}

// The page has no executable: the program's name stands for it.
std::string ApplicationTitle() { return TitleFromExecutable(dom::ProgramName()); }
