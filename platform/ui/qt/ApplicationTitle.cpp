// The running executable's name, as Qt finds it.
#include "platform/ui/ApplicationTitle.h"

#include <QCoreApplication>

std::string ExecutablePath() { return QCoreApplication::applicationFilePath().toStdString(); }
