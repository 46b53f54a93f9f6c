// The shared scenarios' user on Qt, over QTest and the widgets' own state.
#include "tests/forms/QtUser.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "forms/Unit1.h"
#include "platform/ui/qt/QtPeers.h"
#include "tests/ui/support/MenuDriver.h"
#include "tests/ui/support/ScrollBarThumb.h"

namespace {

Qt::Key QtKey(Key key)
{
    // There is no default: each listed key returns from its own case, and the return after the
    // switch is reached only by a value outside that list. Enter is sent as Key_Return, the main
    // keyboard's key, since Qt gives the keypad's key its own code, Key_Enter.
    switch (key) {
    case Key::Tab: return Qt::Key_Tab;
    case Key::Enter: return Qt::Key_Return;
    case Key::Escape: return Qt::Key_Escape;
    case Key::Space: return Qt::Key_Space;
    case Key::Left: return Qt::Key_Left;
    case Key::Right: return Qt::Key_Right;
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::PageUp: return Qt::Key_PageUp;
    case Key::PageDown: return Qt::Key_PageDown;
    case Key::Home: return Qt::Key_Home;
    case Key::End: return Qt::Key_End;
    }
    return Qt::Key_unknown;
}

// A click on a window that is not active makes it active first, as a window
// manager does; the offscreen platform has none, and leaves no window active
// once a modal one has closed.
void ActivateWindowOf(QWidget* widget)
{
    QWidget* window = widget->window();
    if (QApplication::activeWindow() == window) return;
    window->activateWindow();
    // Activation may arrive only with later events, so the wait lets them run before the caller
    // sends its click. A failed wait is recorded but does not stop the click.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

Place PlaceOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

std::unique_ptr<User> MakeUser() { return std::make_unique<QtUser>(); }

void QtUser::Activate(TForm& form) { ShowAndActivate(form); }

// The replies are queued before the menu command is chosen, because its modal windows are answered
// from inside their own loops while ChooseMenu is still running. What those windows showed is
// gathered on the way and put together afterwards.
Shown QtUser::Choose(char dropDownKey, char commandKey, std::vector<Reply> replies)
{
    std::vector<std::shared_ptr<SeenBox>> boxes;
    for (const Reply& reply : replies) {
        switch (reply.kind) {
        case Reply::TypeFileName: script_.TypeFileName(QString::fromStdString(reply.fileName)); break;
        case Reply::CancelFileDialog: script_.CancelFileDialog(); break;
        case Reply::AnswerBox: boxes.push_back(script_.AnswerBox(QtKey(reply.key))); break;
        }
    }
    Shown shown;
    std::vector<std::string> owners;
    // A test's own watcher goes on seeing every window.
    const std::function<void(QWidget*)> testsWatch = script_.Watch();
    // The lambda holds references to locals of this call, so the test's watcher has to be put back
    // before returning.
    script_.WatchEach([&](QWidget* window) {
        if (testsWatch) testsWatch(window);
        if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
            const auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            shown.fileDialogs.push_back({dialog->windowTitle().toStdString(), dialog->selectedNameFilter().toStdString(),
                                         name ? name->text().toStdString() : std::string()});
        } else {
            // A window without a parent adds an empty title instead of being skipped, so that the
            // owners stay in step with the boxes.
            owners.push_back(window->parentWidget() ? window->parentWidget()->window()->windowTitle().toStdString() : "");
        }
    });
    ChooseMenu(*Form1, dropDownKey, commandKey);
    script_.WatchEach(testsWatch);
    // Boxes and owners are paired by order, file dialogs counting in neither: after TypeFileName
    // then AnswerBox, the message box is boxes[0] and its owner owners[0].
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const SeenBox& box = *boxes[i];
        shown.boxes.push_back({box.title.toStdString(), box.text.toStdString(), box.icon == QMessageBox::Critical,
                               box.buttonCount, i < owners.size() ? owners[i] : ""});
    }
    return shown;
}

void QtUser::Press(Key key)
{
    // With no focused widget the key goes to the active window itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window takes the keys";
    QTest::keyClick(target, QtKey(key));
}

void QtUser::Click(TControl& control)
{
    ActivateWindowOf(WidgetOf(control));
    QTest::mouseClick(WidgetOf(control), Qt::LeftButton);
}

void QtUser::CloseBox(TForm& form) { WidgetOf(form)->close(); }

// The offscreen platform has no window manager to move a window by its
// caption: the window is moved as the window manager would move it.
void QtUser::DragByCaption(TForm& form, int dx, int dy)
{
    // For a top-level window pos() and move() both refer to the frame's corner, so the frame's
    // size does not creep into the offset.
    QWidget* window = WidgetOf(form);
    window->move(window->pos() + QPoint(dx, dy));
}

void QtUser::ClickTrough(TScrollBar& bar, Side side)
{
    ActivateWindowOf(WidgetOf(bar));
    const QRect thumb = ThumbOf(bar);
    // Aims 30 pixels past the thumb's edge, so the trough must reach that far: a thumb at x 40, 20
    // wide, has right() 59 and is clicked at 89 or at 10.
    const int x = side == Side::AfterTheThumb ? thumb.right() + 30 : thumb.left() - 30;
    QTest::mouseClick(WidgetOf(bar), Qt::LeftButton, {}, QPoint(x, WidgetOf(bar)->height() / 2));
}

void QtUser::DragThumb(TScrollBar& bar, int stepPixels, int steps, const std::function<void()>& atEachStep)
{
    QWidget* widget = WidgetOf(bar);
    ActivateWindowOf(widget);
    // Taken once, before the thumb moves. Each position is counted from here, so 3 steps of 5
    // pixels go to +5, +10 and +15, with the release at +15.
    const QPoint start = ThumbOf(bar).center();
    QTest::mousePress(widget, Qt::LeftButton, {}, start);
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(widget, start + QPoint(step * stepPixels, 0));
        // Runs with the button still down, so the caller sees the state in mid-drag.
        atEachStep();
    }
    QTest::mouseRelease(widget, Qt::LeftButton, {}, start + QPoint(steps * stepPixels, 0));
}

bool QtUser::IsActive(const TForm& form)
{
    // Handles events while waiting, so a pending activation can still arrive; a false answer takes
    // the full 2 seconds.
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == WidgetOf(form); }, 2000);
}

bool QtUser::HasFocus(const TControl& control) { return QApplication::focusWidget() == WidgetOf(control); }

std::string QtUser::CaptionOf(const TForm& form) { return WidgetOf(form)->windowTitle().toStdString(); }

std::string QtUser::TextOf(const TControl& control)
{
    // Read through Qt's property system, so one line serves different widget classes; a widget
    // without a "text" property gives an empty string.
    return WidgetOf(control)->property("text").toString().toStdString();
}

bool QtUser::IsShown(const TControl& control) { return WidgetOf(control)->isVisible(); }

// The leading :: is needed: inside the class, plain PlaceOf finds the member that takes a control
// and hides the QRect helper.
Place QtUser::ClientAreaOf(const TForm& form) { return ::PlaceOf(ClientWidgetOf(form)->geometry()); }

Place QtUser::FrameOf(const TForm& form) { return ::PlaceOf(WidgetOf(form)->frameGeometry()); }

Colour QtUser::ColourShownAt(const TControl& control, int x, int y)
{
    // Renders just this one pixel of the widget, in the widget's own coordinates.
    const QColor c = WidgetOf(control)->grab(QRect(x, y, 1, 1)).toImage().pixelColor(0, 0);
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()), static_cast<std::uint8_t>(c.blue())};
}

Place QtUser::ScreenArea() { return ::PlaceOf(QGuiApplication::primaryScreen()->availableGeometry()); }

Place QtUser::PlaceOf(const TControl& control) { return ::PlaceOf(WidgetOf(control)->geometry()); }

// Qt gives -1 here for a font whose size was set in points.
int QtUser::FontHeightOf(const TControl& control) { return WidgetOf(control)->font().pixelSize(); }

std::vector<std::pair<std::string, std::vector<std::string>>> QtUser::MenuBarOf(const TForm& form)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> bar;
    const auto* menuBar = WidgetOf(form)->findChild<QMenuBar*>();
    if (!menuBar) return bar;
    for (QAction* title : menuBar->actions()) {
        std::vector<std::string> items;
        // A title without a drop-down keeps its place in the bar with an empty list. Texts come as
        // the actions hold them, including any & that marks a key.
        if (title->menu())
            for (QAction* item : title->menu()->actions()) items.push_back(item->text().toStdString());
        bar.emplace_back(title->text().toStdString(), items);
    }
    return bar;
}
