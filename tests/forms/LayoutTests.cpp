// The main window as its description lays it out, its menu, and the forms
// that start-up creates.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <functional>

#include "platform/ui/qt/QtPeers.h"
#include "tests/forms/MainWindowFixture.h"

TEST_F(MainWindowTest, ClientAreaAndControlsSitWhereTheLayoutPutsThem)
{
    EXPECT_EQ(Form1->Caption(), "Orvelin範例-Kalvosh");
    EXPECT_EQ(Form1->ClientWidth(), 858);
    EXPECT_EQ(Form1->ClientHeight(), 531);
    // The menu bar lies outside the client area.
    EXPECT_GE(ClientWidgetOf(*Form1)->y(), WidgetOf(*Form1->MainMenu1)->height());

    // The status bar fills the bottom of the client area: 512 + 19 is the client height of 531,
    // and it is as wide as the area, 858.
    const ExpectedBounds cases[] = {
        {"Image1", Form1->Image1, 17, 16, 400, 400},   {"Image2", Form1->Image2, 440, 16, 400, 400},
        {"Bevel1", Form1->Bevel1, 8, 8, 417, 417},     {"Bevel2", Form1->Bevel2, 432, 8, 417, 417},
        // A label's width follows its caption in the font this system has.
        {"Label1", Form1->Label1, 8, 432, WidgetOf(*Form1->Label1)->sizeHint().width(), 20},
        {"Label2", Form1->Label2, 7, 459, WidgetOf(*Form1->Label2)->sizeHint().width(), 20},
        {"Label4", Form1->Label4, 116, 432, 4, 20},    {"Label5", Form1->Label5, 112, 459, 4, 20},
        {"StatusBar1", Form1->StatusBar1, 0, 512, 858, 19},
        {"Stretch", Form1->Stretch, 232, 433, 129, 25}, {"Center", Form1->Center, 231, 457, 129, 25},
    };
    ExpectBounds(cases);
    // Positions are relative to the parent widget, so the bounds above mean client-area
    // coordinates only while each control is a direct child of the client widget.
    for (const ExpectedBounds& c : cases)
        EXPECT_EQ(WidgetOf(*c.control)->parentWidget(), ClientWidgetOf(*Form1)) << c.name;
    // For a top-level widget pos() includes the window frame, unlike the client sizes checked
    // above.
    EXPECT_EQ(WidgetOf(*Form1)->pos(), QPoint(105, 50));
    // QFont gives -1 as the pixel size of a font set in points, so these two lines also require
    // fonts set in pixels, which do not grow with the screen's resolution.
    EXPECT_EQ(WidgetOf(*Form1->Label1)->font().pixelSize(), 16);
    EXPECT_EQ(WidgetOf(*Form1)->font().pixelSize(), 11);
}

TEST_F(MainWindowTest, EveryMenuItemHasItsAccessKey)
{
    const QList<QAction*> bar = WidgetOf(*Form1->MainMenu1)->actions();
    QStringList topLevel;
    for (QAction* action : bar) topLevel << action->text();
    EXPECT_EQ(topLevel, QStringList({"&FILE", "&PROCESS", "&HELP"}));

    // One list for each top-level menu, in the order of the bar, since the loop pairs them by
    // index.
    const std::vector<QStringList> items = {{"&Open", "&Save", "&Exit"}, {"&Grey Tone", "&Thresholding"}, {"&About"}};
    for (qsizetype i = 0; i < bar.size(); ++i) {
        QStringList texts;
        for (QAction* action : bar[i]->menu()->actions()) texts << action->text();
        EXPECT_EQ(texts, items[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Form1->FILE1->Caption(), "&FILE");
    // The caption of this item has no ampersand although its action's text is "&Open", whereas
    // FILE1 keeps the ampersand in its caption.
    EXPECT_EQ(Form1->OPEN1->Caption(), "Open");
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
    // The main form is the one the fixture creates first.
    EXPECT_EQ(Application.MainForm(), Form1);
    ASSERT_NE(AboutBox, nullptr);
    ASSERT_NE(OKThresholdDlg, nullptr);
    // The fixture shows Form1 alone, so these two must still be hidden after their creation.
    EXPECT_FALSE(AboutBox->Visible());
    EXPECT_FALSE(OKThresholdDlg->Visible());
    EXPECT_EQ(AboutBox->Caption(), "About");
    EXPECT_EQ(OKThresholdDlg->Caption(), "Setting Threshold Value");
    EXPECT_EQ(AboutBox->ClientWidth(), 354);
    EXPECT_EQ(OKThresholdDlg->ClientHeight(), 416);
    EXPECT_TRUE(WidgetOf(*OKThresholdDlg)->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(WidgetOf(*AboutBox)->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MainWindowTest, CaptionsFitTheirPlacesInTheFontThisSystemHas)
{
    // Label1 starts at 8 and its value at 116, so the caption may be at most 108 pixels wide; for
    // Label2 it is 112 - 7 = 105.
    EXPECT_LE(Form1->Label1->Left() + Form1->Label1->Width(), Form1->Label4->Left());
    EXPECT_LE(Form1->Label2->Left() + Form1->Label2->Width(), Form1->Label5->Left());
    for (TCheckBox* box : {Form1->Stretch, Form1->Center}) {
        SCOPED_TRACE(box->Caption());
        // The check boxes have a fixed width of 129, while the size hint is what the caption needs
        // in this font; a larger hint would mean a caption cut short.
        EXPECT_LE(WidgetOf(*box)->sizeHint().width(), box->Width());
    }
}
