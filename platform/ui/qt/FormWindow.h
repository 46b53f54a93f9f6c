// A form's window on Qt: a top-level widget whose layout holds the menu bar
// and, under it, the client area with the controls. It places itself the
// first time it is shown, takes the program's other windows along when it is
// minimised, and hands Enter and Esc to its form.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/ui/Forms.h"
#include "platform/ui/qt/QtPeers.h"

class QAccessibleInterface;

class TFormWindow : public QWidget {
public:
    explicit TFormWindow(TForm& form);
    ~TFormWindow() override;

    void TakeOthersAlongWhenMinimized() { takesOthersAlong_ = true; }

    QWidget* Client() const { return client_.Widget(); }
    TControlPeer& ClientPeer() { return client_; }
    void SetFirstFocus(QWidget* widget) { firstFocus_ = widget; }

    void SetPosition(TPosition position, int left, int top)
    {
        position_ = position;
        designed_ = QPoint(left, top);
    }

    // The first time the designed position, kept whole on the screen, or the
    // centre of the screen; afterwards where the window was last. The layout
    // sets the final size first.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    // The window manager tells Qt of the frame it has put around a window
    // with the window's new place.
    void moveEvent(QMoveEvent* event) override;
    // Minimised by the user, through the window manager, or restored.
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Every form's window, in the order the forms were made.
    static std::vector<TFormWindow*>& All();
    void MinimizeOthers();
    void RestoreOthers();
    static QAccessibleInterface* Accessibility(const QString& className, QObject* object);

    TForm& form_;
    TControlPeer client_{nullptr};
    TPosition position_ = poDesigned;
    QPoint designed_;
    bool placed_ = false;
    bool keepWholeWhenFramed_ = false;
    bool takesOthersAlong_ = false;
    QMetaObject::Connection focusWatch_;
    // The windows minimised with this one.
    std::vector<QPointer<TFormWindow>> carried_;
    QPoint lastPosition_;
    QWidget* firstFocus_ = nullptr;
};
