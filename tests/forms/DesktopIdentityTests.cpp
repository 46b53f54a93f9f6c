// What the desktop sees of the program: the desktop entry it names as its own
// and the icon its windows carry.
#include <QGuiApplication>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QImage>
#include <QWidget>

#include "platform/ui/qt/QtPeers.h"
#include "tests/forms/MainWindowFixture.h"

TEST_F(MainWindowTest, TheProgramNamesItsDesktopEntryAndEveryWindowCarriesItsIcon)
{
    EXPECT_EQ(QGuiApplication::desktopFileName(), "kalvosh");
    for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(AboutBox), static_cast<TForm*>(OKThresholdDlg)}) {
        SCOPED_TRACE(form->Caption());
        const QImage icon = WidgetOf(*form)->windowIcon().pixmap(64, 64).toImage();
        ASSERT_FALSE(icon.isNull());
        // The binarised half of the picture: a black band above white.
        EXPECT_EQ(icon.pixelColor(50, 10), QColor(Qt::black));
        EXPECT_EQ(icon.pixelColor(50, 24), QColor(Qt::white));
    }
}

// Panels, menus and window lists ask for these sizes; each is the SVG drawn at
// that size, not another size scaled.
TEST_F(MainWindowTest, TheWindowIconHasTheIconDrawnAtEverySizeAPanelAsksFor)
{
    const QList<QSize> offered = WidgetOf(*Form1)->windowIcon().availableSizes();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(offered.contains(QSize(size, size)));
        const QImage rendition(QStringLiteral(":/icons/kalvosh-%1.png").arg(size));
        ASSERT_EQ(rendition.size(), QSize(size, size));
        // In the SVG's 64 x 64: the black band at the top of the binarised
        // half spans 42..58 across and 6..16 down, white below it.
        const auto pixel = [size](int svg) { return svg * size / 64; };
        EXPECT_EQ(rendition.pixelColor(pixel(50), pixel(11)), QColor(Qt::black));
        EXPECT_EQ(rendition.pixelColor(pixel(50), pixel(24)), QColor(Qt::white));
    }
}
