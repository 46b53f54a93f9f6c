// What the boxes and file dialogs decide the same on every back end: the error
// box's full stop and the entries of a filter.
#include "platform/ui/Dialogs.h"

void ShowMessage(const std::string& text) { ShowBox(text, TBoxIcon::None); }

// A last character above "." in UTF-8 is a letter, a digit, a closing bracket
// or any character beyond ASCII, whose last byte is above it too.
void ShowErrorBox(const std::string& message)
{
    std::string text = message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    ShowBox(text, TBoxIcon::Error);
}

std::vector<TFilterEntry> FilterEntries(const std::string& filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t bar; (bar = filter.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(filter.substr(start, bar - start));
    parts.push_back(filter.substr(start));

    std::vector<TFilterEntry> entries;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        TFilterEntry entry{parts[i], {}};
        const std::string& patterns = parts[i + 1];
        std::size_t from = 0;
        for (std::size_t end; from <= patterns.size(); from = end + 1) {
            end = patterns.find(';', from);
            if (end == std::string::npos) end = patterns.size();
            if (end > from) entry.Patterns.push_back(patterns.substr(from, end - from));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

TFileDialog::TFileDialog(const TForm& owner, bool save) : owner_(&owner), save_(save) {}
