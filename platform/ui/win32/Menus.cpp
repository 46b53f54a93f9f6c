// The menu bar and its drop-down menus, made of Windows's own menus. A command
// item is chosen through the WM_COMMAND its form's window gets.
#include "platform/ui/Menus.h"

#include <map>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/win32/Menus.h"
#include "platform/ui/win32/Text.h"
#include "platform/ui/win32/Win32Peers.h"

namespace {

// Identifiers start above those of the dialog buttons (IDOK, IDCANCEL...).
UINT NextCommandId()
{
    static UINT next = 1000;
    return next++;
}

// Holds plain pointers and owns nothing: a command item enters itself when constructed and takes
// itself out when destroyed, so an entry lasts no longer than its item.
std::map<UINT, TMenuItem*>& CommandItems()
{
    static std::map<UINT, TMenuItem*> items;
    return items;
}

}  // namespace

bool FireMenuCommand(UINT id)
{
    const auto found = CommandItems().find(id);
    if (found == CommandItems().end()) return false;
    FireCommand(found->second->OnClick);
    return true;
}

TMenuItem::TMenuItem(std::string caption, std::unique_ptr<TMenuItemPeer> peer)
    : caption_(std::move(caption)), peer_(std::move(peer))
{
    // A drop-down item has identifier 0 and stays out of the map.
    if (peer_->Id()) CommandItems()[peer_->Id()] = this;
}

// For a drop-down this erases key 0, which is never entered, so nothing happens.
TMenuItem::~TMenuItem() { CommandItems().erase(peer_->Id()); }

std::unique_ptr<TMenuItem> TMenuItem::NewCommand(const std::string& caption) const
{
    const UINT id = NextCommandId();
    // Counted before the append, because the count is then the zero-based place the new entry
    // gets: with two entries there, 2.
    const auto place = static_cast<UINT>(::GetMenuItemCount(peer_->DropDown()));
    ::AppendMenuW(peer_->DropDown(), MF_STRING, id, L"");
    auto peer = std::make_unique<TMenuItemPeer>(peer_->DropDown(), place, id, nullptr);
    return std::unique_ptr<TMenuItem>(new TMenuItem(caption, std::move(peer)));
}

// Finds the entry by place (the TRUE below), not by identifier, so one path serves command items
// and drop-downs alike. The place stays right only while no entry before it is inserted or
// removed.
void TMenuItem::ShowCaption(const std::string& shown) const
{
    std::wstring text = Utf16(shown);
    MENUITEMINFOW information{};
    information.cbSize = sizeof information;
    information.fMask = MIIM_STRING;
    information.dwTypeData = text.data();
    ::SetMenuItemInfoW(peer_->Holder(), peer_->Place(), TRUE, &information);
}

TMainMenu::TMainMenu() : peer_(std::make_unique<TMainMenuPeer>()) {}

TMainMenu::~TMainMenu() = default;

std::unique_ptr<TMenuItem> TMainMenu::NewDropDown(const std::string& caption) const
{
    // Once appended, the drop-down menu is destroyed along with the bar that holds it.
    HMENU dropDown = ::CreatePopupMenu();
    const auto place = static_cast<UINT>(::GetMenuItemCount(peer_->Bar()));
    ::AppendMenuW(peer_->Bar(), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(dropDown), L"");
    auto peer = std::make_unique<TMenuItemPeer>(peer_->Bar(), place, 0, dropDown);
    return std::unique_ptr<TMenuItem>(new TMenuItem(caption, std::move(peer)));
}
