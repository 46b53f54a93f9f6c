// What the menus do the same on every back end: the items each level holds,
// and the access keys those items share out.
#include "platform/ui/Menus.h"

#include "platform/ui/AccessKeys.h"

TMenuItem* TMenuItem::AddTo(std::vector<std::unique_ptr<TMenuItem>>& level, std::unique_ptr<TMenuItem> item)
{
    level.push_back(std::move(item));
    std::vector<std::string> captions;
    for (const auto& each : level) captions.push_back(each->Caption());
    const std::vector<std::string> shown = WithAccessKeys(captions);
    for (std::size_t i = 0; i < level.size(); ++i) level[i]->ShowCaption(shown[i]);
    return level.back().get();
}

TMenuItem* TMenuItem::Add(const std::string& caption) { return AddTo(items_, NewCommand(caption)); }

TMenuItem* TMainMenu::Add(const std::string& caption) { return TMenuItem::AddTo(items_, NewDropDown(caption)); }
