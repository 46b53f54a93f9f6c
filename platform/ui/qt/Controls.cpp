// The standard controls on Qt: labels, buttons, check boxes, bevels, panels
// and the status bar, each one of Qt's widgets, or a small subclass of one.
#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <qdrawutil.h>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/qt/Fonts.h"
#include "platform/ui/qt/QtPeers.h"

namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// The control's widget as the kind of widget its class makes.
template <class Widget>
Widget* As(const TControl& control)
{
    // The cast is unchecked: Widget must be the class, or a base of the class, that the control's
    // constructor created, or the result is undefined.
    return static_cast<Widget*>(WidgetOf(control));
}

// Qt's status bar with the one label that shows its simple text.
class StatusBarWidget : public QStatusBar {
public:
    explicit StatusBarWidget(QWidget* parent) : QStatusBar(parent), text_(new QLabel)
    {
        setSizeGripEnabled(false);
        // The bar becomes the label's parent here and so deletes it; the stretch of 1 gives the
        // label the bar's free width.
        addWidget(text_, 1);
    }
    QLabel* Text() const { return text_; }

private:
    QLabel* text_;
};

class PanelWidget : public QFrame {
public:
    explicit PanelWidget(QWidget* parent) : QFrame(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Two etched outlines, the outer sunken and the inner raised, inset by one pixel: on a 200
        // by 50 panel the second covers 198 by 48 from (1, 1). It overlaps the first one's inner
        // line, so the order of the calls matters.
        QPainter painter(this);
        const QRect outer = rect();
        qDrawShadeRect(&painter, outer, palette(), true, 1);
        qDrawShadeRect(&painter, outer.adjusted(1, 1, -1, -1), palette(), false, 1);
    }
};

}  // namespace

TControl::TControl(std::unique_ptr<TControlPeer> peer) : peer_(std::move(peer)) {}

// Defined here because destroying the peer needs its complete type, which QtPeers.h brings in.
TControl::~TControl() = default;

int TControl::Left() const { return WidgetOf(*this)->x(); }
int TControl::Top() const { return WidgetOf(*this)->y(); }
int TControl::Width() const { return WidgetOf(*this)->width(); }
int TControl::Height() const { return WidgetOf(*this)->height(); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    WidgetOf(*this)->setGeometry(left, top, width, height);
}

// Asks for the control's own setting: isVisible() would also be false while the window around it
// is not shown yet.
bool TControl::Visible() const { return !WidgetOf(*this)->isHidden(); }

void TControl::SetVisible(bool visible) { WidgetOf(*this)->setVisible(visible); }

void TControl::SetFont(const TFontSpec& font)
{
    QWidget* widget = WidgetOf(*this);
    widget->setFont(ToQFont(font));
    // A changed copy of the widget's palette, so its other colours stay. Labels draw their text
    // with WindowText and push buttons with ButtonText, hence both roles.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font.Color));
    palette.setColor(QPalette::ButtonText, ToQColor(font.Color));
    widget->setPalette(palette);
}

void TControl::SetAccessibleName(const std::string& name) { WidgetOf(*this)->setAccessibleName(ToQString(name)); }

// Paints before returning, where update() would wait for the event loop.
void TControl::Repaint() { WidgetOf(*this)->repaint(); }

TLabel::TLabel(TControlPeer& parent) : TControl(std::make_unique<TControlPeer>(new QLabel(parent.Widget())))
{
    As<QLabel>(*this)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::string TLabel::Caption() const { return As<QLabel>(*this)->text().toStdString(); }

void TLabel::SetCaption(const std::string& caption)
{
    QLabel* label = As<QLabel>(*this);
    label->setText(ToQString(caption));
    // Without word wrap the width follows the text: a label set 200 wide whose caption needs 60
    // becomes 60 wide. A wrapping label keeps its bounds, so word wrap has to be on before the
    // caption is set.
    if (!label->wordWrap()) label->resize(label->sizeHint().width(), label->height());
}

void TLabel::SetWordWrap(bool wordWrap) { As<QLabel>(*this)->setWordWrap(wordWrap); }

// The access key in the label's caption then moves the focus to this control.
void TLabel::SetLabelFor(TControl& control) { As<QLabel>(*this)->setBuddy(WidgetOf(control)); }

TButton::TButton(TControlPeer& parent) : TControl(std::make_unique<TControlPeer>(new QPushButton(parent.Widget())))
{
    QPushButton* button = As<QPushButton>(*this);
    // Enter presses the focused button, as on any dialog.
    button->setAutoDefault(true);
    // OnClick is read at each click, so a handler may be assigned after construction. The lambda
    // holds this, so the button must not emit once the control is gone.
    QObject::connect(button, &QPushButton::clicked, [this] { FireCommand(OnClick); });
}

std::string TButton::Caption() const { return As<QPushButton>(*this)->text().toStdString(); }

void TButton::SetCaption(const std::string& caption) { As<QPushButton>(*this)->setText(ToQString(caption)); }

void TButton::Click() { As<QPushButton>(*this)->click(); }

TCheckBox::TCheckBox(TControlPeer& parent) : TControl(std::make_unique<TControlPeer>(new QCheckBox(parent.Widget())))
{
    // toggled follows the state, not the mouse: SetChecked raises OnClick too when it changes the
    // state, and nothing is raised when the value is the same.
    QObject::connect(As<QCheckBox>(*this), &QCheckBox::toggled, [this] { Fire(OnClick); });
}

std::string TCheckBox::Caption() const { return As<QCheckBox>(*this)->text().toStdString(); }

void TCheckBox::SetCaption(const std::string& caption) { As<QCheckBox>(*this)->setText(ToQString(caption)); }

bool TCheckBox::Checked() const { return As<QCheckBox>(*this)->isChecked(); }

void TCheckBox::SetChecked(bool checked) { As<QCheckBox>(*this)->setChecked(checked); }

TBevel::TBevel(TControlPeer& parent) : TControl(std::make_unique<TControlPeer>(new QFrame(parent.Widget())))
{
    QFrame* frame = As<QFrame>(*this);
    frame->setFrameShadow(QFrame::Sunken);
    // Clicks pass through to whatever lies beneath the bevel.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetShape(bsBox);
}

void TBevel::SetShape(TBevelShape shape)
{
    // Only bsFrame gets the line drawn all round; every other shape falls back to a sunken panel.
    As<QFrame>(*this)->setFrameShape(shape == bsFrame ? QFrame::Box : QFrame::Panel);
}

TPanel::TPanel(TControlPeer& parent) : TControl(std::make_unique<TControlPeer>(new PanelWidget(parent.Widget()))) {}

TStatusBar::TStatusBar(TControlPeer& parent)
    : TControl(std::make_unique<TControlPeer>(new StatusBarWidget(parent.Widget())))
{
}

// The area is in the parent's own coordinates, so it starts at 0, 0: a parent of 400 by 300 gives
// {0, 0, 400, 300}. Without a parent there is none.
std::optional<PixelRect> TStatusBar::ParentArea() const
{
    const QWidget* parent = WidgetOf(*this)->parentWidget();
    if (!parent) return std::nullopt;
    return PixelRect{0, 0, parent->width(), parent->height()};
}

std::string TStatusBar::SimpleText() const { return As<StatusBarWidget>(*this)->Text()->text().toStdString(); }

void TStatusBar::SetSimpleText(const std::string& text)
{
    // Set on the bar's own label, not through showMessage, so the text stays until the next call.
    As<StatusBarWidget>(*this)->Text()->setText(ToQString(text));
}
