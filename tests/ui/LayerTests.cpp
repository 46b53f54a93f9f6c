// The layer's application, forms and controls, driven through Qt as a user
// drives them.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <new>

#include "platform/ui/Application.h"
#include "platform/ui/ApplicationTitle.h"
#include "platform/ui/qt/QtPeers.h"
#include "tests/ui/TestForm.h"
#include "tests/ui/support/Cursors.h"
#include "tests/ui/support/MenuDriver.h"
#include "tests/ui/support/ModalScript.h"
#include "tests/ui/support/ScrollBarThumb.h"

namespace {

// Gives each test two fresh forms of the same description. The tests drive the second; the first
// stays as it was built, which the tab order test uses to see that building reports no change.
class LayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application.CreateForm(main_);
        Application.CreateForm(form);
        ShowAndActivate(*form);
    }
    void TearDown() override
    {
        // Checked after the test body, when every window it asked for must have come and used up
        // its answer.
        EXPECT_TRUE(script.Done()) << "a modal window the test expected did not appear";
        Application.DestroyForms();
    }

    TTestForm* main_ = nullptr;
    TTestForm* form = nullptr;
    // Polls from its construction on, before SetUp, so a modal window that opens while the forms
    // are created is caught too.
    ModalScript script;
};

}  // namespace

TEST(TitleTest, TitleComesFromTheExecutablesName)
{
    // The first letter keeps its case and the later ones become small, so "kALVOSH" gives
    // "kalvosh"; "my.tool.bin" is cut at its first dot, not its last.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/local/bin/Kalvosh", "Kalvosh"}, {"KALVOSH.EXE", "Kalvosh"}, {"/opt/my.tool.bin", "my"},
        {"build/Forms_Tests", "Forms_tests"},  {"kALVOSH", "kalvosh"},     {"x", "x"},
    };
    for (const auto& [path, title] : cases) EXPECT_EQ(TitleFromExecutable(path), title) << path;
}

TEST_F(LayerTest, WhatAHandlerThrowsIsShownAndTheRunGoesOn)
{
    struct Case {
        std::function<void()> thrower;
        QString shown;
    };
    // A full stop is added after a letter, as in "b.bmp" or "範例", but not after a stop, an
    // exclamation mark or a closing bracket. Exceptions that carry no message for the user get a
    // fixed text.
    const Case cases[] = {
        {[] { throw Exception("Cannot open file /a/b.bmp"); }, "Cannot open file /a/b.bmp."},
        {[] { throw Exception("Already ends in a stop."); }, "Already ends in a stop."},
        {[] { throw Exception("Hurry!"); }, "Hurry!"},
        {[] { throw Exception("Bitmap (.x)"); }, "Bitmap (.x)"},
        {[] { throw Exception("範例"); }, "範例."},
        {[] { throw std::bad_alloc(); }, "Out of memory."},
        {[] { throw 42; }, "An unexpected error occurred."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        bool rest = false;
        // Replaces the description's OKClick, so the events list stays empty until the handler
        // after the loop writes to it.
        form->OK->OnClick = [&] {
            c.thrower();
            rest = true;
        };
        // Must be queued before the click: mouseClick returns only when the handler's box has been
        // closed, and by then the answer has filled in what it saw.
        auto box = script.AnswerBox();
        QTest::mouseClick(WidgetOf(*form->OK), Qt::LeftButton);
        // Still false because the exception left the handler before its last line.
        EXPECT_FALSE(rest);
        EXPECT_EQ(box->text, c.shown);
        EXPECT_EQ(box->title.toStdString(), Application.Title());
        EXPECT_EQ(box->icon, QMessageBox::Critical);
        EXPECT_EQ(box->buttonCount, 1);
    }
    // After all the failures above, a click must still reach its handler.
    form->OK->OnClick = [&] { form->events.push_back("still running"); };
    QTest::mouseClick(WidgetOf(*form->OK), Qt::LeftButton);
    EXPECT_EQ(form->events, std::vector<std::string>{"still running"});
}

TEST_F(LayerTest, CommandsRunUnderTheWaitCursorAndModalWindowsShowTheNormalOne)
{
    using Cursors = std::vector<std::optional<Qt::CursorShape>>;
    // The override cursor as the handler sees it, and as it is while each box is up.
    Cursors inHandler, inBoxes;
    // The watcher runs before a box is answered, so it sees the cursor while the box is still
    // open.
    script.WatchEach([&](QWidget*) { inBoxes.push_back(OverrideCursor()); });
    bool fail = false;
    // Looks at the cursor on both sides of the message, to show that the wait cursor comes back
    // once the box has closed.
    const auto command = [&] {
        inHandler.push_back(OverrideCursor());
        ShowMessage("Working");
        inHandler.push_back(OverrideCursor());
        if (fail) throw Exception("Failed");
    };
    form->OK->OnClick = command;
    form->ExitItem->OnClick = command;
    struct Case {
        const char* name;
        bool fails;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"button", false, [&] { QTest::mouseClick(WidgetOf(*form->OK), Qt::LeftButton); }},
        {"failing button", true, [&] { QTest::mouseClick(WidgetOf(*form->OK), Qt::LeftButton); }},
        {"menu command", false, [&] { ChooseMenu(*form, 'f', 'x'); }},
        {"failing menu command", true, [&] { ChooseMenu(*form, 'f', 'x'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inHandler.clear();
        inBoxes.clear();
        fail = c.fails;
        script.AnswerBox();
        // A failing command opens a second box, for its exception, after the "Working" one.
        if (c.fails) script.AnswerBox();
        c.run();
        EXPECT_EQ(inHandler, (Cursors{Qt::WaitCursor, Qt::WaitCursor}));
        // With parentheses this is a count and a value: two entries without an override cursor for
        // a failing command, one for the others.
        EXPECT_EQ(inBoxes, Cursors(c.fails ? 2 : 1, std::nullopt));
        // The wait cursor must be gone after the command, also when an exception ended it.
        EXPECT_EQ(OverrideCursor(), std::nullopt);
    }

    // A scroll bar's change is no command: dragging the thumb keeps the normal cursor.
    form->Bar->OnChange = [&] { inHandler.push_back(OverrideCursor()); };
    inHandler.clear();
    QTest::keyClick(WidgetOf(*form->Bar), Qt::Key_Right);
    EXPECT_EQ(inHandler, Cursors{std::nullopt});
}

TEST_F(LayerTest, ShowMessageIsAPlainBoxThatEnterAndEscClose)
{
    // Qt tells the main Enter key (Key_Return) from the one on the number pad (Key_Enter).
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        auto box = script.AnswerBox(key);
        ShowMessage("Hello!");
        EXPECT_EQ(box->text, "Hello!");
        EXPECT_EQ(box->title.toStdString(), Application.Title());
        EXPECT_EQ(box->icon, QMessageBox::NoIcon);
        EXPECT_EQ(box->buttonCount, 1);
    }
}

TEST_F(LayerTest, MenuItemsWithoutAnAmpersandTakeTheirFirstFreeLetterOrDigit)
{
    // Letters are shared out per menu, so File and Format can both have F. Within the drop-down
    // "&Edit" holds E, which leaves x for "Exit", and Format holds F, which leaves i for "Fix &&
    // tidy". "..." has no letter or digit and stays as it is.
    const std::pair<TMenuItem*, const char*> cases[] = {
        {form->FileItem, "&File"},   {form->OtherItem, "F&iles"}, {form->FormatItem, "&Format"},
        {form->EditItem, "&Edit"},   {form->FirstItem, "&1st"},   {form->ExitItem, "E&xit"},
        {form->ExtraItem, "F&ix && tidy"}, {form->DotsItem, "..."},
    };
    for (const auto& [item, text] : cases) EXPECT_EQ(ActionOf(*item)->text(), text) << item->Caption();
}

TEST_F(LayerTest, MenuCommandsRunThroughTheirAccessKeys)
{
    bool exitRan = false;
    form->ExitItem->OnClick = [&] { exitRan = true; };
    // Neither caption has an ampersand of its own, so this also relies on the letters the layer
    // chose: F for File and x for Exit.
    ChooseMenu(*form, 'f', 'x');
    EXPECT_TRUE(exitRan);
}

TEST_F(LayerTest, ScrollBarKeysMoveAsOnWindows)
{
    // From 128 the arrows move by SmallChange, 1, and the page keys by LargeChange, 10; Home and
    // End go to Min and Max.
    const std::pair<Qt::Key, int> cases[] = {
        {Qt::Key_Right, 129}, {Qt::Key_Down, 129}, {Qt::Key_Left, 127}, {Qt::Key_Up, 127},
        {Qt::Key_PageDown, 138}, {Qt::Key_PageUp, 118}, {Qt::Key_Home, 0}, {Qt::Key_End, 255},
    };
    WidgetOf(*form->Bar)->setFocus();
    for (const auto& [key, expected] : cases) {
        form->Bar->SetPosition(128);
        // Cleared after SetPosition, so that only what the key reports is counted.
        form->positions.clear();
        QTest::keyClick(WidgetOf(*form->Bar), key);
        EXPECT_EQ(form->Bar->Position(), expected) << QKeySequence(key).toString().toStdString();
        // One key press must report exactly one change, with the new position already in place.
        EXPECT_EQ(form->positions, std::vector<int>{expected});
    }
    // A page up from the minimum stops at 0 and does not go to -10.
    form->Bar->SetPosition(0);
    QTest::keyClick(WidgetOf(*form->Bar), Qt::Key_PageUp);
    EXPECT_EQ(form->Bar->Position(), 0);
}

TEST_F(LayerTest, ScrollBarTakesTheFocusInTabOrderAndIsNotChangedWhileBuilt)
{
    // The description sets the bar to 128, but setting it up must not call OnChange.
    EXPECT_TRUE(main_->positions.empty());
    EXPECT_EQ(form->Bar->Position(), 128);
    // The panel has TabOrder 0 but takes no focus itself, so the focus starts at OK, with 1. The
    // order then follows the TabOrder numbers, although the bar is listed before the buttons.
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*form->OK));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*form->Cancel));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*form->Bar));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*form->Box));
}

TEST_F(LayerTest, ClicksInTheTroughMoveByLargeChangeTowardsTheClick)
{
    const QRect thumb = ThumbOf(*form->Bar);
    const int middle = form->Bar->Height() / 2;
    // 20 pixels past the thumb is trough, so the click pages once: 128 + 10 = 138.
    QTest::mouseClick(WidgetOf(*form->Bar), Qt::LeftButton, {}, QPoint(thumb.right() + 20, middle));
    EXPECT_EQ(form->Bar->Position(), 138);
    // The first click moved the thumb, so its place is asked for again.
    QTest::mouseClick(WidgetOf(*form->Bar), Qt::LeftButton, {}, QPoint(ThumbOf(*form->Bar).left() - 20, middle));
    EXPECT_EQ(form->Bar->Position(), 128);
    EXPECT_EQ(form->positions, (std::vector<int>{138, 128}));
}

// Held, the trough pages as a held arrow button steps: once at the press, then
// again only after a delay, then repeatedly until the button is released.
TEST_F(LayerTest, HoldingInTheTroughRepeatsAsHoldingAnArrowButtonDoes)
{
    const int middle = form->Bar->Height() / 2;
    const QRect arrow = PartOf(*form->Bar, QStyle::SC_ScrollBarAddLine);
    // Both points lie at the far right, where the thumb does not arrive while the test holds the
    // button, so that paging is not cut short.
    const std::pair<QPoint, int> cases[] = {
        {QPoint(arrow.center().x(), middle), form->Bar->SmallChange()},  // the arrow button
        {QPoint(arrow.left() - 2, middle), form->Bar->LargeChange()},    // the trough's far end
    };
    QWidget* bar = WidgetOf(*form->Bar);
    for (const auto& [point, step] : cases) {
        SCOPED_TRACE(step);
        form->Bar->SetPosition(100);
        form->positions.clear();
        QTest::mousePress(bar, Qt::LeftButton, {}, point);
        // Shorter than the delay before the repeat starts, so only the step made at the press may
        // have been reported.
        QTest::qWait(250);
        EXPECT_EQ(form->positions, std::vector<int>{100 + step});
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->positions.size() >= 4; }, 2000));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, point);
        const std::size_t released = form->positions.size();
        // Long enough for further steps to show up if the release had not stopped the repeat.
        QTest::qWait(200);
        ASSERT_EQ(form->positions.size(), released);
        // Each report is one step beyond the one before: for the trough 110, 120, 130 and so on.
        for (std::size_t i = 0; i < released; ++i) EXPECT_EQ(form->positions[i], 100 + step * static_cast<int>(i + 1));
    }
}

TEST_F(LayerTest, HoldingInTheTroughStopsWhenTheThumbReachesThePointer)
{
    // Far enough from the thumb that one page does not cover the distance, which the check for
    // more than one report below relies on.
    const QPoint point(ThumbOf(*form->Bar).right() + 30, form->Bar->Height() / 2);
    QWidget* bar = WidgetOf(*form->Bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, point);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ThumbOf(*form->Bar).contains(point); }, 3000));
    const int reached = form->Bar->Position();
    // The button is still down here; the bar must neither run past the pointer nor page back
    // towards it.
    QTest::qWait(300);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, point);
    EXPECT_EQ(form->Bar->Position(), reached);
    EXPECT_GT(form->positions.size(), 1u);
    EXPECT_EQ(form->positions.back(), reached);
}

TEST_F(LayerTest, DraggingTheThumbChangesThePositionAtEveryStep)
{
    const QRect thumb = ThumbOf(*form->Bar);
    QWidget* bar = WidgetOf(*form->Bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
    // Ten moves of 4 pixels each, counted from where the thumb was grabbed.
    for (int dx = 4; dx <= 40; dx += 4) QTest::mouseMove(bar, thumb.center() + QPoint(dx, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb.center() + QPoint(40, 0));
    // Asks for several reports during the drag, where a bar that reports only on release would
    // give one.
    ASSERT_GE(form->positions.size(), 5u);
    // A drag to the right must never report a step back.
    EXPECT_TRUE(std::is_sorted(form->positions.begin(), form->positions.end()));
    EXPECT_EQ(form->positions.back(), form->Bar->Position());
    EXPECT_GT(form->Bar->Position(), 128);
}

TEST_F(LayerTest, EnterPressesTheDefaultButtonAndEscTheCancelButton)
{
    // The focus is on a control that is no button, so the keys have to find their way to the
    // form's default and cancel buttons.
    WidgetOf(*form->Bar)->setFocus();
    QTest::keyClick(WidgetOf(*form->Bar), Qt::Key_Return);
    QTest::keyClick(WidgetOf(*form->Bar), Qt::Key_Escape);
    WidgetOf(*form->Box)->setFocus();
    QTest::keyClick(WidgetOf(*form->Box), Qt::Key_Enter);
    EXPECT_EQ(form->events, (std::vector<std::string>{"ok", "cancel", "ok"}));
    EXPECT_EQ(form->OK->ModalResult(), mrOk);
    EXPECT_EQ(form->Cancel->ModalResult(), mrCancel);
}

TEST_F(LayerTest, CheckBoxReportsEveryChangeOfState)
{
    // Near the left edge, where the square is; the middle of the 120-pixel control may lie past
    // its short caption.
    QTest::mouseClick(WidgetOf(*form->Box), Qt::LeftButton, {}, QPoint(10, form->Box->Height() / 2));
    form->Box->SetChecked(true);
    // Changes nothing, as the box is already checked, and so must add no event. The four actions
    // on a box that starts checked leave three events.
    form->Box->SetChecked(true);
    QTest::keyClick(WidgetOf(*form->Box), Qt::Key_Space);
    EXPECT_EQ(form->events, (std::vector<std::string>{"unchecked", "checked", "unchecked"}));
}

TEST_F(LayerTest, LabelWidthFollowsItsCaptionAndFontFallsBackAtTheSamePixelHeight)
{
    // The description's width of 20 gives way to the width the text needs.
    EXPECT_EQ(form->Caption->Width(), static_cast<QLabel*>(WidgetOf(*form->Caption))->sizeHint().width());
    form->Caption->SetCaption("A much longer caption than before");
    const int longWidth = form->Caption->Width();
    EXPECT_EQ(longWidth, static_cast<QLabel*>(WidgetOf(*form->Caption))->sizeHint().width());
    form->Caption->SetCaption("ab");
    EXPECT_LT(form->Caption->Width(), longWidth);
    // Only the width follows the text: the described height of 13 stays, even under a 16-pixel
    // font.
    EXPECT_EQ(form->Caption->Height(), 13);

    const QFont font = WidgetOf(*form->Caption)->font();
    EXPECT_EQ(font.pixelSize(), 16);
    // QFontInfo describes the font really used, so a substitute for "MS Sans Serif" must have the
    // same 16 pixels that Height = -16 asks for.
    EXPECT_EQ(QFontInfo(font).pixelSize(), 16);
    EXPECT_EQ(WidgetOf(*form->Caption)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(WidgetOf(*form->PanelLabel)->parentWidget(), WidgetOf(*form->Panel));
}

TEST_F(LayerTest, ScreenCentredFormReappearsWhereItWasLast)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = WidgetOf(*form)->frameGeometry();
    // Halving an odd size can put the centres one pixel apart.
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);

    WidgetOf(*form)->move(30, 40);
    form->Close();
    EXPECT_FALSE(form->Visible());
    form->Show();
    EXPECT_TRUE(form->Visible());
    // Centring belongs to the first showing only; a second Show must leave the window where it was
    // moved.
    EXPECT_EQ(WidgetOf(*form)->pos(), QPoint(30, 40));
}

TEST_F(LayerTest, ClientAreaExcludesTheMenuBarAndTheFrameIsFixed)
{
    EXPECT_EQ(form->ClientWidth(), 320);
    EXPECT_EQ(form->ClientHeight(), 240);
    // The menu bar is added on top of the 240 client pixels, not taken from them.
    EXPECT_EQ(WidgetOf(*form)->height(), 240 + WidgetOf(*form->Menu)->height());
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(WidgetOf(*form)->minimumSize(), WidgetOf(*form)->maximumSize());
}
