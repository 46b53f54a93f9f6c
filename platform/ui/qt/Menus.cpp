// The menus on Qt: the bar is a QMenuBar, each drop-down item a QMenu and
// every item an action, chosen through its triggered signal.
#include "platform/ui/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/qt/QtPeers.h"

// A menu item is shown and chosen through an action; a drop-down item also
// has the menu its command items are added to.
class TMenuItemPeer {
public:
    TMenuItemPeer(QAction* action, QMenu* menu) : action_(action), menu_(menu) {}
    QAction* Action() const { return action_; }
    QMenu* Menu() const { return menu_; }

private:
    QAction* action_;
    QMenu* menu_;
};

class TMainMenuPeer {
public:
    TMainMenuPeer() : bar_(new QMenuBar) {}
    QMenuBar* Bar() const { return bar_; }

private:
    QMenuBar* bar_;  // owned by the form's window once the form takes the menu
};

QAction* ActionOf(const TMenuItem& item) { return item.Peer().Action(); }

QMenuBar* WidgetOf(const TMainMenu& menu) { return menu.Peer().Bar(); }

TMenuItem::TMenuItem(std::string caption, std::unique_ptr<TMenuItemPeer> peer)
    : caption_(std::move(caption)), peer_(std::move(peer))
{
    QObject::connect(peer_->Action(), &QAction::triggered, [this] { FireCommand(OnClick); });
}

TMenuItem::~TMenuItem() = default;

std::unique_ptr<TMenuItem> TMenuItem::NewCommand(const std::string& caption) const
{
    auto* action = peer_->Menu()->addAction(QString());
    return std::unique_ptr<TMenuItem>(new TMenuItem(caption, std::make_unique<TMenuItemPeer>(action, nullptr)));
}

void TMenuItem::ShowCaption(const std::string& shown) const { peer_->Action()->setText(QString::fromStdString(shown)); }

TMainMenu::TMainMenu() : peer_(std::make_unique<TMainMenuPeer>()) {}

TMainMenu::~TMainMenu() = default;

std::unique_ptr<TMenuItem> TMainMenu::NewDropDown(const std::string& caption) const
{
    auto* menu = peer_->Bar()->addMenu(QString());
    return std::unique_ptr<TMenuItem>(new TMenuItem(caption, std::make_unique<TMenuItemPeer>(menu->menuAction(), menu)));
}
