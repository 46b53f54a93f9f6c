// The controls as elements of the page: labels, buttons, check boxes, bevels,
// panels and status bars, positioned in their parent's client area.
#include "platform/ui/Controls.h"

#include <cstdlib>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/web/Fonts.h"
#include "platform/ui/web/WebPeers.h"

namespace {

// The new peer keeps a plain pointer to its parent's peer, which TStatusBar::ParentArea reads
// later, so the parent's peer must outlive that use.
std::unique_ptr<TControlPeer> Make(TControlPeer& parent, const char* kind)
{
    return std::make_unique<TControlPeer>(dom::MakeControl(parent.Element(), kind), &parent);
}

}  // namespace

int ElementOf(const TControl& control) { return control.Peer().Element(); }

TControl::TControl(std::unique_ptr<TControlPeer> peer) : peer_(std::move(peer)) {}

TControl::~TControl() = default;

// These four answer from the peer's fields, as SetBounds last stored them; the page is not asked
// for its layout.
int TControl::Left() const { return peer_->left; }
int TControl::Top() const { return peer_->top; }
int TControl::Width() const { return peer_->width; }
int TControl::Height() const { return peer_->height; }

void TControl::SetBounds(int left, int top, int width, int height)
{
    peer_->left = left;
    peer_->top = top;
    peer_->width = width;
    peer_->height = height;
    dom::SetBounds(peer_->Element(), left, top, width, height);
}

bool TControl::Visible() const { return peer_->visible; }

void TControl::SetVisible(bool visible)
{
    peer_->visible = visible;
    dom::SetVisible(peer_->Element(), visible);
}

void TControl::SetFont(const TFontSpec& font)
{
    // The height's sign is dropped, so -11 and 11 both reach the page as 11.
    dom::SetFont(peer_->Element(), CssFontFamily(font), std::abs(font.Height), CssColour(font.Color));
}

void TControl::SetAccessibleName(const std::string& name)
{
    // The name is stored before the control is drawn again, so paint code that reads it from the
    // peer finds the new one.
    peer_->accessibleName = name;
    dom::SetAttribute(peer_->Element(), "aria-label", name);
    if (peer_->paint) peer_->paint();
}

// The elements show what changed when the browser next paints, as soon as
// the program waits again; a canvas is drawn now.
void TControl::Repaint()
{
    if (peer_->paint) peer_->paint();
}

TLabel::TLabel(TControlPeer& parent) : TControl(Make(parent, "label")) {}

std::string TLabel::Caption() const { return Peer().text; }

// Only this call measures the text: set the font and word wrap first, since changing either
// afterwards leaves the width as it was.
void TLabel::SetCaption(const std::string& caption)
{
    Peer().text = caption;
    dom::SetCaption(ElementOf(*this), caption);
    // The width follows the caption, as the label's own font measures it; a
    // word-wrapped label keeps its width and wraps inside it.
    if (!Peer().wordWrap) SetBounds(Left(), Top(), dom::TextWidth(ElementOf(*this), caption), Height());
}

void TLabel::SetWordWrap(bool wordWrap)
{
    Peer().wordWrap = wordWrap;
    dom::SetWordWrap(ElementOf(*this), wordWrap);
}

void TLabel::SetLabelFor(TControl& control) { dom::LabelFor(ElementOf(*this), ElementOf(control)); }

TButton::TButton(TControlPeer& parent) : TControl(Make(parent, "button"))
{
    // OnClick is looked up when the click arrives, so it may be assigned after construction. The
    // handler holds this, so the button must stay at its address while it can be called.
    dom::Listen(ElementOf(*this), [this](dom::Event event, int) {
        if (event == dom::Event::Click) FireCommand(OnClick);
    });
}

std::string TButton::Caption() const { return Peer().text; }

void TButton::SetCaption(const std::string& caption)
{
    Peer().text = caption;
    dom::SetCaption(ElementOf(*this), caption);
}

// Takes the same FireCommand path as a click in the page, without sending the element an event.
void TButton::Click() { FireCommand(OnClick); }

TCheckBox::TCheckBox(TControlPeer& parent) : TControl(Make(parent, "checkbox"))
{
    dom::Listen(ElementOf(*this), [this](dom::Event event, int) {
        if (event == dom::Event::Change) Fire(OnClick);
    });
}

std::string TCheckBox::Caption() const { return Peer().text; }

void TCheckBox::SetCaption(const std::string& caption)
{
    Peer().text = caption;
    dom::SetCaption(ElementOf(*this), caption);
}

// The element itself holds the state, so a user's click needs no copying into the peer.
bool TCheckBox::Checked() const { return dom::Checked(ElementOf(*this)); }

void TCheckBox::SetChecked(bool checked)
{
    // Setting the state it already has fires nothing: on an unchecked box, two calls with true
    // fire OnClick once. This also stops a handler that sets the same state again from recursing.
    if (checked == Checked()) return;
    dom::SetChecked(ElementOf(*this), checked);
    // A browser raises no change event when a script sets the box, so the listener would not
    // report this one.
    Fire(OnClick);
}

TBevel::TBevel(TControlPeer& parent) : TControl(Make(parent, "bevel")) {}

void TBevel::SetShape(TBevelShape shape) { dom::SetBevelShape(ElementOf(*this), shape == bsFrame); }

TPanel::TPanel(TControlPeer& parent) : TControl(Make(parent, "panel")) {}

TStatusBar::TStatusBar(TControlPeer& parent) : TControl(Make(parent, "status")) {}

std::optional<PixelRect> TStatusBar::ParentArea() const
{
    const TControlPeer* parent = Peer().parent;
    if (!parent) return std::nullopt;
    // In the parent's own coordinates, hence the zero corner: a parent stored as 400 by 300 gives
    // {0, 0, 400, 300}.
    return PixelRect{0, 0, parent->width, parent->height};
}

std::string TStatusBar::SimpleText() const { return Peer().text; }

void TStatusBar::SetSimpleText(const std::string& text)
{
    Peer().text = text;
    dom::SetPlainText(ElementOf(*this), text);
}
