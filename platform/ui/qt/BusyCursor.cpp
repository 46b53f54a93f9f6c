// The wait cursor on Qt: the application's override cursor, over every window.
#include "platform/ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

void ShowWaitCursor(bool wait)
{
    if (wait)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}
