// HELP > About and the about box.
#include <QApplication>
#include <QTest>

#include "platform/ui/qt/QtPeers.h"
#include "tests/forms/MainWindowFixture.h"

TEST_F(MainWindowTest, AboutBoxShowsItsTextsAndPictureInThePanel)
{
    // Named because it cannot be told from ordinary spaces in a literal. The blanks at the end of
    // a caption are part of it, and the comparison below is exact.
    const std::string ideographicSpace = "\u3000";
    struct Case {
        const char* name;
        TLabel* label;
        std::string caption;
        int left, top;
    };
    const Case cases[] = {
        {"ProductName", AboutBox->ProductName, "Orvelin" + ideographicSpace + ideographicSpace, 16, 16},
        {"Copyright", AboutBox->Copyright, "範例一：開啟BMP檔", 16, 32},
        {"Comments", AboutBox->Comments, "二元化" + std::string(3, ' '), 64, 48},
        {"Version", AboutBox->Version, "版本 1.0" + std::string(6, ' '), 16, 88},
        {"Label3", AboutBox->Label3, "日期：2004-08-24" + std::string(8, ' '), 15, 105},
        {"Label2", AboutBox->Label2, "作者：Kalvosh 開發小組" + ideographicSpace + ideographicSpace, 16, 122},
        {"Label4", AboutBox->Label4, "影像處理教學範例" + ideographicSpace + "  " + ideographicSpace, 16, 138},
        {"Label5", AboutBox->Label5, "Free for teaching use.", 112, 162},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.label->Caption(), c.caption);
        // Each label has to be a child of the panel, not of the form itself.
        EXPECT_EQ(WidgetOf(*c.label)->parentWidget(), WidgetOf(*AboutBox->Panel1));
        EXPECT_EQ(c.label->Left(), c.left);
        EXPECT_EQ(c.label->Top(), c.top);
    }
    EXPECT_EQ(AboutBox->Comments->Width(), 57);  // word wrap keeps the designed width
    // WindowText is the palette role in which a QLabel draws its text.
    EXPECT_EQ(WidgetOf(*AboutBox->Label5)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(AboutBox->Panel1->Left(), 8);
    EXPECT_EQ(AboutBox->Panel1->Width(), 337);
    EXPECT_EQ(AboutBox->Panel1->Height(), 185);
    EXPECT_EQ(AboutBox->OKButton->Caption(), "OK");
    EXPECT_EQ(AboutBox->OKButton->Top(), 204);

    TImage& icon = *AboutBox->ProgramIcon;
    EXPECT_EQ(WidgetOf(icon)->parentWidget(), WidgetOf(*AboutBox->Panel1));
    EXPECT_EQ(icon.Width(), 97);
    EXPECT_EQ(icon.Height(), 89);
    EXPECT_TRUE(icon.Stretch());
    EXPECT_FALSE(icon.Center());
    // The bitmap keeps its own 153 x 133 pixels although the control showing it is 97 x 89:
    // stretching must not alter the stored picture.
    const TBitmap& picture = icon.Picture().Bitmap();
    EXPECT_EQ(picture.Width(), 153);
    EXPECT_EQ(picture.Height(), 133);
    EXPECT_EQ(picture.PixelFormat(), pf8bit);
    EXPECT_EQ(picture.Palette().size(), 256u);
}

// One continuous session: each step starts from the state the step before left, so the order of
// the blocks matters.
TEST_F(MainWindowTest, AboutIsShownWithoutBeingModalEnterClosesItAndEscDoesNothing)
{
    ChooseMenu(*Form1, 'h', 'a');
    ASSERT_TRUE(AboutBox->Visible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The wait comes before the focus check because Qt reports no focus widget until one of its
    // windows is active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*AboutBox)));
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(*AboutBox->OKButton));

    // Both keys go to the form's widget and not to the focused button, so the form itself has to
    // act on Return and leave Escape without effect.
    QTest::keyClick(WidgetOf(*AboutBox), Qt::Key_Escape);
    EXPECT_TRUE(AboutBox->Visible());
    QTest::keyClick(WidgetOf(*AboutBox), Qt::Key_Return);
    EXPECT_FALSE(AboutBox->Visible());

    // While it is up the main window's commands still run.
    ChooseMenu(*Form1, 'h', 'a');
    // The answer is arranged before the command that raises the message, and its text is read once
    // the command has returned. No picture has been opened in this test, which is why the command
    // ends in a message.
    auto box = script.AnswerBox();
    ChooseMenu(*Form1, 'p', 't');
    EXPECT_EQ(box->text, "You need to load an image first!");
    EXPECT_TRUE(AboutBox->Visible());

    // Moved while open, then closed and shown again: the box must return to 50, 60, so a placement
    // repeated at each showing would fail the last check.
    WidgetOf(*AboutBox)->move(50, 60);
    QTest::mouseClick(WidgetOf(*AboutBox->OKButton), Qt::LeftButton);
    EXPECT_FALSE(AboutBox->Visible());
    ChooseMenu(*Form1, 'h', 'a');
    EXPECT_EQ(WidgetOf(*AboutBox)->pos(), QPoint(50, 60));
}
