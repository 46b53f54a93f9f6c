/*
 * Splits the filter at each bar, then joins the parts in pairs, each ended by a null.
 */
#include "platform/ui/win32/FileFilter.h"

#include <vector>

#include "platform/ui/win32/Text.h"

std::wstring DialogFilter(const std::string& filter)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (std::size_t bar; (bar = filter.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(Utf16(filter.substr(start, bar - start)));
    parts.push_back(Utf16(filter.substr(start)));

    std::wstring pairs;
    // A last part without a partner is dropped: "A|*.a|B" gives A, null, *.a, null, null.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        pairs += parts[i] + L'\0';
        pairs += parts[i + 1] + L'\0';
    }
    if (!pairs.empty()) pairs += L'\0';
    return pairs;
}
