#include "bench/Offscreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <stdlib.h>

#include "platform/ui/Application.h"

namespace {

QtMessageHandler standardHandler = nullptr;

void QuietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        standardHandler(type, context, message);
}

}  // namespace

void StartOffscreenApplication()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    standardHandler = qInstallMessageHandler(QuietPlatformWarnings);
    Application.Initialize();
}

void ShowPaintable(TForm& form)
{
    form.Show();
    QWidget* window = form.Widget();
    QElapsedTimer timer;
    timer.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && timer.elapsed() < 5000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}
