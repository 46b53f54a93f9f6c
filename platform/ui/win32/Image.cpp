// The image control on Windows: a window of its own class that hands the
// sampled pixels to StretchDIBits and paints the background around them, and
// tells screen readers what it shows (ImageAccessible.h).
#include "platform/ui/Image.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/ui/ExceptionBoundary.h"
#include "platform/ui/ImagePlacement.h"
#include "platform/ui/PictureDescription.h"
#include "platform/ui/win32/Dpi.h"
#include "platform/ui/win32/Fonts.h"
#include "platform/ui/win32/Holders.h"
#include "platform/ui/win32/ImageAccessible.h"
#include "platform/ui/win32/Text.h"
#include "platform/ui/win32/Win32Peers.h"
#include "platform/ui/win32/WindowClass.h"

namespace {

LRESULT CALLBACK ImageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window class of image controls, registered the first time one is made.
const wchar_t* ImageClass()
{
    static const wchar_t* const name = [] {
        WNDCLASSEXW windowClass = WindowClass(L"KalvoshImage", ImageProcedure);
        // A change of size moves a centred picture: the whole control is painted again.
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        ::RegisterClassExW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

// The image control's window. It paints every pixel of what it is asked to
// repaint: the part of the picture that shows, sampled at the screen's own
// pixels and put there one to one, and around it the background of the
// window it sits in.
class ImagePeer final : public TControlPeer {
public:
    ImagePeer(const TControlPeer& parent, TImage& image)
        : TControlPeer(CreateControlWindow(ImageClass(), 0, parent), parent), image_(image)
    {
    }

    // Paints the part `update` of the control, in its device pixels.
    void Paint(HDC dc, const RECT& update);
    // The picture's size in words, for screen readers.
    std::wstring Description() const { return Utf16(SizeDescription(image_.Picture())); }

private:
    void PaintBackground(HDC dc, const RECT& update, const PixelRect& picture) const;

    TImage& image_;
    std::vector<std::uint32_t> buffer_;  // kept between paints, grown only
};

PixelRect ToPixelRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// Designed sizes are at 96 dots per inch; on a scaled screen the picture is
// sampled at the device pixels it covers there (600 of them across a
// 400-pixel control at 144 dots per inch). The control's window was placed
// with each of its designed edges scaled and rounded on its own; the
// picture's edges inside it are scaled from the same designed corner, in
// whole numbers as Windows scales, so they fall where the window's edges
// would for the same designed bounds.
void ImagePeer::Paint(HDC dc, const RECT& update)
{
    RECT client;
    ::GetClientRect(Window(), &client);
    const DevicePixels device = DevicePixels::Scaled(image_.Left(), image_.Top(), static_cast<int>(DpiOf(Window())),
                                                     static_cast<int>(DesignDpi));
    const SampledPicture picture = SamplePicture(image_, device, ToPixelRect(client), ToPixelRect(update), buffer_);
    PaintBackground(dc, update, picture.covered);
    const PixelRect& shown = picture.sampled;
    if (shown.Empty()) return;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = shown.width;
    info.bmiHeader.biHeight = -shown.height;  // rows top first, as sampled
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;           // 0xFFRRGGBB is blue, green, red, unused in memory
    info.bmiHeader.biCompression = BI_RGB;
    ::StretchDIBits(dc, shown.left, shown.top, shown.width, shown.height, 0, 0, shown.width, shown.height,
                    buffer_.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

// Outside the picture the control shows what lies behind it, as it would if
// it drew nothing: the colour of the form's client area or the panel that
// holds it.
void ImagePeer::PaintBackground(HDC dc, const RECT& update, const PixelRect& picture) const
{
    const auto* holder = static_cast<const THolderPeer*>(PeerOf(::GetParent(Window())));
    const HBRUSH brush = BrushOf(holder ? holder->Color() : clBtnFace);
    const int saved = ::SaveDC(dc);
    if (!picture.Empty())
        ::ExcludeClipRect(dc, picture.left, picture.top, picture.left + picture.width, picture.top + picture.height);
    ::FillRect(dc, &update, brush);
    ::RestoreDC(dc, saved);
}

ImagePeer* ImagePeerOf(HWND window) { return static_cast<ImagePeer*>(PeerOf(window)); }

std::wstring DescriptionOf(HWND window)
{
    const ImagePeer* peer = ImagePeerOf(window);
    return peer ? peer->Description() : std::wstring();
}

LRESULT CALLBACK ImageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT paints every pixel; erasing first would flicker
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = ::BeginPaint(window, &paint);
        if (ImagePeer* peer = ImagePeerOf(window)) RunGuarded([&] { peer->Paint(dc, paint.rcPaint); });
        ::EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: {  // PrintWindow and the like: the whole control into their DC
        RECT client;
        ::GetClientRect(window, &client);
        if (ImagePeer* peer = ImagePeerOf(window))
            RunGuarded([&] { peer->Paint(reinterpret_cast<HDC>(wParam), client); });
        return 0;
    }
    case WM_GETOBJECT:  // a screen reader asks what the control is
        return HandleGuarded([&] { return AnswerImageObjectRequest(window, wParam, lParam, DescriptionOf); });
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

TImage::TImage(TControlPeer& parent) : TControl(std::make_unique<ImagePeer>(parent, *this))
{
    picture_.OnChange = [this] {
        Redraw();
        NotifyPictureChanged(WindowOf(*this));
    };
}

void TImage::Redraw() { ::InvalidateRect(WindowOf(*this), nullptr, FALSE); }
