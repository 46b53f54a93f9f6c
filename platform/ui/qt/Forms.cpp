#include "platform/ui/Forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/Menus.h"
#include "platform/ui/qt/Fonts.h"
#include "platform/ui/qt/QtPeers.h"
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

class TFormWindow : public QWidget {
public:
    explicit TFormWindow(TForm& form) : form_(form)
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
    ~TFormWindow() override
    {
        QObject::disconnect(focusWatch_);
        std::erase(All(), this);
    }

    void TakeOthersAlongWhenMinimized() { takesOthersAlong_ = true; }

    QWidget* Client() const { return client_.Widget(); }
    TControlPeer& ClientPeer() { return client_; }
    void SetFirstFocus(QWidget* widget) { firstFocus_ = widget; }

    void SetPosition(TPosition position, int left, int top)
    {
        position_ = position;
        designed_ = QPoint(left, top);
    }

    // The first time the designed position, kept whole on the screen, or the
    // centre of the screen; afterwards where the window was last. The layout
    // sets the final size first.
    void setVisible(bool visible) override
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

protected:
    void showEvent(QShowEvent* event) override
    {
        const bool first = !placed_;
        placed_ = true;
        QWidget::showEvent(event);
        if (first && firstFocus_ && !focusWidget()) firstFocus_->setFocus(Qt::TabFocusReason);
    }

    // The window manager tells Qt of the frame it has put around a window
    // with the window's new place.
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        if (keepWholeWhenFramed_ && FrameKnown(*this)) {
            keepWholeWhenFramed_ = false;
            KeepFrameWhole(*this);
        }
    }

    // Minimised by the user, through the window manager, or restored.
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || !takesOthersAlong_) return;
        const bool wasMinimized = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
        if (isMinimized() && !wasMinimized) MinimizeOthers();
        if (!isMinimized() && wasMinimized) RestoreOthers();
    }

    void hideEvent(QHideEvent* event) override
    {
        lastPosition_ = pos();
        QWidget::hideEvent(event);
    }

    // Hidden here, and the close event refused, since Qt destroys the native
    // window of a window whose close it accepts. Kept, showing the form again
    // only maps it, and no new native window is made.
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        hide();
        Fire(form_.closedNotification_);
    }

    void keyPressEvent(QKeyEvent* event) override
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

private:
    // Every form's window, in the order the forms were made.
    static std::vector<TFormWindow*>& All()
    {
        static std::vector<TFormWindow*> windows;
        return windows;
    }

    // The program's other shown windows go with this one, as on Windows,
    // where they belong to the application's window; the window manager may
    // leave them, the threshold dialog floating above the desktop.
    void MinimizeOthers()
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
    void RestoreOthers()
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

    static QAccessibleInterface* Accessibility(const QString&, QObject* object)
    {
        auto* window = dynamic_cast<TFormWindow*>(object);
        return window ? new FormAccessibility(window) : nullptr;
    }

    TForm& form_;
    TControlPeer client_{nullptr};
    TPosition position_ = poDesigned;
    QPoint designed_;
    bool placed_ = false;
    bool keepWholeWhenFramed_ = false;
    bool takesOthersAlong_ = false;
    QMetaObject::Connection focusWatch_;
    // The windows minimised with this one.
    std::vector<QPointer<TFormWindow>> carried_;
    QPoint lastPosition_;
    QWidget* firstFocus_ = nullptr;
};

TForm::TForm() : window_(std::make_unique<TFormWindow>(*this)) {}

TForm::~TForm() = default;

void TForm::Show()
{
    // A minimised window stays visible to Qt, so show() alone would leave it
    // minimised.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TForm::Close() { window_->close(); }

bool TForm::Visible() const { return window_->isVisible(); }

std::string TForm::Caption() const { return window_->windowTitle().toStdString(); }

void TForm::SetCaption(const std::string& caption) { window_->setWindowTitle(QString::fromStdString(caption)); }

int TForm::ClientWidth() const { return window_->Client()->width(); }

int TForm::ClientHeight() const { return window_->Client()->height(); }

void TForm::SetClientSize(int width, int height) { window_->Client()->setFixedSize(width, height); }

void TForm::SetPosition(TPosition position, int left, int top) { window_->SetPosition(position, left, top); }

void TForm::SetBorder(TFormBorderStyle style, TBorderIcons icons, TFormStyle formStyle)
{
    Qt::WindowFlags flags = (style == bsDialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons.SystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // A dialog frame offers neither minimise nor maximise.
    if (style != bsDialog && icons.Minimize) flags |= Qt::WindowMinimizeButtonHint;
    if (style != bsDialog && icons.Maximize) flags |= Qt::WindowMaximizeButtonHint;
    if (formStyle == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    window_->setWindowFlags(flags);
}

void TForm::SetColor(TColor color)
{
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    window_->setPalette(palette);
    window_->setAutoFillBackground(true);
}

void TForm::SetFont(const TFontSpec& font) { window_->setFont(ToQFont(font)); }

void TForm::TakeOthersAlongWhenMinimized() { window_->TakeOthersAlongWhenMinimized(); }

// The focused button is the one Enter presses, and Qt draws it so; with the
// focus on a control that is no button, Enter presses the default button,
// which is then drawn as the default one, as on Windows.
void TForm::DrawDefaultButton() const
{
    auto* button = defaultButton_ ? qobject_cast<QPushButton*>(WidgetOf(*defaultButton_)) : nullptr;
    if (!button) return;
    const QWidget* focused = window_->focusWidget();
    button->setDefault(focused == button || !qobject_cast<const QPushButton*>(focused));
}

TMainMenu* TForm::OwnMenu(std::unique_ptr<TMainMenu> menu)
{
    menu_ = std::move(menu);
    static_cast<QVBoxLayout*>(window_->layout())->setMenuBar(WidgetOf(*menu_));
    return menu_.get();
}

bool TForm::TakesTabFocus(const TControl& control) { return WidgetOf(control)->focusPolicy() & Qt::TabFocus; }

void TForm::ApplyTabOrder()
{
    const std::vector<TControl*> focusable = InTabOrder();
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(WidgetOf(*focusable[i - 1]), WidgetOf(*focusable[i]));
    window_->SetFirstFocus(focusable.empty() ? nullptr : WidgetOf(*focusable.front()));
}

TControlPeer& TForm::ClientPeer() const { return window_->ClientPeer(); }

QWidget* WidgetOf(const TForm& form) { return &form.Window(); }

QWidget* ClientWidgetOf(const TForm& form) { return form.Window().Client(); }
