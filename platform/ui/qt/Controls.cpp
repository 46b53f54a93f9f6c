#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <qdrawutil.h>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/Fonts.h"

namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

class PanelWidget : public QFrame {
public:
    explicit PanelWidget(QWidget* parent) : QFrame(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect outer = rect();
        qDrawShadeRect(&painter, outer, palette(), true, 1);
        qDrawShadeRect(&painter, outer.adjusted(1, 1, -1, -1), palette(), false, 1);
    }
};

}  // namespace

TControl::TControl(QWidget* widget) : widget_(widget) {}

TControl::~TControl() = default;

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }

void TControl::SetBounds(int left, int top, int width, int height) { widget_->setGeometry(left, top, width, height); }

bool TControl::Visible() const { return !widget_->isHidden(); }

void TControl::SetVisible(bool visible) { widget_->setVisible(visible); }

void TControl::SetFont(const TFontSpec& font)
{
    widget_->setFont(ToQFont(font));
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font.Color));
    palette.setColor(QPalette::ButtonText, ToQColor(font.Color));
    widget_->setPalette(palette);
}

void TControl::SetAccessibleName(const std::string& name) { widget_->setAccessibleName(ToQString(name)); }

void TControl::Repaint() { widget_->repaint(); }

TLabel::TLabel(QWidget* parent) : TControl(new QLabel(parent)), label_(static_cast<QLabel*>(Widget()))
{
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::string TLabel::Caption() const { return label_->text().toStdString(); }

void TLabel::SetCaption(const std::string& caption)
{
    label_->setText(ToQString(caption));
    if (!label_->wordWrap()) label_->resize(label_->sizeHint().width(), label_->height());
}

void TLabel::SetWordWrap(bool wordWrap) { label_->setWordWrap(wordWrap); }

void TLabel::SetLabelFor(TControl& control) { label_->setBuddy(control.Widget()); }

TButton::TButton(QWidget* parent) : TControl(new QPushButton(parent)), button_(static_cast<QPushButton*>(Widget()))
{
    // Enter presses the focused button, as on any dialog.
    button_->setAutoDefault(true);
    QObject::connect(button_, &QPushButton::clicked, [this] { FireCommand(OnClick); });
}

std::string TButton::Caption() const { return button_->text().toStdString(); }

void TButton::SetCaption(const std::string& caption) { button_->setText(ToQString(caption)); }

void TButton::Click() { button_->click(); }

TCheckBox::TCheckBox(QWidget* parent) : TControl(new QCheckBox(parent)), box_(static_cast<QCheckBox*>(Widget()))
{
    QObject::connect(box_, &QCheckBox::toggled, [this] { Fire(OnClick); });
}

std::string TCheckBox::Caption() const { return box_->text().toStdString(); }

void TCheckBox::SetCaption(const std::string& caption) { box_->setText(ToQString(caption)); }

bool TCheckBox::Checked() const { return box_->isChecked(); }

void TCheckBox::SetChecked(bool checked) { box_->setChecked(checked); }

TBevel::TBevel(QWidget* parent) : TControl(new QFrame(parent)), frame_(static_cast<QFrame*>(Widget()))
{
    frame_->setFrameShadow(QFrame::Sunken);
    frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetShape(bsBox);
}

void TBevel::SetShape(TBevelShape shape) { frame_->setFrameShape(shape == bsFrame ? QFrame::Box : QFrame::Panel); }

TPanel::TPanel(QWidget* parent) : TControl(new PanelWidget(parent)) {}

TStatusBar::TStatusBar(QWidget* parent) : TControl(new QStatusBar(parent)), text_(new QLabel)
{
    auto* bar = static_cast<QStatusBar*>(Widget());
    bar->setSizeGripEnabled(false);
    bar->addWidget(text_, 1);
}

void TStatusBar::AlignToBottom()
{
    const QWidget* parent = Widget()->parentWidget();
    SetBounds(0, parent->height() - Height(), parent->width(), Height());
}

std::string TStatusBar::SimpleText() const { return text_->text().toStdString(); }

void TStatusBar::SetSimpleText(const std::string& text) { text_->setText(ToQString(text)); }
