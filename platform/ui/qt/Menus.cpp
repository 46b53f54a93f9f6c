#include "platform/ui/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include "platform/ui/ExceptionBoundary.h"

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
        item->Action()->setText(text);
    }
}

}  // namespace

TMenuItem::TMenuItem(std::string caption, QAction* action, QMenu* menu)
    : caption_(std::move(caption)), action_(action), menu_(menu)
{
    QObject::connect(action_, &QAction::triggered, [this] { FireCommand(OnClick); });
}

TMenuItem::~TMenuItem() = default;

TMenuItem* TMenuItem::Add(const std::string& caption)
{
    auto* action = menu_->addAction(QString());
    items_.push_back(std::unique_ptr<TMenuItem>(new TMenuItem(caption, action, nullptr)));
    AssignAccessKeys(items_);
    return items_.back().get();
}

TMainMenu::TMainMenu() : bar_(new QMenuBar) {}

TMainMenu::~TMainMenu() = default;

TMenuItem* TMainMenu::Add(const std::string& caption)
{
    auto* menu = bar_->addMenu(QString());
    items_.push_back(std::unique_ptr<TMenuItem>(new TMenuItem(caption, menu->menuAction(), menu)));
    AssignAccessKeys(items_);
    return items_.back().get();
}
