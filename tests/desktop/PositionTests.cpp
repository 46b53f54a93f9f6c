// Where the window manager puts the forms: the main window's outer frame at
// its designed 105, 50; a dialog centred on the screen by its frame the first
// time it is shown, and afterwards where the user left it.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "platform/ui/qt/QtPeers.h"
#include "tests/desktop/DesktopTest.h"

TEST_F(DesktopTest, FramesStandWhereTheFormsPlaceThem)
{
    const XWindow main = WindowOf(*Form1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return FrameGeometry(main).topLeft() == QPoint(105, 50); }, kWindowManagerPatienceMs))
        << "the main window's frame is at " << FrameGeometry(main).x() << ", " << FrameGeometry(main).y();

    ShowThresholdDialog();
    ChooseMenu(*Form1, 'h', 'a');
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    for (TForm* dialog : {static_cast<TForm*>(OKThresholdDlg), static_cast<TForm*>(AboutBox)}) {
        SCOPED_TRACE(dialog->Caption());
        const XWindow window = WindowOf(*dialog);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Viewable(window); }, kWindowManagerPatienceMs));
        const QPoint off = FrameGeometry(window).center() - centre;
        EXPECT_LE(std::abs(off.x()), 1);
        EXPECT_LE(std::abs(off.y()), 1);
    }

    // The user drags the threshold dialog by its title bar; it comes back there.
    const XWindow dialog = WindowOf(*OKThresholdDlg);
    const QRect frame = FrameGeometry(dialog);
    const QPoint titleBar(frame.center().x(), frame.top() + (frame.height() - WidgetOf(*OKThresholdDlg)->height()) / 2);
    Drag(titleBar, titleBar + QPoint(-60, 40));
    const QPoint moved = frame.topLeft() + QPoint(-60, 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FrameGeometry(dialog).topLeft() == moved; }, kWindowManagerPatienceMs)) << "the drag did not move it";
    ASSERT_TRUE(QTest::qWaitFor([&] { return WidgetOf(*OKThresholdDlg)->pos() == moved; }, kWindowManagerPatienceMs)) << "Qt was not told";
    QTest::mouseClick(WidgetOf(*OKThresholdDlg->CancelBtn), Qt::LeftButton);
    ASSERT_FALSE(OKThresholdDlg->Visible());
    ChooseMenu(*Form1, 'p', 't');
    const XWindow shown = WindowOf(*OKThresholdDlg);
    EXPECT_EQ(shown, dialog) << "closing it ended its native window, which showing it then made anew";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Viewable(shown) && FrameGeometry(shown).topLeft() == moved; }, kWindowManagerPatienceMs))
        << "it came back at " << FrameGeometry(shown).x() << ", " << FrameGeometry(shown).y();
}
