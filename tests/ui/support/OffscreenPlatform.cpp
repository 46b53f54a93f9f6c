// Qt's offscreen platform without its warnings, and forms shown ready to paint.
#include "tests/ui/support/OffscreenPlatform.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "platform/ui/Forms.h"
#include "platform/ui/qt/QtPeers.h"

namespace {

// Filters Qt's messages by their opening words, passing the rest to the handler kept here, and
// shows forms until they are exposed.
QtMessageHandler standardMessageHandler = nullptr;

void LogUnlessPlatformWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(u"This plugin does not support")) standardMessageHandler(type, context, message);
}

}  // namespace

void QuietPlatformWarnings()
{
    // Installed once only: a second installation would return the filter itself as the previous
    // handler, and passing a message on would then recurse without end.
    if (!standardMessageHandler) standardMessageHandler = qInstallMessageHandler(LogUnlessPlatformWarning);
}

void ShowPaintable(TForm& form)
{
    form.Show();
    if (!QTest::qWaitForWindowExposed(WidgetOf(form)))
        qWarning("the window \"%s\" could not be painted within 5 s", form.Caption().c_str());
    // Handles the events still queued after the exposure, such as a first paint, before the caller
    // goes on.
    QCoreApplication::processEvents();
}
