#include "platform/ui/Forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/Menus.h"
#include "platform/ui/qt/Fonts.h"
#include "platform/ui/qt/QtPeers.h"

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
    }

    QWidget* Client() const { return client_.Widget(); }
    TControlPeer& ClientPeer() { return client_; }
    void SetFirstFocus(QWidget* widget) { firstFocus_ = widget; }

    void SetPosition(TPosition position, int left, int top)
    {
        position_ = position;
        designed_ = QPoint(left, top);
    }

    // Qt learns a window's frame only once the window manager has put one
    // around it, so a window is placed by its frame before it is mapped: the
    // window manager then puts the frame, not the client area, at the place
    // asked. The first time that is the designed position or the centre of
    // the screen, afterwards where the window was last. The layout sets the
    // final size first and move() keeps the widget's own geometry in step:
    // showing would otherwise place the client area again.
    void setVisible(bool visible) override
    {
        if (visible && !isVisible()) {
            layout()->activate();
            create();
            const QPoint frame = placed_ ? lastPosition_ : FirstFramePosition();
            move(frame);
            windowHandle()->setFramePosition(frame);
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

    void hideEvent(QHideEvent* event) override
    {
        lastPosition_ = pos();
        QWidget::hideEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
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
    static QAccessibleInterface* Accessibility(const QString&, QObject* object)
    {
        auto* window = dynamic_cast<TFormWindow*>(object);
        return window ? new FormAccessibility(window) : nullptr;
    }

    QPoint FirstFramePosition() const
    {
        if (position_ != poScreenCenter) return designed_;
        const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
        const QMargins margins = ExpectedFrameMargins();
        const QSize frame = size().grownBy(margins);
        return {screen.x() + (screen.width() - frame.width()) / 2, screen.y() + (screen.height() - frame.height()) / 2};
    }

    // The frame the window manager will put around this window: before it
    // has, the one it put around the program's other windows.
    QMargins ExpectedFrameMargins() const
    {
        if (const QMargins own = windowHandle()->frameMargins(); !own.isNull()) return own;
        for (const QWindow* other : QGuiApplication::topLevelWindows())
            if (other->isVisible() && !other->frameMargins().isNull()) return other->frameMargins();
        return {};
    }

    TForm& form_;
    TControlPeer client_{nullptr};
    TPosition position_ = poDesigned;
    QPoint designed_;
    bool placed_ = false;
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

void TForm::NotifyWhenClosed(TNotifyEvent notify) { closedNotification_ = std::move(notify); }

void TForm::SetDefaultButton(TButton* button) { defaultButton_ = button; }

void TForm::SetCancelButton(TButton* button) { cancelButton_ = button; }

void TForm::PressDefault() const
{
    if (defaultButton_ && defaultButton_->Visible()) defaultButton_->Click();
}

void TForm::PressCancel() const
{
    if (cancelButton_ && cancelButton_->Visible()) cancelButton_->Click();
}

TMainMenu* TForm::OwnMenu(std::unique_ptr<TMainMenu> menu)
{
    menu_ = std::move(menu);
    static_cast<QVBoxLayout*>(window_->layout())->setMenuBar(WidgetOf(*menu_));
    return menu_.get();
}

void TForm::ApplyTabOrder()
{
    std::vector<TControl*> focusable;
    for (const auto& control : controls_) {
        if (WidgetOf(*control)->focusPolicy() & Qt::TabFocus) focusable.push_back(control.get());
    }
    // Those without a tab order keep their creation order, after the others.
    std::stable_sort(focusable.begin(), focusable.end(), [](const TControl* a, const TControl* b) {
        const auto key = [](const TControl* c) { return c->TabOrder() < 0 ? INT_MAX : c->TabOrder(); };
        return key(a) < key(b);
    });
    for (std::size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(WidgetOf(*focusable[i - 1]), WidgetOf(*focusable[i]));
    window_->SetFirstFocus(focusable.empty() ? nullptr : WidgetOf(*focusable.front()));
}

TFormWindow& TForm::Window() const { return *window_; }

TControlPeer& TForm::ClientPeer() const { return window_->ClientPeer(); }

QWidget* WidgetOf(const TForm& form) { return &form.Window(); }

QWidget* ClientWidgetOf(const TForm& form) { return form.Window().Client(); }
