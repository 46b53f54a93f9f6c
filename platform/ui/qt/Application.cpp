// Starting Qt for the application, and its message loop.
#include "platform/ui/Application.h"

#include <QApplication>

#include "platform/ui/qt/DesktopIdentity.h"
#include "platform/ui/qt/ProcessSetup.h"

class TApplicationPeer : public QApplication {
public:
    TApplicationPeer(int& argc, char** argv) : QApplication(argc, argv) {}
};

void TApplicationPeerEnd::operator()(TApplicationPeer* peer) const { delete peer; }

void TApplication::Initialize()
{
    if (!QApplication::instance()) {
        // Qt keeps references to these for the application's lifetime. The
        // executable's name alone: the program reads no command line.
        static int argc = 1;
        static char name[] = "Kalvosh";
        static char* argv[] = {name, nullptr};
        ownApplication_.reset(new TApplicationPeer(argc, argv));
    }
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyDesktopIdentity();
    IgnoreFileSizeSignal();
    KeepNoSettingsFiles();
}

void TApplication::RunMessageLoop() { QApplication::exec(); }

void TApplication::EndMessageLoop() { QCoreApplication::quit(); }
