// How the items of a menu level share out their access keys: the same on
// every system, only the letters and their lower case are the system's.
#include "platform/ui/AccessKeys.h"

#include <set>

#include "platform/ui/Characters.h"

namespace {

char32_t MarkedKeyOf(const std::u32string& caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != U'&') continue;
        if (caption[i + 1] != U'&') return LowerCase(caption[i + 1]);
        ++i;
    }
    return 0;
}

}  // namespace

char32_t MarkedKey(std::string_view caption) { return MarkedKeyOf(CodePoints(caption)); }

std::vector<std::string> WithAccessKeys(const std::vector<std::string>& captions)
{
    std::vector<std::u32string> level;
    for (const std::string& caption : captions) level.push_back(CodePoints(caption));
    std::set<char32_t> used;
    for (const std::u32string& caption : level)
        if (const char32_t key = MarkedKeyOf(caption)) used.insert(key);
    std::vector<std::string> assigned;
    for (std::size_t item = 0; item < level.size(); ++item) {
        std::u32string& caption = level[item];
        if (MarkedKeyOf(caption)) {
            assigned.push_back(captions[item]);
            continue;
        }
        for (std::size_t i = 0; i < caption.size(); ++i) {
            if (IsLetterOrDigit(caption[i]) && used.insert(LowerCase(caption[i])).second) {
                caption.insert(i, 1, U'&');
                break;
            }
        }
        assigned.push_back(ToUtf8(caption));
    }
    return assigned;
}
