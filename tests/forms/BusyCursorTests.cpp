// The wait cursor while the commands work, and the normal one in their
// dialogs and message boxes.
#include <QEvent>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "platform/ui/qt/QtPeers.h"
#include "tests/forms/MainWindowFixture.h"
#include "tests/ui/support/Cursors.h"

namespace {

using Cursors = std::vector<std::optional<Qt::CursorShape>>;

// Records the cursor at every paint of a widget.
class PaintWatch : public QObject {
public:
    // Qt removes the filter when either object goes, but `seen` is held by reference and must
    // outlive the watch.
    PaintWatch(QWidget* widget, Cursors& seen) : seen_(seen) { widget->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // A filter runs before the widget handles the event, so this is the cursor in force as
        // painting begins; returning false lets the paint go ahead.
        if (event->type() == QEvent::Paint) seen_.push_back(OverrideCursor());
        return false;
    }

private:
    Cursors& seen_;
};

// Records the cursor at every change of a picture as a whole.
void WatchChanges(TPicture& picture, Cursors& seen)
{
    // The handler already there is copied into the new one and called after the cursor is noted,
    // so the picture's own reaction to a change still happens.
    picture.OnChange = [previous = picture.OnChange, &seen] {
        seen.push_back(OverrideCursor());
        previous();
    };
}

Rgb Red(int, int) { return {255, 0, 0}; }

}  // namespace

TEST_F(MainWindowTest, CommandsShowTheWaitCursorWhileTheyWorkAndTheNormalOneInDialogsAndBoxes)
{
    WriteBmp24(Path("in.bmp"), 3, 2, Red);
    Cursors working, inModalWindows;
    script.WatchEach([&](QWidget*) { inModalWindows.push_back(OverrideCursor()); });
    WatchChanges(Form1->Image1->Picture(), working);
    WatchChanges(OKThresholdDlg->Image1->Picture(), working);
    // All three watches feed one list, so a step counts as seen working if just one of them met
    // the wait cursor.
    const PaintWatch paints(WidgetOf(*Form1->Image2), working);

    struct Step {
        const char* name;
        std::function<void()> run;
        // A step that fails counts two, the file dialog and then the error box.
        int modalWindows;
        bool seenWorking;  // a picture it changes or repaints while it works shows it
    };
    // The order matters: the steps share one window, the commands work on the image opened first,
    // and OK is clicked in the dialog that Thresholding leaves open.
    const Step steps[] = {
        {"Open", [&] { OpenTyped(Path("in.bmp")); }, 1, true},
        {"Grey Tone", [&] { ChooseMenu(*Form1, 'p', 'g'); }, 0, true},
        {"Thresholding", [&] { ChooseMenu(*Form1, 'p', 't'); }, 0, true},
        {"OK", [&] { QTest::mouseClick(WidgetOf(*OKThresholdDlg->OKBtn), Qt::LeftButton); }, 0, true},
        {"Save", [&] {
             script.TypeFileName(QString::fromStdString(Path("out.bmp")));
             ChooseMenu(*Form1, 'f', 's');
         }, 1, false},
        {"Open that fails", [&] {
             script.TypeFileName(QString::fromStdString(Path("missing.bmp")));
             script.AnswerBox();
             ChooseMenu(*Form1, 'f', 'o');
         }, 2, false},
        {"Save that fails", [&] {
             script.TypeFileName(QString::fromStdString(Path("no-such-folder/out.bmp")));
             script.AnswerBox();
             ChooseMenu(*Form1, 'f', 's');
         }, 2, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        working.clear();
        inModalWindows.clear();
        step.run();
        // Comparing for equality also makes the `false` rows fail if a wait cursor is seen.
        EXPECT_EQ(std::ranges::count(working, Qt::WaitCursor) > 0, step.seenWorking);
        // This checks number and cursor together: for 2 the list must be exactly two empty values,
        // one for each window.
        EXPECT_EQ(inModalWindows, Cursors(step.modalWindows, std::nullopt));
        // The override must be gone after a failed step too, or it would leak into the next one.
        EXPECT_EQ(OverrideCursor(), std::nullopt);
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("out.bmp"))));
}
