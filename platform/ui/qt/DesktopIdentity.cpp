// The program's desktop entry and icon, told to Qt once at start-up.
#include "platform/ui/qt/DesktopIdentity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

void ApplyDesktopIdentity()
{
    Q_INIT_RESOURCE(program_icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("kalvosh"));
    QIcon compiledIn;
    // Every rendition the build compiled in; each gives its own size.
    for (const QFileInfo& rendition : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        compiledIn.addFile(rendition.filePath());
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kalvosh"), compiledIn));
}
