// The Qt side of the layer's objects. The interface headers hold each
// control, form and menu through a peer they only name. This header says what
// the peers of a control and of the menus are in Qt (the form's TFormWindow
// has FormWindow.h), and hands the widgets to the back end's sources and to
// the tests and benchmarks that drive them as a user would (QtPeers.cpp).
// Nothing above the layer includes it.
#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TControl;
class TForm;
class TMainMenu;
class TMenuItem;

// A control's widget, or a form's client area, which holds controls; the
// parent widget owns it, and the control only points at it.
class TControlPeer {
public:
    explicit TControlPeer(QWidget* widget) : widget_(widget) {}
    QWidget* Widget() const { return widget_; }

private:
    QWidget* widget_;
};

// A menu item is shown and chosen through an action; a drop-down item also
// has the menu its command items are added to.
class TMenuItemPeer {
public:
    TMenuItemPeer(QAction* action, QMenu* menu) : action_(action), menu_(menu) {}
    QAction* Action() const { return action_; }
    QMenu* Menu() const { return menu_; }

private:
    QAction* action_;
    QMenu* menu_;
};

class TMainMenuPeer {
public:
    TMainMenuPeer();
    QMenuBar* Bar() const { return bar_; }

private:
    QMenuBar* bar_;  // owned by the form's window once the form takes the menu
};

QWidget* WidgetOf(const TControl& control);
// The form's outer window.
QWidget* WidgetOf(const TForm& form);
// The form's client area, which its controls sit in.
QWidget* ClientWidgetOf(const TForm& form);
// The action a menu item is shown and chosen through.
QAction* ActionOf(const TMenuItem& item);
QMenuBar* WidgetOf(const TMainMenu& menu);
