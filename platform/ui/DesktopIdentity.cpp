/*
 * Gives the running application its desktop file name and a window icon, from the icon theme or
 * else from compiled-in PNGs.
 */
#include "platform/ui/DesktopIdentity.h"

#include <QApplication>
#include <QIcon>

void ApplyDesktopIdentity()
{
    Q_INIT_RESOURCE(program_icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("kalvosh"));
    QIcon compiledIn;
    for (const int size : {32, 64, 128})
        compiledIn.addFile(QStringLiteral(":/icons/kalvosh-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kalvosh"), compiledIn));
}
