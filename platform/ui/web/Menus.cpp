// The main menu as the form's menu bar: a title for each drop-down item, and
// its command items in a drop-down list under it.
#include "platform/ui/Menus.h"

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/MenuAccessKeys.h"
#include "platform/ui/web/WebPeers.h"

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

namespace {

// Shows every item of one level with its access key, which a new item may
// take from none but may leave the others' as they were.
void ShowCaptions(const std::vector<std::unique_ptr<TMenuItem>>& level)
{
    std::vector<std::string> captions;
    for (const auto& item : level) captions.push_back(item->Caption());
    const std::vector<std::string> marked = MarkAccessKeys(captions);
    for (std::size_t i = 0; i < level.size(); ++i) dom::SetMenuCaption(level[i]->Peer().Element(), marked[i]);
}

}  // namespace

TMenuItem::TMenuItem(std::string caption, std::unique_ptr<TMenuItemPeer> peer)
    : caption_(std::move(caption)), peer_(std::move(peer))
{
    dom::Listen(peer_->Element(), [this](dom::Event event, int) {
        if (event == dom::Event::Click) FireCommand(OnClick);
    });
}

TMenuItem::~TMenuItem() = default;

TMenuItem* TMenuItem::Add(const std::string& caption)
{
    auto peer = std::make_unique<TMenuItemPeer>(dom::MakeMenuItem(peer_->Element()));
    items_.push_back(std::unique_ptr<TMenuItem>(new TMenuItem(caption, std::move(peer))));
    ShowCaptions(items_);
    return items_.back().get();
}

TMainMenu::TMainMenu() : peer_(std::make_unique<TMainMenuPeer>()) {}

TMainMenu::~TMainMenu() = default;

TMenuItem* TMainMenu::Add(const std::string& caption)
{
    auto peer = std::make_unique<TMenuItemPeer>(dom::MakeMenuTitle(peer_->Element()));
    items_.push_back(std::unique_ptr<TMenuItem>(new TMenuItem(caption, std::move(peer))));
    ShowCaptions(items_);
    return items_.back().get();
}
