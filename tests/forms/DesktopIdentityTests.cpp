// What the desktop sees of the program: the desktop entry it names as its own
// and the icon its windows carry.
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QWidget>

#include "tests/forms/MainWindowFixture.h"

TEST_F(MainWindowTest, TheProgramNamesItsDesktopEntryAndEveryWindowCarriesItsIcon)
{
    EXPECT_EQ(QGuiApplication::desktopFileName(), "kalvosh");
    for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(AboutBox), static_cast<TForm*>(OKThresholdDlg)}) {
        SCOPED_TRACE(form->Caption());
        const QImage icon = form->Widget()->windowIcon().pixmap(64, 64).toImage();
        ASSERT_FALSE(icon.isNull());
        // The binarised half of the picture: a black band above white.
        EXPECT_EQ(icon.pixelColor(50, 10), QColor(Qt::black));
        EXPECT_EQ(icon.pixelColor(50, 24), QColor(Qt::white));
    }
}
