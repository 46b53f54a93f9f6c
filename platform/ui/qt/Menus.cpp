#include "platform/ui/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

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

namespace {

// The character an "&" marks in a caption, or a null character.
QChar MarkedKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] != u'&') return caption[i + 1].toLower();
        ++i;
    }
    return {};
}

// Gives every item of one menu level its access key: the marked ones keep
// theirs, the others take their first letter or digit still free.
void AssignAccessKeys(const std::vector<std::unique_ptr<TMenuItem>>& level)
{
    QSet<QChar> used;
    for (const auto& item : level) {
        const QChar key = MarkedKey(QString::fromStdString(item->Caption()));
        if (!key.isNull()) used.insert(key);
    }
    for (const auto& item : level) {
        QString text = QString::fromStdString(item->Caption());
        if (MarkedKey(text).isNull()) {
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar key = text[i].toLower();
                if (text[i].isLetterOrNumber() && !used.contains(key)) {
                    used.insert(key);
                    text.insert(i, u'&');
                    break;
                }
            }
        }
        ActionOf(*item)->setText(text);
    }
}

}  // namespace

TMenuItem::TMenuItem(std::string caption, std::unique_ptr<TMenuItemPeer> peer)
    : caption_(std::move(caption)), peer_(std::move(peer))
{
    QObject::connect(peer_->Action(), &QAction::triggered, [this] { FireCommand(OnClick); });
}

TMenuItem::~TMenuItem() = default;

TMenuItem* TMenuItem::Add(const std::string& caption)
{
    auto* action = peer_->Menu()->addAction(QString());
    auto peer = std::make_unique<TMenuItemPeer>(action, nullptr);
    items_.push_back(std::unique_ptr<TMenuItem>(new TMenuItem(caption, std::move(peer))));
    AssignAccessKeys(items_);
    return items_.back().get();
}

TMainMenu::TMainMenu() : peer_(std::make_unique<TMainMenuPeer>()) {}

TMainMenu::~TMainMenu() = default;

TMenuItem* TMainMenu::Add(const std::string& caption)
{
    auto* menu = peer_->Bar()->addMenu(QString());
    auto peer = std::make_unique<TMenuItemPeer>(menu->menuAction(), menu);
    items_.push_back(std::unique_ptr<TMenuItem>(new TMenuItem(caption, std::move(peer))));
    AssignAccessKeys(items_);
    return items_.back().get();
}
