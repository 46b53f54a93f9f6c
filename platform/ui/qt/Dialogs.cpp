// The boxes and file dialogs on Qt: QMessageBox and Qt's own QFileDialog,
// each run modally over the program's windows that stay on top.
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "platform/ui/ApplicationTitle.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/qt/QtPeers.h"
#include "platform/ui/qt/WindowPlacement.h"

namespace {

// Qt shows each filter as "description (patterns)" and matches the patterns in
// the parentheses; its own dialog matches them without regard to case.
QStringList ToNameFilters(const std::string& filter)
{
    QStringList filters;
    for (const TFilterEntry& entry : FilterEntries(filter)) {
        QStringList patterns;
        for (const std::string& pattern : entry.Patterns) patterns << QString::fromStdString(pattern);
        const QString description = QString::fromStdString(entry.Description);
        const QString suffix = " (" + patterns.join(u' ') + ")";
        filters << (description.endsWith(suffix.mid(1), Qt::CaseInsensitive) ? description : description + suffix);
    }
    return filters;
}

// For as long as it lives, the program's visible windows that stay on top
// (fsStayOnTop) do not: the window manager then stacks a modal window, which
// is newer and has the focus, above them, instead of under them where it
// could not be seen or reached. Only their native windows change, which keeps
// them shown where they are; QWidget::setWindowFlags would hide them.
class StayOnTopSuspended {
public:
    StayOnTopSuspended()
    {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible() || !(window->flags() & Qt::WindowStaysOnTopHint)) continue;
            window->setFlags(window->flags() & ~Qt::WindowStaysOnTopHint);
            suspended_.emplace_back(window);
        }
    }
    StayOnTopSuspended(const StayOnTopSuspended&) = delete;
    StayOnTopSuspended& operator=(const StayOnTopSuspended&) = delete;
    ~StayOnTopSuspended()
    {
        for (const QPointer<QWindow>& window : suspended_)
            if (window) window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
    }

private:
    std::vector<QPointer<QWindow>> suspended_;
};

// The window the last modal window was shown over.
QPointer<QWidget> lastOwner;

// Every modal window the layer opens, box or dialog, runs here, above the
// program's stay-on-top windows and with the normal cursor while it waits for
// the user.
int RunModal(QDialog& window)
{
    if (window.parentWidget()) lastOwner = window.parentWidget()->window();
    const StayOnTopSuspended suspended;
    const TNormalCursor normal;
    return window.exec();
}

// A box belongs to the active window, which it is centred on. For a moment
// after a file dialog or another box closes no window is active, until the
// window manager gives the focus back: the box then belongs to the window the
// one that closed was shown over.
QWidget* BoxOwner()
{
    if (QWidget* active = QApplication::activeWindow()) return active;
    return lastOwner && lastOwner->isVisible() ? lastOwner.data() : nullptr;
}

// Qt's box centres itself on its owner's client area by a guess at the frame
// it will get; this one centres its frame on the owner's. A message box takes
// its final size only as it is shown.
class CentredBox : public QMessageBox {
public:
    CentredBox(Icon icon, const QString& text, QWidget* owner)
        : QMessageBox(icon, QString::fromStdString(ApplicationTitle()), text, QMessageBox::Ok, owner)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (parentWidget()) PlaceFrameCentredOn(*this, *parentWidget()->window());
    }
};

}  // namespace

void ShowBox(const std::string& text, TBoxIcon icon)
{
    CentredBox box(icon == TBoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, QString::fromStdString(text),
                   BoxOwner());
    box.setEscapeButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    RunModal(box);
}

bool TFileDialog::Execute()
{
    QFileDialog dialog(WidgetOf(*owner_));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (save_) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(ToNameFilters(filter_));
    dialog.setDefaultSuffix(QString::fromStdString(defaultExt_));
    if (!fileName_.empty()) dialog.selectFile(QString::fromStdString(fileName_));
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName_ = QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
    return true;
}
