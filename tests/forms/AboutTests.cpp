// The about box on Qt: its texts and picture inside the panel, the rights
// line in blue, no modal loop, and reopened where it was left. Its texts,
// places and keys are the shared scenarios' (tests/scenarios).
#include <QApplication>
#include <QTest>

#include "platform/ui/qt/QtPeers.h"
#include "tests/forms/MainWindowFixture.h"

TEST_F(MainWindowTest, AboutBoxShowsItsTextsAndPictureInThePanel)
{
    for (TControl* control : std::initializer_list<TControl*>{
             AboutBox->ProductName, AboutBox->Copyright, AboutBox->Comments, AboutBox->Version, AboutBox->Label3,
             AboutBox->Label2, AboutBox->Label4, AboutBox->Label5, AboutBox->ProgramIcon})
        EXPECT_EQ(WidgetOf(*control)->parentWidget(), WidgetOf(*AboutBox->Panel1));
    EXPECT_EQ(WidgetOf(*AboutBox->Label5)->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    TImage& icon = *AboutBox->ProgramIcon;
    EXPECT_TRUE(icon.Stretch());
    EXPECT_FALSE(icon.Center());
    const TBitmap& picture = icon.Picture().Bitmap();
    EXPECT_EQ(picture.Width(), 153);
    EXPECT_EQ(picture.Height(), 133);
    EXPECT_EQ(picture.PixelFormat(), pf8bit);
    EXPECT_EQ(picture.Palette().size(), 256u);
}

TEST_F(MainWindowTest, AboutIsShownWithoutAModalLoopAndAgainWhereItWasLeft)
{
    ChooseMenu(*Form1, 'h', 'a');
    ASSERT_TRUE(AboutBox->Visible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    WidgetOf(*AboutBox)->move(50, 60);
    QTest::mouseClick(WidgetOf(*AboutBox->OKButton), Qt::LeftButton);
    EXPECT_FALSE(AboutBox->Visible());
    ChooseMenu(*Form1, 'h', 'a');
    EXPECT_EQ(WidgetOf(*AboutBox)->pos(), QPoint(50, 60));
}
