// The main menu: a bar of drop-down items, each holding command items. An "&"
// in a caption marks its access key ("&&" is a plain "&"); on each level,
// every item without one takes the first letter or digit of its caption that
// no other item on that level has taken.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Types.h"

class QAction;
class QMenu;
class QMenuBar;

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

    // The action the item is shown and chosen through.
    QAction* Action() const { return action_; }

private:
    friend class TMainMenu;
    TMenuItem(std::string caption, QAction* action, QMenu* menu);

    std::string caption_;
    QAction* action_;
    QMenu* menu_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TMainMenu {
public:
    TMainMenu();
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;
    ~TMainMenu();

    TMenuItem* Add(const std::string& caption);

    QMenuBar* Widget() const { return bar_; }

private:
    QMenuBar* bar_;  // owned by the form's window once the form takes the menu
    std::vector<std::unique_ptr<TMenuItem>> items_;
};
