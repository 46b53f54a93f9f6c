#include "platform/ui/qt/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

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

// Where a span of `length` that starts at `start` goes to lie within the area
// from `areaStart` over `areaLength`: as little moved as that takes. One
// longer than the area starts where the area does: no place shows all of it,
// and there its start (the title bar, the menu bar) and as much of the rest
// as the area holds are on the screen.
int Within(int start, int length, int areaStart, int areaLength)
{
    if (length > areaLength) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

QPoint Whole(const QRect& frame, const QRect& area)
{
    return {Within(frame.x(), frame.width(), area.x(), area.width()), Within(frame.y(), frame.height(), area.y(), area.height())};
}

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
    const QRect frame(QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2),
                      size);
    MoveFrame(window, Whole(frame, area));
}

void PlaceFrameCentredOn(QWidget& window, const QWidget& owner)
{
    const QRect ownerFrame = owner.frameGeometry();
    const QSize size = ExpectedFrameSize(window);
    const QRect frame(QPoint(ownerFrame.x() + (ownerFrame.width() - size.width()) / 2,
                             ownerFrame.y() + (ownerFrame.height() - size.height()) / 2),
                      size);
    MoveFrame(window, Whole(frame, AvailableArea(window, ownerFrame.center())));
}

bool FrameKnown(const QWidget& window) { return window.windowHandle() && !window.windowHandle()->frameMargins().isNull(); }

void KeepFrameWhole(QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QPoint whole = Whole(frame, AvailableArea(window, frame.topLeft()));
    if (whole != frame.topLeft()) window.move(whole);
}
