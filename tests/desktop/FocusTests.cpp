// On the screen itself: with the keyboard focus on the threshold dialog's
// scroll bar, a frame shows inside its thumb and OK still looks like the
// button Enter presses, as it does while it has the focus itself.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "platform/ui/qt/QtPeers.h"
#include "tests/desktop/DesktopTest.h"

namespace {

// What the screen shows where the control is.
QImage OnScreen(const TControl& control)
{
    const QWidget* widget = WidgetOf(control);
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), widget->width(), widget->height()).toImage();
}

// What the screen shows there once it has stopped changing: Qt draws a
// window after it has been shown, and again after each change.
QImage Settled(const TControl& control)
{
    QImage last = OnScreen(control);
    for (int tries = 0; tries < 100; ++tries) {
        QTest::qWait(50);
        QImage now = OnScreen(control);
        if (now == last) return now;
        last = std::move(now);
    }
    ADD_FAILURE() << "the screen did not settle";
    return last;
}

}  // namespace

TEST_F(DesktopTest, TheFocusedScrollBarShowsAFrameAndOkStillLooksTheDefault)
{
    ShowThresholdDialog();
    const XWindow dialog = WindowOf(*OKThresholdDlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*OKThresholdDlg), kWindowManagerPatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Viewable(dialog) && ActiveWindow() == dialog; }, kWindowManagerPatienceMs));
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(*OKThresholdDlg->OKBtn));
    const QImage barWithout = Settled(*OKThresholdDlg->ScrollBar1);
    const QImage okWithFocus = Settled(*OKThresholdDlg->OKBtn);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(*OKThresholdDlg->ScrollBar1));
    EXPECT_NE(Settled(*OKThresholdDlg->ScrollBar1), barWithout) << "nothing on the screen shows the focus";
    EXPECT_EQ(Settled(*OKThresholdDlg->OKBtn), okWithFocus) << "OK no longer looks like the default button";
}
