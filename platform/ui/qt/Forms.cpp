// The form on Qt: what it is told, handed to its window (FormWindow.h), its
// default button and the focus order Qt follows.
#include "platform/ui/Forms.h"

#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/qt/Fonts.h"
#include "platform/ui/qt/FormWindow.h"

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
