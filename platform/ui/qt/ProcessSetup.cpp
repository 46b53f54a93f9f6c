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
