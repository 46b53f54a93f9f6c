// A form's window on Qt: where it opens, what it does on the window
// manager's events, and how it takes the program's other windows along.
#include "platform/ui/qt/FormWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/qt/WindowPlacement.h"

namespace {

// Screen readers take a form with a dialog frame for a dialog and any other
// for an application's window (a "frame", in the desktop's words), named by
// its caption either way. Qt's own role for a plain top-level widget is none
// of these.
class FormAccessibility : public QAccessibleWidget {
public:
    explicit FormAccessibility(QWidget* window) : QAccessibleWidget(window) {}

    QAccessible::Role role() const override
    {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }
};

}  // namespace

TFormWindow::TFormWindow(TForm& form) : form_(form)
{
    [[maybe_unused]] static const bool readable = (QAccessible::installFactory(&Accessibility), true);
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    client_ = TControlPeer(new QWidget(this));
    layout->addWidget(client_.Widget());
    focusWatch_ = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this) form_.DrawDefaultButton();
    });
    All().push_back(this);
}

// The form's controls are gone by now, and the widgets that go next may
// still move the focus.
TFormWindow::~TFormWindow()
{
    QObject::disconnect(focusWatch_);
    std::erase(All(), this);
}

void TFormWindow::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        layout()->activate();
        create();
        if (placed_) {
            PlaceFrameAt(*this, lastPosition_.x(), lastPosition_.y());
        } else if (position_ == poScreenCenter) {
            PlaceFrameAtScreenCentre(*this);
        } else {
            PlaceFrameWholeAt(*this, designed_.x(), designed_.y());
            // Placed without knowing its frame, it is looked at again
            // once the window manager has put the frame around it.
            keepWholeWhenFramed_ = !FrameKnown(*this);
        }
    }
    QWidget::setVisible(visible);
}

void TFormWindow::showEvent(QShowEvent* event)
{
    const bool first = !placed_;
    placed_ = true;
    QWidget::showEvent(event);
    if (first && firstFocus_ && !focusWidget()) firstFocus_->setFocus(Qt::TabFocusReason);
}

void TFormWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (keepWholeWhenFramed_ && FrameKnown(*this)) {
        keepWholeWhenFramed_ = false;
        KeepFrameWhole(*this);
    }
}

void TFormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !takesOthersAlong_) return;
    const bool wasMinimized = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    if (isMinimized() && !wasMinimized) MinimizeOthers();
    if (!isMinimized() && wasMinimized) RestoreOthers();
}

void TFormWindow::hideEvent(QHideEvent* event)
{
    lastPosition_ = pos();
    QWidget::hideEvent(event);
}

// Hidden here, and the close event refused, since Qt destroys the native
// window of a window whose close it accepts. Kept, showing the form again
// only maps it, and no new native window is made.
void TFormWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
    Fire(form_.closedNotification_);
}

void TFormWindow::keyPressEvent(QKeyEvent* event)
{
    if ((event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier)
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: form_.PressDefault(); return;
    case Qt::Key_Escape: form_.PressCancel(); return;
    default: QWidget::keyPressEvent(event);
    }
}

std::vector<TFormWindow*>& TFormWindow::All()
{
    static std::vector<TFormWindow*> windows;
    return windows;
}

// The program's other shown windows go with this one, as on Windows,
// where they belong to the application's window; the window manager may
// leave them, the threshold dialog floating above the desktop.
void TFormWindow::MinimizeOthers()
{
    carried_.clear();
    for (TFormWindow* other : All()) {
        if (other == this || !other->isVisible() || other->isMinimized()) continue;
        other->setWindowState(other->windowState() | Qt::WindowMinimized);
        carried_.emplace_back(other);
    }
}

// They come back where they were, except those the user has meanwhile
// restored or closed. Mapped again, a window may take the focus from the
// window manager, so this one, which the user restored, asks for it back.
void TFormWindow::RestoreOthers()
{
    bool restored = false;
    for (const QPointer<TFormWindow>& other : carried_) {
        if (!other || !other->isVisible() || !other->isMinimized()) continue;
        other->setWindowState(other->windowState() & ~Qt::WindowMinimized);
        restored = true;
    }
    carried_.clear();
    if (restored) activateWindow();
}

QAccessibleInterface* TFormWindow::Accessibility(const QString&, QObject* object)
{
    auto* window = dynamic_cast<TFormWindow*>(object);
    return window ? new FormAccessibility(window) : nullptr;
}
