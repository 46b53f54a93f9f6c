// The main menu: a bar of drop-down items, each holding command items. An "&"
// in a caption marks its access key ("&&" is a plain "&"); on each level,
// every item without one takes the first letter or digit of its caption that
// no other item on that level has taken.
//
// Shared, in platform/ui/Menus.cpp: the items each level holds and the access
// keys they share out. Each back end supplies the rest, marked below: the
// peers, which show the items in the toolkit's menus, and the choosing.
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
    ~TMenuItem();  // back end

    const std::string& Caption() const { return caption_; }
    // Adds a command item to this drop-down item.
    TMenuItem* Add(const std::string& caption);

    // Raised when the item is chosen.
    TNotifyEvent OnClick;

    // The back end's side of the item; only the back end looks inside.
    TMenuItemPeer& Peer() const { return *peer_; }

private:
    friend class TMainMenu;
    // Back end: ties the item to its peer, through which it is chosen.
    TMenuItem(std::string caption, std::unique_ptr<TMenuItemPeer> peer);
    // Back end: a new command item, at the end of this drop-down item's menu,
    // showing no caption yet.
    std::unique_ptr<TMenuItem> NewCommand(const std::string& caption) const;
    // Back end: shows the caption, its access key marked with "&".
    void ShowCaption(const std::string& shown) const;

    // Adds an item to the end of `level` and shows every caption of the level
    // with its access key: a new item may give the others theirs only now.
    static TMenuItem* AddTo(std::vector<std::unique_ptr<TMenuItem>>& level, std::unique_ptr<TMenuItem> item);

    std::string caption_;
    std::unique_ptr<TMenuItemPeer> peer_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TMainMenu {
public:
    TMainMenu();   // back end
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;
    ~TMainMenu();  // back end

    TMenuItem* Add(const std::string& caption);

    // The back end's side of the bar; only the back end looks inside.
    TMainMenuPeer& Peer() const { return *peer_; }

private:
    // Back end: a new drop-down item at the end of the bar, showing no
    // caption yet.
    std::unique_ptr<TMenuItem> NewDropDown(const std::string& caption) const;

    std::unique_ptr<TMainMenuPeer> peer_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};
