// The main menu as the form's menu bar: a title for each drop-down item, and
// its command items in a drop-down list under it.
#include "platform/ui/Menus.h"

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/web/WebPeers.h"

// Builds the menu bar from the top down: the main menu makes the bar, NewDropDown adds a title to
// it, and NewCommand adds an item under the title it is called on. Each item owns a peer holding
// its element number, and destroying the peer removes the element and its click handler.
class TMenuItemPeer {
public:
    explicit TMenuItemPeer(int element) : element_(element) {}
    ~TMenuItemPeer() { dom::Forget(element_); }
    int Element() const { return element_; }

private:
    int element_;
};

class TMainMenuPeer {
public:
    TMainMenuPeer() : element_(dom::MakeMenuBar()) {}
    int Element() const { return element_; }

private:
    int element_;
};

int ElementOf(const TMainMenu& menu) { return menu.Peer().Element(); }

TMenuItem::TMenuItem(std::string caption, std::unique_ptr<TMenuItemPeer> peer)
    : caption_(std::move(caption)), peer_(std::move(peer))
{
    // OnClick is read at the time of the click, so it can be set after construction. The handler
    // keeps this item's address, so the item must stay where it was made.
    dom::Listen(peer_->Element(), [this](dom::Event event, int) {
        if (event == dom::Event::Click) FireCommand(OnClick);
    });
}

TMenuItem::~TMenuItem() = default;

std::unique_ptr<TMenuItem> TMenuItem::NewCommand(const std::string& caption) const
{
    auto peer = std::make_unique<TMenuItemPeer>(dom::MakeMenuItem(peer_->Element()));
    return std::unique_ptr<TMenuItem>(new TMenuItem(caption, std::move(peer)));
}

void TMenuItem::ShowCaption(const std::string& shown) const { dom::SetMenuCaption(peer_->Element(), shown); }

TMainMenu::TMainMenu() : peer_(std::make_unique<TMainMenuPeer>()) {}

TMainMenu::~TMainMenu() = default;

std::unique_ptr<TMenuItem> TMainMenu::NewDropDown(const std::string& caption) const
{
    auto peer = std::make_unique<TMenuItemPeer>(dom::MakeMenuTitle(peer_->Element()));
    return std::unique_ptr<TMenuItem>(new TMenuItem(caption, std::move(peer)));
}
