// The bevel: a window of its own class that draws a lowered edge, a
// half-sunken box or an etched frame. The window is only its edge, a frame two
// pixels wide (its window region), and lets the mouse through, so that it
// frames other controls without covering them, whichever is in front.
#include "platform/ui/Controls.h"

#include "platform/ui/win32/Fonts.h"
#include "platform/ui/win32/Holders.h"
#include "platform/ui/win32/Win32Peers.h"
#include "platform/ui/win32/WindowClass.h"

namespace {

constexpr wchar_t BevelClassName[] = L"KalvoshBevel";

class BevelPeer : public TControlPeer {
public:
    explicit BevelPeer(const TControlPeer& parent);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape)
    {
        shape_ = shape;
        ::InvalidateRect(Window(), nullptr, TRUE);
    }

private:
    TBevelShape shape_ = bsBox;
};

constexpr int EdgeWidth = 2;

// The window is shaped to its edge; the parent draws what lies inside.
void ShapeToEdge(HWND window, int width, int height)
{
    HRGN edge = ::CreateRectRgn(0, 0, width, height);
    HRGN inside = ::CreateRectRgn(EdgeWidth, EdgeWidth, width - EdgeWidth, height - EdgeWidth);
    ::CombineRgn(edge, edge, inside, RGN_DIFF);
    ::DeleteObject(inside);
    ::SetWindowRgn(window, edge, TRUE);  // the window owns the region from now on
}

void Paint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    RECT area;
    ::GetClientRect(window, &area);
    const auto* parent = static_cast<const THolderPeer*>(PeerOf(::GetParent(window)));
    ::FillRect(dc, &area, BrushOf(parent ? parent->Color() : clBtnFace));
    const auto* bevel = static_cast<const BevelPeer*>(PeerOf(window));
    if (bevel) ::DrawEdge(dc, &area, bevel->Shape() == bsFrame ? EDGE_ETCHED : BDR_SUNKENOUTER, BF_RECT);
    ::EndPaint(window, &paint);
}

LRESULT CALLBACK BevelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_SIZE: ShapeToEdge(window, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills it all
    case WM_PAINT: Paint(window); return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* BevelClass()
{
    static const bool registered = [] {
        const WNDCLASSEXW windowClass = WindowClass(BevelClassName, BevelProcedure);
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    return BevelClassName;
}

BevelPeer::BevelPeer(const TControlPeer& parent) : TControlPeer(CreateControlWindow(BevelClass(), 0, parent), parent)
{
}

}  // namespace

TBevel::TBevel(TControlPeer& parent) : TControl(std::make_unique<BevelPeer>(parent)) {}

void TBevel::SetShape(TBevelShape shape) { static_cast<BevelPeer&>(Peer()).SetShape(shape); }
