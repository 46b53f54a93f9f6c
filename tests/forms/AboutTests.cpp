// The about box on Qt: its texts and picture inside the panel, the rights
// line in blue, and no modal loop. Its texts, places, keys and where it
// opens are the shared scenarios' (tests/scenarios).
#include <QApplication>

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

TEST_F(MainWindowTest, AboutIsShownWithoutAModalLoop)
{
    ChooseMenu(*Form1, 'h', 'a');
    ASSERT_TRUE(AboutBox->Visible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
