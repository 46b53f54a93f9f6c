// The main window on Qt: its client area under the menu bar, its commands
// reached by keys, Exit and the close box ending the message loop, and the
// forms that start-up creates.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <functional>

#include "platform/ui/qt/QtPeers.h"
#include "tests/forms/MainWindowFixture.h"

// The menu bar lies outside the client area, which holds every control; a
// label's width follows its caption in the font this system has. Where each
// control lies is the shared layout scenario's (tests/scenarios).
TEST_F(MainWindowTest, TheClientAreaLiesBelowTheMenuBarAndHoldsTheControls)
{
    EXPECT_GE(ClientWidgetOf(*Form1)->y(), WidgetOf(*Form1->MainMenu1)->height());
    for (TControl* control : std::initializer_list<TControl*>{Form1->Image1, Form1->Image2, Form1->Bevel1,
                                                              Form1->Bevel2, Form1->Label1, Form1->Label2,
                                                              Form1->Label4, Form1->Label5, Form1->StatusBar1,
                                                              Form1->Stretch, Form1->Center})
        EXPECT_EQ(WidgetOf(*control)->parentWidget(), ClientWidgetOf(*Form1));
    for (TLabel* label : {Form1->Label1, Form1->Label2, OKThresholdDlg->Label1}) {
        SCOPED_TRACE(label->Caption());
        EXPECT_EQ(label->Width(), WidgetOf(*label)->sizeHint().width());
    }
    EXPECT_EQ(WidgetOf(*Form1)->font().pixelSize(), 11);
}

TEST_F(MainWindowTest, HelpAboutAndProcessThresholdingAreReachableByKeys)
{
    bool ran = false;
    // Replacing the handler shows that the keys reach the item without running its real command.
    Form1->a1->OnClick = [&] { ran = true; };
    ChooseMenu(*Form1, 'h', 'a');
    EXPECT_TRUE(ran);
    // Cleared so that the first command's success cannot pass for the second's.
    ran = false;
    Form1->Thresholding->OnClick = [&] { ran = true; };
    ChooseMenu(*Form1, 'p', 't');
    EXPECT_TRUE(ran);
}

namespace {

// Runs the message loop with `action` as its first event; true when the loop
// ended by itself, false when a guard had to end it after 5 s.
bool MessageLoopEndsAfter(const std::function<void()>& action)
{
    bool ended = true;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ended = false;
        QCoreApplication::quit();
    });
    // The guard is local, so it is destroyed on return and cannot end the loop of a later test.
    guard.start(5000);
    // The action has to run from inside the loop: a quit requested before exec() starts has no
    // effect, and the loop would then run until the guard fires.
    QTimer::singleShot(0, action);
    QApplication::exec();
    return ended;
}

}  // namespace

TEST_F(MainWindowTest, ExitClosesTheMainWindowAndEndsTheMessageLoop)
{
    EXPECT_TRUE(MessageLoopEndsAfter([] { ChooseMenu(*Form1, 'f', 'e'); }));
    EXPECT_FALSE(Form1->Visible());
}

TEST_F(MainWindowTest, TheMainWindowsCloseBoxEndsTheMessageLoop)
{
    EXPECT_TRUE(MessageLoopEndsAfter([] { WidgetOf(*Form1)->close(); }));
    EXPECT_FALSE(Form1->Visible());
}

TEST_F(MainWindowTest, StartUpCreatesTheThreeFormsHiddenButTheMain)
{
    EXPECT_EQ(Application.MainForm(), Form1);
    ASSERT_NE(AboutBox, nullptr);
    ASSERT_NE(OKThresholdDlg, nullptr);
    EXPECT_FALSE(AboutBox->Visible());
    EXPECT_FALSE(OKThresholdDlg->Visible());
    EXPECT_EQ(AboutBox->Caption(), "About");
    EXPECT_EQ(OKThresholdDlg->Caption(), "Setting Threshold Value");
    EXPECT_TRUE(WidgetOf(*OKThresholdDlg)->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(WidgetOf(*AboutBox)->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MainWindowTest, CheckBoxCaptionsFitTheirBoxesInTheFontThisSystemHas)
{
    for (TCheckBox* box : {Form1->Stretch, Form1->Center}) {
        SCOPED_TRACE(box->Caption());
        EXPECT_LE(WidgetOf(*box)->sizeHint().width(), box->Width());
    }
}
