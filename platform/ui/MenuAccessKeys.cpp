// Gives every item of a menu level its access key (MenuAccessKeys.h).
#include "platform/ui/MenuAccessKeys.h"

#include <set>

namespace {

// Letters and digits of ASCII only: a key is typed on any keyboard layout.
bool LetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where the marked key stands in the caption, or npos.
std::string::size_type MarkedKey(const std::string& caption)
{
    for (std::string::size_type i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return i + 1;
        ++i;
    }
    return std::string::npos;
}

}  // namespace

std::vector<std::string> MarkAccessKeys(const std::vector<std::string>& captions)
{
    std::set<char> used;
    for (const std::string& caption : captions)
        if (const auto at = MarkedKey(caption); at != std::string::npos) used.insert(Lower(caption[at]));
    std::vector<std::string> marked;
    for (const std::string& caption : captions) {
        std::string text = caption;
        if (MarkedKey(text) == std::string::npos) {
            for (std::string::size_type i = 0; i < text.size(); ++i) {
                if (text[i] == '&') {
                    ++i;  // "&&" is a plain "&"
                    continue;
                }
                if (LetterOrDigit(text[i]) && used.insert(Lower(text[i])).second) {
                    text.insert(i, 1, '&');
                    break;
                }
            }
        }
        marked.push_back(std::move(text));
    }
    return marked;
}
