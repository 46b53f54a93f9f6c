// The widgets behind the layer's objects, for the back end's sources and for
// the tests and benchmarks that drive them.
#include "platform/ui/qt/QtPeers.h"

#include <QMenuBar>

#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/qt/FormWindow.h"

TMainMenuPeer::TMainMenuPeer() : bar_(new QMenuBar) {}

QWidget* WidgetOf(const TControl& control) { return control.Peer().Widget(); }

QWidget* WidgetOf(const TForm& form) { return &form.Window(); }

QWidget* ClientWidgetOf(const TForm& form) { return form.Window().Client(); }

QAction* ActionOf(const TMenuItem& item) { return item.Peer().Action(); }

QMenuBar* WidgetOf(const TMainMenu& menu) { return menu.Peer().Bar(); }
