// The user a shared scenario drives the forms through: hands that choose
// menu commands, answer the modal windows they bring up, press keys, click
// and drag, and eyes that read what the system shows. Each back end's test
// program supplies one (MakeUser), so that a scenario written once against
// this interface runs over every back end: a new back end implements this
// class and compiles the scenarios (tests/scenarios/CMakeLists.txt) into a
// test program of its own, which starts its windowing as the program does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TControl;
class TForm;
class TScrollBar;

// The keys the scenarios press, whatever the system calls them.
enum class Key { Tab, Enter, Escape, Space, Left, Right, Up, Down, PageUp, PageDown, Home, End };

// What the user does with a modal window that a command brings up.
struct Reply {
    enum Kind { TypeFileName, CancelFileDialog, AnswerBox };
    Kind kind;
    std::string fileName = {};  // typed over what the name box holds, then Enter
    Key key = Key::Enter;       // the key that answers a message box
};
inline Reply TypeFileName(std::string name) { return {Reply::TypeFileName, std::move(name)}; }
inline Reply CancelFileDialog() { return {Reply::CancelFileDialog}; }
inline Reply AnswerBox(Key key = Key::Enter) { return {Reply::AnswerBox, {}, key}; }

// An open or save dialog as the user saw it when it came up.
struct ShownFileDialog {
    std::string caption;
    std::string fileType;  // the file type chosen in its list
    std::string fileName;  // what its name box held
};

// A message box as the user read it.
struct ShownBox {
    std::string caption;
    std::string text;
    bool errorIcon = false;
    int buttonCount = 0;
    std::string ownerCaption;  // the caption of the form it belongs to
};

// The modal windows a command brought up, in order.
struct Shown {
    std::vector<ShownFileDialog> fileDialogs;
    std::vector<ShownBox> boxes;
};

// A rectangle in the client area of a control's parent.
struct Place {
    int left, top, width, height;
    friend bool operator==(const Place&, const Place&) = default;
};

enum class Side { BeforeTheThumb, AfterTheThumb };

struct Colour {
    std::uint8_t red, green, blue;
    friend bool operator==(const Colour&, const Colour&) = default;
};

class User {
public:
    virtual ~User() = default;

    // Makes the form the active window, as a click on it would.
    virtual void Activate(TForm& form) = 0;
    // A command of the main window's menu, chosen by Alt and the drop-down's
    // access key, then the command's ('P', 'T'). Each modal window it brings
    // up is answered by the next reply; a modal window with no reply left
    // fails the test. Returns once the command and its windows are done.
    virtual Shown Choose(char dropDownKey, char commandKey, std::vector<Reply> replies = {}) = 0;
    // A key pressed in the active window.
    virtual void Press(Key key) = 0;
    // A click in the middle of the control.
    virtual void Click(TControl& control) = 0;
    // The form's close box.
    virtual void CloseBox(TForm& form) = 0;
    // The form taken by its caption and moved on the screen by dx, dy.
    virtual void DragByCaption(TForm& form, int dx, int dy) = 0;

    // A click in the scroll bar's trough, a little before or after the thumb.
    virtual void ClickTrough(TScrollBar& bar, Side side) = 0;
    // The thumb taken by the mouse and moved along the bar, `stepPixels` at a
    // time, `steps` times; after each move has moved the thumb, `atEachStep`
    // runs where it may read the program's state. The button is let go at
    // the end.
    virtual void DragThumb(TScrollBar& bar, int stepPixels, int steps, const std::function<void()>& atEachStep) = 0;

    // What the system shows. IsActive may wait a moment for the window
    // system to activate the form.
    virtual bool IsActive(const TForm& form) = 0;
    virtual bool HasFocus(const TControl& control) = 0;
    virtual std::string CaptionOf(const TForm& form) = 0;
    virtual std::string TextOf(const TControl& control) = 0;
    virtual bool IsShown(const TControl& control) = 0;
    // The width and height of the form's client area, and its frame's place
    // and size on the screen.
    virtual Place ClientAreaOf(const TForm& form) = 0;
    virtual Place FrameOf(const TForm& form) = 0;
    // The part of the screen windows are placed in (without a task bar).
    virtual Place ScreenArea() = 0;
    // The colour the control shows at a point of its client area.
    virtual Colour ColourShownAt(const TControl& control, int x, int y) = 0;
    // Where the control lies in its parent's client area.
    virtual Place PlaceOf(const TControl& control) = 0;
    // The height of the characters of the control's font, in pixels.
    virtual int FontHeightOf(const TControl& control) = 0;
    // The menu bar's titles and each drop-down's items, as shown, an
    // access key marked with '&'.
    virtual std::vector<std::pair<std::string, std::vector<std::string>>> MenuBarOf(const TForm& form) = 0;

    // Whether the program reaches files by their full paths, as on the
    // desktop. In the browser it is handed a picked file's name and bytes,
    // and hands a saved file over as a download of a name: the picker offers
    // only files there are and shows the page no caption or file types, a
    // download goes to no folder the program names, and the status bar and
    // the messages name files without their folders.
    virtual bool FilesHaveFullPaths() { return true; }

    // Every reply handed to Choose was used.
    virtual bool AllRepliesUsed() = 0;
};

// The user of this test program's back end.
std::unique_ptr<User> MakeUser();
