// The menus on Qt: the bar is a QMenuBar, each drop-down item a QMenu and
// every item an action, chosen through its triggered signal.
#include "platform/ui/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/qt/QtPeers.h"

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
