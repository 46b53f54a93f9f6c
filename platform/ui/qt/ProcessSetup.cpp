// What start-up asks of the system and of Qt before any window opens: no end
// at the file-size limit, no settings files.
#include "platform/ui/qt/ProcessSetup.h"

#include <QSettings>
#include <csignal>

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void KeepNoSettingsFiles()
{
    // The dialogs' settings are the native ones; /dev/null is no folder, so
    // no settings file can exist or be created under it.
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, scope, "/dev/null");
}
