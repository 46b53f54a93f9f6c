// PROCESS > Thresholding and the threshold dialog, driven as a user drives them.
#include <QApplication>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>

#include "platform/ui/qt/QtPeers.h"
#include "tests/forms/MainWindowFixture.h"
#include "tests/ui/support/ScrollBarThumb.h"

namespace {

// 13 x 20 pixels whose grey levels run through 0..255 and then 0..3 again; a
// row of 39 bytes is padded to 40.
constexpr int kWidth = 13;
constexpr int kHeight = 20;

// Counts pixels row by row, so the last one, (12, 19), is number 259 and has level 3.
int LevelAt(int x, int y) { return (y * kWidth + x) % 256; }

// Equal channels let the grey tone conversion keep each level, which is why Binarised can work
// from LevelAt alone.
Rgb GreyPixel(int x, int y)
{
    const auto level = static_cast<std::uint8_t>(LevelAt(x, y));
    return {level, level, level};
}

// The level of each pixel of a 24-bit bitmap, row by row; a pixel whose three
// bytes differ counts as -1.
std::vector<int> LevelsOf(const TBitmap& bitmap)
{
    // The loop below steps three bytes per pixel, which fits this format only.
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    std::vector<int> levels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const std::uint8_t* pixel = row + 3 * x;
            // No expected level is -1, so a coloured pixel makes any comparison with Binarised or
            // GreyLevels fail.
            levels.push_back(pixel[0] == pixel[1] && pixel[1] == pixel[2] ? pixel[0] : -1);
        }
    }
    return levels;
}

// The picture that thresholding the test pattern should give: a level equal to the threshold is
// already white. With threshold 2, levels 0 and 1 turn black, both at the start of the pattern and
// where it begins again in the last four pixels.
std::vector<int> Binarised(int threshold)
{
    std::vector<int> levels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) levels.push_back(LevelAt(x, y) >= threshold ? 255 : 0);
    return levels;
}

// Reads GreyImage in the same row by row order as LevelsOf, so the two results can be compared
// directly. The loops take their limits from GreyImage itself, so a wrong number of pixels shows
// up as a vector of another length.
std::vector<int> GreyLevels()
{
    std::vector<int> levels;
    for (int y = 0; y < GreyImage.Height(); ++y)
        for (int x = 0; x < GreyImage.Width(); ++x) levels.push_back(GreyImage[y][x]);
    return levels;
}

class ThresholdTest : public MainWindowTest {
protected:
    // Brings the program to the state thresholding needs: the test pattern opened and converted
    // through the menu. It can be called again within a test to start over from the unthresholded
    // pattern.
    void OpenGreyed()
    {
        WriteBmp24(Path("grey.bmp"), kWidth, kHeight, GreyPixel);
        OpenTyped(Path("grey.bmp"));
        ChooseMenu(*Form1, 'p', 'g');
        // A failure here leaves only this helper; the calling test is marked as failed but carries
        // on.
        ASSERT_TRUE(GreyToneDone);
    }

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

TEST_F(ThresholdTest, DialogControlsSitWhereTheLayoutPutsThem)
{
    TOKThresholdDlg& dialog = *OKThresholdDlg;
    EXPECT_EQ(dialog.ClientWidth(), 314);
    EXPECT_EQ(dialog.ClientHeight(), 416);
    // The label's width is taken from its size hint because it depends on the font in use; the
    // other bounds are fixed numbers.
    const ExpectedBounds cases[] = {
        {"Bevel1", dialog.Bevel1, 6, 316, 303, 53},
        {"Label1", dialog.Label1, 256, 328, WidgetOf(*dialog.Label1)->sizeHint().width(), 29},
        {"Bevel2", dialog.Bevel2, 8, 8, 300, 300},       {"Image1", dialog.Image1, 16, 16, 286, 283},
        {"OKBtn", dialog.OKBtn, 63, 380, 75, 25},        {"CancelBtn", dialog.CancelBtn, 167, 380, 75, 25},
        {"ScrollBar1", dialog.ScrollBar1, 24, 328, 217, 25},
    };
    ExpectBounds(cases);
    EXPECT_EQ(dialog.Label1->Caption(), "128");
    EXPECT_EQ(WidgetOf(*dialog.Label1)->font().pixelSize(), 24);
    EXPECT_TRUE(dialog.Image1->Stretch());
    EXPECT_TRUE(dialog.Image1->Center());
    EXPECT_EQ(dialog.OKBtn->Caption(), "OK");
    EXPECT_EQ(dialog.OKBtn->ModalResult(), mrOk);
    EXPECT_EQ(dialog.CancelBtn->Caption(), "Cancel");
    EXPECT_EQ(dialog.CancelBtn->ModalResult(), mrCancel);
    const TScrollBar& bar = *dialog.ScrollBar1;
    // Compared as one list, so a failure prints all six values together. A large change of 1 means
    // that paging moves the thumb no further than an arrow key does.
    EXPECT_EQ((std::vector<int>{bar.Min(), bar.Max(), bar.PageSize(), bar.Position(), bar.SmallChange(), bar.LargeChange()}),
              (std::vector<int>{0, 255, 0, 128, 1, 1}));
    EXPECT_EQ(ThresholdValue, 128);
}

TEST_F(ThresholdTest, TypicalRunFromOpenToSaveWritesTheThresholdedImage)
{
    OpenGreyed();
    Thresholding();
    ASSERT_TRUE(OKThresholdDlg->Visible());
    // The dialog is not modal, so the main window's menus stay usable while it is up; later tests
    // rely on this.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(OKThresholdDlg->Image1->Picture().Bitmap().Width(), kWidth);
    EXPECT_EQ(OKThresholdDlg->Image1->Picture().Bitmap().Height(), kHeight);
    ExpectShowing(128);  // 127 black, 128 white

    QWidget* bar = WidgetOf(*OKThresholdDlg->ScrollBar1);
    bar->setFocus();
    // The arrow key adds the small change of 1 to 128.
    QTest::keyClick(bar, Qt::Key_Right);
    ExpectShowing(129);
    OKThresholdDlg->ScrollBar1->SetPosition(77);
    ExpectShowing(77);
    // Taken after the preview has been rendered at three positions, so a render that wrote to
    // GreyImage would make it differ from the working picture.
    const std::vector<int> greyBefore = GreyLevels();
    EXPECT_EQ(Working(), greyBefore);  // the preview leaves the working picture and GreyImage alone

    QTest::mouseClick(WidgetOf(*OKThresholdDlg->OKBtn), Qt::LeftButton);
    EXPECT_FALSE(OKThresholdDlg->Visible());
    EXPECT_EQ(ThresholdValue, 77);
    // OK commits to the working picture and to GreyImage alike. At 77, levels 77 to 255 give 179
    // white pixels; levels 0 to 76 and the four repeated ones give 81 black.
    EXPECT_EQ(Working(), Binarised(77));
    EXPECT_EQ(GreyLevels(), Binarised(77));

    script.TypeFileName(QString::fromStdString(Path("binary.bmp")));
    ChooseMenu(*Form1, 'f', 's');
    // The file is loaded into a fresh picture, so the check covers what was written and not what
    // the program still holds in memory.
    TPicture saved;
    saved.LoadFromFile(Path("binary.bmp"));
    EXPECT_EQ(saved.Bitmap().Width(), kWidth);
    EXPECT_EQ(saved.Bitmap().Height(), kHeight);
    EXPECT_EQ(LevelsOf(saved.Bitmap()), Binarised(77));
}

TEST_F(ThresholdTest, ThresholdingChecksGreyToneThenAnImage)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        const char* message;
    };
    // The order matters, as the main window keeps its state from one case to the next: "nothing
    // opened" can only come first.
    const Case cases[] = {
        {"nothing opened", [] {}, "You need to load an image first!"},
        {"24-bit, not grey", [this] {
             // These pixels already have three equal channels, yet the message still appears: it
             // is the conversion that is asked for, not a grey look.
             WriteBmp24(Path("colour.bmp"), 3, 2, GreyPixel);
             OpenTyped(Path("colour.bmp"));
         }, "The image needs to be converted to grey tone!"},
        {"palette image", [this] {
             WriteBmp8(Path("palette.bmp"), 3, 2);
             OpenTyped(Path("palette.bmp"));
         }, "The image needs to be converted to grey tone!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // The answer is queued before the menu is chosen, because the box opens within that call.
        // The returned record is read only afterwards, when the box has filled it in.
        auto box = script.AnswerBox();
        Thresholding();
        EXPECT_EQ(box->text, c.message);
        EXPECT_EQ(box->title.toStdString(), Application.Title());
        EXPECT_FALSE(OKThresholdDlg->Visible());
        EXPECT_FALSE(GreyToneDone);
    }
}

TEST_F(ThresholdTest, ScrollBarMovesAsOnWindowsAndTakesTheFocusAfterTheButtons)
{
    OpenGreyed();
    Thresholding();
    // Qt reports a focus widget only for the active window, so the checks below have to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*OKThresholdDlg)));
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*OKThresholdDlg->OKBtn));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*OKThresholdDlg->CancelBtn));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* bar = WidgetOf(*OKThresholdDlg->ScrollBar1);
    ASSERT_EQ(QApplication::focusWidget(), bar);

    // The keys build on each other from 128, so the order of the rows counts. Page keys move by
    // the large change of 1, as 128 to 129 shows, and at the ends the position stays put: Right
    // leaves 255 and Page Up leaves 0.
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_Right, 129}, {Qt::Key_Down, 130}, {Qt::Key_Left, 129}, {Qt::Key_Up, 128}, {Qt::Key_PageDown, 129},
        {Qt::Key_PageUp, 128}, {Qt::Key_End, 255}, {Qt::Key_Right, 255}, {Qt::Key_Home, 0}, {Qt::Key_PageUp, 0},
    };
    for (const auto& [key, expected] : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(bar, key);
        ExpectShowing(expected);
        EXPECT_TRUE(OKThresholdDlg->Visible());  // the keys are the bar's, not the buttons'
    }

    // The keys ended at 0; the middle leaves trough on both sides of the thumb for the clicks
    // below.
    OKThresholdDlg->ScrollBar1->SetPosition(128);
    const int middle = OKThresholdDlg->ScrollBar1->Height() / 2;
    // A click in the trough pages by the large change, here 1, instead of jumping to the mouse.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(ThumbOf(*OKThresholdDlg->ScrollBar1).right() + 30, middle));
    ExpectShowing(129);
    // The thumb is looked up again because the first click has moved it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(ThumbOf(*OKThresholdDlg->ScrollBar1).left() - 30, middle));
    ExpectShowing(128);
}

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

TEST_F(ThresholdTest, LabelAndPreviewFollowTheThumbAtEveryStepOfADrag)
{
    OpenGreyed();
    Thresholding();
    QWidget* bar = WidgetOf(*OKThresholdDlg->ScrollBar1);
    // Pressing on the thumb itself starts a drag; a press beside it would page instead.
    const QPoint start = ThumbOf(*OKThresholdDlg->ScrollBar1).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    int last = 128;
    // Ten moves of 6 pixels to the left, each measured from the starting point and not from the
    // previous move.
    for (int dx = -6; dx >= -60; dx -= 6) {
        QTest::mouseMove(bar, start + QPoint(dx, 0));
        SCOPED_TRACE(dx);
        // The position reached depends on the thumb's size and track, so no fixed value is
        // expected; the label, ThresholdValue and preview must agree with whatever the bar
        // reports.
        ExpectShowing(OKThresholdDlg->ScrollBar1->Position());
        EXPECT_LE(OKThresholdDlg->ScrollBar1->Position(), last);
        last = OKThresholdDlg->ScrollBar1->Position();
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, start + QPoint(-60, 0));
    // Without this the test would pass on a thumb that never moved, as the loop also accepts equal
    // positions.
    EXPECT_LT(last, 128);
    // Letting go must not change the position once more.
    ExpectShowing(last);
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

TEST_F(ThresholdTest, PositionZeroIsAllWhiteAnd255OnlyTheWhitest)
{
    OpenGreyed();
    Thresholding();
    for (const int position : {0, 255}) {
        SCOPED_TRACE(position);
        OKThresholdDlg->ScrollBar1->SetPosition(position);
        ExpectShowing(position);
        const std::vector<int> preview = Preview();
        // At 0 each level reaches the threshold, so all 260 pixels are white. At 255 only level
        // 255 does, which occurs once, at (8, 19).
        EXPECT_EQ(std::count(preview.begin(), preview.end(), 255), position == 0 ? kWidth * kHeight : 1);
    }
}

TEST_F(ThresholdTest, CancelEscAndTheCloseBoxKeepTheWorkingPictureAndTheLastPosition)
{
    OpenGreyed();
    // The picture as it was before any dialog was shown; each case is compared with this same
    // copy, so a change made by an earlier case is noticed too.
    const std::vector<int> grey = Working();
    struct Case {
        const char* name;
        void (*hide)();
        int position;
    };
    // Three different positions, so that a remembered one can't be mistaken for the previous
    // case's or for the initial 128.
    const Case cases[] = {
        {"Cancel", [] { QTest::mouseClick(WidgetOf(*OKThresholdDlg->CancelBtn), Qt::LeftButton); }, 60},
        {"Esc", [] { QTest::keyClick(WidgetOf(*OKThresholdDlg->ScrollBar1), Qt::Key_Escape); }, 200},
        {"close box", [] { WidgetOf(*OKThresholdDlg)->close(); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Thresholding();
        OKThresholdDlg->ScrollBar1->SetPosition(c.position);
        c.hide();
        EXPECT_FALSE(OKThresholdDlg->Visible());
        EXPECT_EQ(Working(), grey);
        EXPECT_EQ(GreyLevels(), grey);
        // Only the picture is left alone: the position is kept although the dialog was cancelled.
        EXPECT_EQ(ThresholdValue, c.position);

        Thresholding();
        EXPECT_TRUE(OKThresholdDlg->Visible());
        ExpectShowing(c.position);
        // Hides the dialog so that the next case has to show it again.
        OKThresholdDlg->Close();
    }
}

TEST_F(ThresholdTest, ThresholdingAfterOkPreviewsTheCommittedBinaryImage)
{
    OpenGreyed();
    Thresholding();
    OKThresholdDlg->ScrollBar1->SetPosition(100);
    QTest::keyClick(WidgetOf(*OKThresholdDlg->ScrollBar1), Qt::Key_Return);
    ASSERT_FALSE(OKThresholdDlg->Visible());
    ASSERT_EQ(Working(), Binarised(100));

    // GreyImage now holds only 0 and 255, so the preview is compared directly instead of through
    // ExpectShowing.
    Thresholding();
    EXPECT_EQ(Preview(), Binarised(100));
    // Any threshold from 1 to 255 separates 0 from 255 in the same way, so the preview doesn't
    // change between these positions.
    for (const int position : {1, 128, 255}) {
        OKThresholdDlg->ScrollBar1->SetPosition(position);
        EXPECT_EQ(Preview(), Binarised(100)) << position;
    }
    // At 0 even the black pixels reach the threshold, so the whole preview turns white.
    OKThresholdDlg->ScrollBar1->SetPosition(0);
    EXPECT_EQ(Preview(), Binarised(0));

    // A second commit works on the first one's result.
    OKThresholdDlg->ScrollBar1->SetPosition(200);
    // A pixel of level 150 shows the difference: the first commit at 100 made it 255, so it stays
    // white at 200, whereas thresholding the original at 200 would turn it black.
    OKThresholdDlg->OKBtn->Click();
    EXPECT_EQ(Working(), Binarised(100));
}

TEST_F(ThresholdTest, ThresholdingWhileShownRendersAgainAndBringsTheDialogToTheFront)
{
    OpenGreyed();
    Thresholding();
    OKThresholdDlg->ScrollBar1->SetPosition(70);
    TBitmap& preview = OKThresholdDlg->Image1->Picture().Bitmap();
    // 17 is neither black nor white, so only a new render can bring back the expected preview. The
    // position is not touched, which rules out the change handler as the cause.
    for (int y = 0; y < preview.Height(); ++y) std::fill_n(preview.ScanLine(y), 3 * preview.Width(), 17);

    Thresholding();  // activates the main window first, as a user's click on it would
    EXPECT_TRUE(OKThresholdDlg->Visible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*OKThresholdDlg)));
    ExpectShowing(70);
}

TEST_F(ThresholdTest, DialogOpensCentredAndThenWhereTheUserLeftIt)
{
    OpenGreyed();
    Thresholding();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = WidgetOf(*OKThresholdDlg)->frameGeometry();
    // One pixel of tolerance allows for rounding when the screen and the frame differ by an odd
    // number of pixels.
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);

    // Both move() and pos() refer to the outer frame, so the numbers can be compared as they are.
    WidgetOf(*OKThresholdDlg)->move(40, 30);
    OKThresholdDlg->OKBtn->Click();
    Thresholding();
    EXPECT_EQ(WidgetOf(*OKThresholdDlg)->pos(), QPoint(40, 30));
}

// The dialog belongs to the image it was opened for: opening another one hides
// it (an open that fails leaves it up), and the new image needs its own grey tone before it can be thresholded.
// Even a stale preview larger than the new GreyImage is rendered only where
// both exist.
TEST_F(ThresholdTest, OpeningAnotherImageHidesTheDialogAndNothingGoesOutOfBounds)
{
    struct Case {
        const char* name;
        void (*write)(const std::string& path);
    };
    const Case cases[] = {
        {"smaller 24-bit", [](const std::string& path) { WriteBmp24(path, 4, 3, [](int, int) { return Rgb{9, 9, 9}; }); }},
        {"palette", [](const std::string& path) { WriteBmp8(path, 2, 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from the pattern again, since the previous one ended with another image
        // opened.
        OpenGreyed();
        Thresholding();
        OKThresholdDlg->ScrollBar1->SetPosition(90);
        ASSERT_TRUE(OKThresholdDlg->Visible());

        // An open that fails replaces nothing, so the dialog stays as it was.
        WriteText(Path("notes.bmp"), "this is no bitmap");
        // Queued in the order the windows appear: first the file dialog, then the box that refuses
        // the file.
        script.TypeFileName(QString::fromStdString(Path("notes.bmp")));
        auto refused = script.AnswerBox();
        ChooseMenu(*Form1, 'f', 'o');
        EXPECT_EQ(refused->text, "Bitmap image is not valid.");
        EXPECT_TRUE(OKThresholdDlg->Visible());
        ExpectShowing(90);

        c.write(Path("other.bmp"));
        OpenTyped(Path("other.bmp"));
        EXPECT_FALSE(OKThresholdDlg->Visible());
        EXPECT_FALSE(GreyToneDone);

        // Its handlers, run now against the stale preview, stay inside.
        OKThresholdDlg->ScrollBar1->SetPosition(10);
        // The dialog is hidden, but its button and bar still work when called from code. The
        // preview is still 13 by 20 here while the opened image is 4 by 3 or 2 by 5.
        OKThresholdDlg->OKBtn->Click();
        EXPECT_EQ(OKThresholdDlg->Image1->Picture().Bitmap().Width(), kWidth);
        auto box = script.AnswerBox();
        Thresholding();
        EXPECT_EQ(box->text, "The image needs to be converted to grey tone!");
        EXPECT_FALSE(OKThresholdDlg->Visible());
    }

    WriteBmp24(Path("small.bmp"), 4, 3, [](int, int) { return Rgb{9, 9, 9}; });
    OpenTyped(Path("small.bmp"));
    ChooseMenu(*Form1, 'p', 'g');
    Thresholding();
    EXPECT_EQ(OKThresholdDlg->Image1->Picture().Bitmap().Width(), 4);
    EXPECT_EQ(OKThresholdDlg->Image1->Picture().Bitmap().Height(), 3);
    // The bar was last set to 10 while the dialog was hidden, and that position still applies:
    // level 9 is below it, so all 12 pixels are black.
    EXPECT_EQ(Preview(), std::vector<int>(12, 0));
}
