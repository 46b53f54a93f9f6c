// A message box stands centred on the window it belongs to, those that follow
// a file dialog too: for a moment after the dialog closes no window of the
// program is active.
#include <QMessageBox>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>

#include "tests/desktop/DesktopTest.h"

TEST_F(DesktopTest, MessageBoxesStandCentredOnTheMainWindow)
{
    const XWindow main = WindowOf(*Form1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FrameGeometry(main).topLeft() == QPoint(105, 50); }, kWindowManagerPatienceMs));
    const QPoint centre = FrameGeometry(main).center();
    WriteText(Path("notes.bmp"), "this is no bitmap");

    script.WatchEach([&](QWidget* modal) {
        if (!qobject_cast<QMessageBox*>(modal)) return;
        const XWindow box = modal->winId();
        // The window manager may show it before it has settled where Qt asked.
        const auto centred = [&] {
            const QPoint off = FrameGeometry(box).center() - centre;
            return Viewable(box) && std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2;
        };
        EXPECT_TRUE(QTest::qWaitFor(centred, kWindowManagerPatienceMs))
            << "the box's frame is centred at " << FrameGeometry(box).center().x() << ", " << FrameGeometry(box).center().y()
            << ", the main window's at " << centre.x() << ", " << centre.y();
    });
    struct Case {
        const char* text;
        std::function<void()> fileDialog;  // answers the dialog the command opens first, if any
        char menu, command;
    };
    const Case cases[] = {
        {"You need to load an image first!", [] {}, 'p', 'g'},
        {"There is no image to be saved!!!", [&] { script.CancelFileDialog(); }, 'f', 's'},
        {"Cannot open file", [&] { script.TypeFileName(QString::fromStdString(Path("missing.bmp"))); }, 'f', 'o'},
        {"Bitmap image is not valid.", [&] { script.TypeFileName(QString::fromStdString(Path("notes.bmp"))); }, 'f', 'o'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.fileDialog();
        const std::shared_ptr<SeenBox> seen = script.AnswerBox();
        ChooseMenu(*Form1, c.menu, c.command);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(seen->text.startsWith(c.text)) << seen->text.toStdString();
    }
}
