// The main menu: a bar of drop-down items, each holding command items. An "&"
// in a caption marks its access key ("&&" is a plain "&"); on each level,
// every item without one takes the first letter or digit of its caption that
// no other item on that level has taken.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Types.h"

// The back end's side of a menu item and of the menu bar. Each back end
// defines them; the interface only names them.
class TMenuItemPeer;
class TMainMenuPeer;

class TMenuItem {
public:
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;
    ~TMenuItem();

    const std::string& Caption() const { return caption_; }
    // Adds a command item to this drop-down item.
    TMenuItem* Add(const std::string& caption);

    // Raised when the item is chosen.
    TNotifyEvent OnClick;

    // The back end's side of the item; only the back end looks inside.
    TMenuItemPeer& Peer() const { return *peer_; }

private:
    friend class TMainMenu;
    TMenuItem(std::string caption, std::unique_ptr<TMenuItemPeer> peer);

    std::string caption_;
    std::unique_ptr<TMenuItemPeer> peer_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TMainMenu {
public:
    TMainMenu();
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;
    ~TMainMenu();

    TMenuItem* Add(const std::string& caption);

    // The back end's side of the bar; only the back end looks inside.
    TMainMenuPeer& Peer() const { return *peer_; }

private:
    std::unique_ptr<TMainMenuPeer> peer_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};
