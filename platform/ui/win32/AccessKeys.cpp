/*
 * Menu captions get their access keys in two passes: keys already marked are collected first, so
 * an unmarked caption cannot take one that a later caption marks.
 */
#include "platform/ui/win32/AccessKeys.h"

#include <set>
#include <windows.h>

namespace {

// Windows's own lower case for one character, as it compares access keys.
wchar_t Lower(wchar_t character)
{
    // CharLowerW takes a single character in place of a pointer when the high bits are zero, and
    // returns it likewise.
    return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(::CharLowerW(reinterpret_cast<LPWSTR>(character))));
}

}  // namespace

wchar_t MarkedKey(std::wstring_view caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] != L'&') return Lower(caption[i + 1]);
        // Steps over both halves of "&&", so "A&&&B" gives b.
        ++i;
    }
    return 0;
}

std::vector<std::wstring> WithAccessKeys(const std::vector<std::wstring>& captions)
{
    std::set<wchar_t> used;
    for (const std::wstring& caption : captions)
        if (const wchar_t key = MarkedKey(caption)) used.insert(key);
    std::vector<std::wstring> assigned;
    for (std::wstring caption : captions) {
        if (!MarkedKey(caption)) {
            for (std::size_t i = 0; i < caption.size(); ++i) {
                const wchar_t key = Lower(caption[i]);
                // A failed insert means the key is taken: after "&File", "Format" becomes
                // "F&ormat"; with none free, the caption stays unmarked.
                if (::IsCharAlphaNumericW(caption[i]) && used.insert(key).second) {
                    caption.insert(i, 1, L'&');
                    break;
                }
            }
        }
        assigned.push_back(std::move(caption));
    }
    return assigned;
}
