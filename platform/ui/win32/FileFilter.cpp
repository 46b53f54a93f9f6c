// A file dialog's filter in the form the common dialogs take it.
#include "platform/ui/win32/FileFilter.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/win32/Text.h"

std::wstring DialogFilter(const std::string& filter)
{
    std::wstring pairs;
    for (const TFilterEntry& entry : FilterEntries(filter)) {
        std::string patterns;
        for (const std::string& pattern : entry.Patterns) patterns += (patterns.empty() ? "" : ";") + pattern;
        pairs += Utf16(entry.Description) + L'\0';
        pairs += Utf16(patterns) + L'\0';
    }
    if (!pairs.empty()) pairs += L'\0';
    return pairs;
}
