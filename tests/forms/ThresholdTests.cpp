// The threshold dialog where Qt alone decides what shows: the focus frame and
// the default button's look, and a held trough. The scenarios every system
// shares are in tests/scenarios/ThresholdScenarios.cpp.
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "platform/ui/qt/QtPeers.h"
#include "tests/forms/MainWindowFixture.h"
#include "tests/ui/support/ScrollBarThumb.h"

namespace {

class ThresholdTest : public MainWindowTest {
protected:
    static void Thresholding() { ChooseMenu(*Form1, 'p', 't'); }

    // The preview lives in the dialog's own image, the working picture in the main window's second
    // one. Tests read both to tell a mere preview from a committed result.
    static std::vector<int> Preview() { return LevelsOf(OKThresholdDlg->Image1->Picture().Bitmap()); }
    static std::vector<int> Working() { return LevelsOf(Form1->Image2->Picture().Bitmap()); }

    // The threshold, the label and the preview all show `position`.
    static void ExpectShowing(int position)
    {
        // This holds only while GreyImage still contains the pattern from OpenGreyed. Once OK has
        // replaced it with a binary image, the preview no longer matches Binarised(position), and
        // tests compare Preview() by itself.
        EXPECT_EQ(OKThresholdDlg->ScrollBar1->Position(), position);
        EXPECT_EQ(ThresholdValue, position);
        EXPECT_EQ(OKThresholdDlg->Label1->Caption(), std::to_string(position));
        EXPECT_EQ(Preview(), Binarised(position));
    }
};

}  // namespace

// Tab takes the focus from OK to Cancel to the scroll bar. The focused button
// is drawn as the one Enter presses; with the focus on the scroll bar, which
// then shows a focus frame inside its thumb, OK is drawn so again.
TEST_F(ThresholdTest, TheScrollBarShowsItsFocusAndOkIsDrawnAsDefaultMeanwhile)
{
    OpenGreyed();
    Thresholding();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*OKThresholdDlg)));
    TScrollBar& bar = *OKThresholdDlg->ScrollBar1;
    auto* ok = qobject_cast<QPushButton*>(WidgetOf(*OKThresholdDlg->OKBtn));
    auto* cancel = qobject_cast<QPushButton*>(WidgetOf(*OKThresholdDlg->CancelBtn));
    // Grabbed while OK still has the focus, as the reference for the pixel comparison at the end.
    const QImage barUnfocused = WidgetOf(bar)->grab().toImage();
    QImage okAsDefault;
    struct Step {
        const char* focus;
        TControl* focused;
        bool okDefault, cancelDefault;
    };
    // The steps follow the tab order, since each one after the first is reached from the one
    // before by a single Tab.
    const Step steps[] = {
        {"OK", OKThresholdDlg->OKBtn, true, false},
        {"Cancel", OKThresholdDlg->CancelBtn, false, true},
        {"the scroll bar", OKThresholdDlg->ScrollBar1, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.focus);
        // OK has the focus as soon as the dialog is shown, so the first step needs no Tab.
        if (step.focused != OKThresholdDlg->OKBtn) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), WidgetOf(*step.focused));
        EXPECT_EQ(ok->isDefault(), step.okDefault);
        EXPECT_EQ(cancel->isDefault(), step.cancelDefault);
        const QImage okDrawn = ok->grab().toImage();
        // The first step's drawing becomes the reference. In the Cancel step OK must look
        // different, and in the scroll bar step exactly the same again, although it has no focus
        // then.
        if (step.okDefault && okAsDefault.isNull()) okAsDefault = okDrawn;
        EXPECT_EQ(okDrawn == okAsDefault, step.okDefault);
    }

    // The frame lies inside the thumb; nothing else changes.
    const QImage barFocused = WidgetOf(bar)->grab().toImage();
    ASSERT_EQ(barFocused.size(), barUnfocused.size());
    // Focus has not moved the bar, so the thumb's place now also fits the earlier grab.
    const QRect thumb = ThumbOf(bar);
    int changedInThumb = 0;
    for (int y = 0; y < barFocused.height(); ++y) {
        for (int x = 0; x < barFocused.width(); ++x) {
            if (barFocused.pixel(x, y) == barUnfocused.pixel(x, y)) continue;
            EXPECT_TRUE(thumb.contains(x, y)) << "changed at " << x << ", " << y;
            ++changedInThumb;
        }
    }
    // An outline one pixel wide just inside the thumb has fewer pixels than this, so the frame has
    // to be thicker. For a thumb of 20 by 25, more than 90 pixels must change.
    EXPECT_GT(changedInThumb, 2 * (thumb.width() + thumb.height()));

    QTest::keyClick(WidgetOf(bar), Qt::Key_Return);  // still presses OK
    EXPECT_FALSE(OKThresholdDlg->Visible());
    EXPECT_EQ(Working(), Binarised(128));
}


TEST_F(ThresholdTest, HoldingInTheTroughStepsByOneAndThePreviewFollowsEveryStep)
{
    OpenGreyed();
    Thresholding();
    TScrollBar& scrollBar = *OKThresholdDlg->ScrollBar1;
    auto* bar = static_cast<QScrollBar*>(WidgetOf(scrollBar));
    std::vector<int> steps;
    // Being declared after the vector, the watcher is destroyed first, which cuts the connection
    // before the vector it writes to is gone.
    QObject watcher;
    // Qt calls slots in the order they were connected, so this one, connected last, sees the
    // results of the earlier ones.
    QObject::connect(bar, &QScrollBar::valueChanged, &watcher, [&](int position) {
        steps.push_back(position);
        ExpectShowing(position);  // the change handler has already run
    });
    // Two pixels before the right arrow button: so far from the thumb that a few steps of one
    // can't bring it under the mouse, where the paging would stop.
    const QPoint farEnd(PartOf(scrollBar, QStyle::SC_ScrollBarAddLine).left() - 2, scrollBar.Height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, farEnd);
    // Waiting runs the event loop, which the bar's repeat timer needs. Five steps are enough, but
    // more may arrive before the release.
    EXPECT_TRUE(QTest::qWaitFor([&] { return steps.size() >= 5; }, 2000));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, farEnd);
    // The steps must run 129, 130, 131 and so on, with none skipped or repeated.
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], 129 + static_cast<int>(i));
}
