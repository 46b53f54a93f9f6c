/*
 * Makes the title from the executable's file name: "KALVOSH.bin" gives "Kalvosh".
 */
#include "platform/ui/ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

std::string TitleFromExecutable(const std::string& path)
{
    QString name = QFileInfo(QString::fromStdString(path)).fileName();
    // With no dot, indexOf gives -1 and left(-1) keeps the whole name.
    name = name.left(name.indexOf(u'.'));
    for (qsizetype i = 1; i < name.size(); ++i) name[i] = name[i].toLower();
    return name.toStdString();
}

std::string ApplicationTitle()
{
    return TitleFromExecutable(QCoreApplication::applicationFilePath().toStdString());
}
