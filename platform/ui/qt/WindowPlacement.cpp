// Placing a window's frame on the screen with Qt, which learns the frame only
// from the window manager.
#include "platform/ui/qt/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/ui/Geometry.h"

namespace {

// The frame the window manager will put around the window: before it has,
// the one it put around the program's other windows.
QMargins ExpectedFrameMargins(const QWidget& window)
{
    if (const QMargins own = window.windowHandle()->frameMargins(); !own.isNull()) return own;
    for (const QWindow* other : QGuiApplication::topLevelWindows())
        if (other->isVisible() && !other->frameMargins().isNull()) return other->frameMargins();
    return {};
}

// The part of the screen that holds `point` which windows may use (without
// the desktop's panels); the window's own screen when no screen holds it.
QRect AvailableArea(const QWidget& window, const QPoint& point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

PixelRect ToPixelRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

QPoint ToQPoint(const PixelPoint& point) { return {point.x, point.y}; }

QPoint Whole(const QRect& frame, const QRect& area) { return ToQPoint(WholeIn(ToPixelRect(area), ToPixelRect(frame))); }

QSize ExpectedFrameSize(const QWidget& window) { return window.size().grownBy(ExpectedFrameMargins(window)); }

// move() keeps the widget's own geometry in step, and the native window is
// given the widget's size first, which Qt would hand it only while showing
// it: showing a window whose geometry differs from its widget's places the
// client area again.
void MoveFrame(QWidget& window, const QPoint& frame)
{
    window.move(frame);
    window.windowHandle()->resize(window.size());
    window.windowHandle()->setFramePosition(frame);
}

}  // namespace

void PlaceFrameAt(QWidget& window, int left, int top) { MoveFrame(window, {left, top}); }

void PlaceFrameWholeAt(QWidget& window, int left, int top)
{
    const QRect frame(QPoint(left, top), ExpectedFrameSize(window));
    MoveFrame(window, Whole(frame, AvailableArea(window, frame.topLeft())));
}

void PlaceFrameAtScreenCentre(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QSize size = ExpectedFrameSize(window);
    const QRect frame(ToQPoint(CentredOn(ToPixelRect(area), size.width(), size.height())), size);
    MoveFrame(window, Whole(frame, area));
}

void PlaceFrameCentredOn(QWidget& window, const QWidget& owner)
{
    const QRect ownerFrame = owner.frameGeometry();
    const QSize size = ExpectedFrameSize(window);
    const QRect frame(ToQPoint(CentredOn(ToPixelRect(ownerFrame), size.width(), size.height())), size);
    MoveFrame(window, Whole(frame, AvailableArea(window, ownerFrame.center())));
}

bool FrameKnown(const QWidget& window) { return window.windowHandle() && !window.windowHandle()->frameMargins().isNull(); }

void KeepFrameWhole(QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QPoint whole = Whole(frame, AvailableArea(window, frame.topLeft()));
    if (whole != frame.topLeft()) window.move(whole);
}
