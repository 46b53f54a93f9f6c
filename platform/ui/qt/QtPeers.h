// The Qt side of the layer's objects. The interface headers hold each
// control, form and menu through a peer they only name. This header says what
// a control's peer is in Qt (the form's TFormWindow and the menus' peers are
// defined in Forms.cpp and Menus.cpp, the only sources that look inside them),
// and hands the widgets to the back end's sources and to the tests and
// benchmarks that drive them as a user would. Nothing above the layer
// includes it.
#pragma once

class QAction;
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

QWidget* WidgetOf(const TControl& control);
// The form's outer window.
QWidget* WidgetOf(const TForm& form);
// The form's client area, which its controls sit in.
QWidget* ClientWidgetOf(const TForm& form);
// The action a menu item is shown and chosen through.
QAction* ActionOf(const TMenuItem& item);
QMenuBar* WidgetOf(const TMainMenu& menu);
