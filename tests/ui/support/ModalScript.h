// Answers the modal windows a test causes, in the order they appear, from
// inside their own event loops; a modal window nobody expected is reported and
// closed, so a test never hangs on one.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

class QFileDialog;

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
};

class ModalScript {
public:
    ModalScript();
    ~ModalScript();

    // The next modal window is handed to `answer`.
    void Then(std::function<void(QWidget*)> answer);

    // The next modal window is a file dialog: the name is entered into its
    // file name box and Enter pressed.
    void TypeFileName(const QString& name);
    // Types `name` into an open file dialog's name box, once its folder has
    // shown, without pressing Enter.
    static void TypeInto(QFileDialog& dialog, const QString& name);
    // The next modal window is a file dialog, which is cancelled with Esc.
    void CancelFileDialog();
    // The next modal window is a message box: it is recorded into `seen` and
    // answered with `key` (Enter unless said otherwise).
    void AnswerBox(std::shared_ptr<SeenBox> seen, Qt::Key key = Qt::Key_Return);
    std::shared_ptr<SeenBox> AnswerBox(Qt::Key key = Qt::Key_Return);

    // `watch` sees every modal window as it appears, before its answer.
    void WatchEach(std::function<void(QWidget*)> watch) { watch_ = std::move(watch); }
    const std::function<void(QWidget*)>& Watch() const { return watch_; }

    // Every answer was used.
    bool Done() const { return answers_.empty(); }

private:
    void Poll();

    std::deque<std::function<void(QWidget*)>> answers_;
    std::function<void(QWidget*)> watch_;
    QTimer timer_;
    QWidget* answering_ = nullptr;
};
