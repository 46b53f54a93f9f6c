// Message boxes and the common open and save dialogs. On Linux the dialogs are
// Qt's own widgets, not the desktop's, so they behave the same everywhere.
//
// Shared, in platform/ui/Dialogs.cpp: what the boxes say and what a filter
// holds. Each back end supplies the windows: ShowBox and TFileDialog::Execute.
#pragma once

#include <string>
#include <vector>

class TForm;

// Both message boxes are modal, captioned with the application's title and
// centred on the window they belong to, the active one or, right after a file
// dialog, the dialog's owner: the text and one OK button, which Enter and Esc
// also press.

// A plain box, without an icon.
void ShowMessage(const std::string& text);

// The error box, in which the exception boundary and the program's entry show
// what went wrong: the error icon, and a full stop added to a message whose
// last character is above ".".
void ShowErrorBox(const std::string& message);

enum class TBoxIcon { None, Error };
// Back end: the box itself, with the text as it is given.
void ShowBox(const std::string& text, TBoxIcon icon);

// One entry of a file dialog's filter: the description the dialog shows and
// the patterns it matches ("*.bmp").
struct TFilterEntry {
    std::string Description;
    std::vector<std::string> Patterns;
    friend bool operator==(const TFilterEntry&, const TFilterEntry&) = default;
};

// The entries of "description|pattern|description|pattern...", the patterns
// of one entry separated by ";"; a description without its pattern is left
// out, and so are empty patterns.
std::vector<TFilterEntry> FilterEntries(const std::string& filter);

class TFileDialog {
public:
    virtual ~TFileDialog() = default;

    // "description|pattern|description|pattern..."; several patterns of one
    // entry are separated by ";". Patterns match without regard to case.
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& filter) { filter_ = filter; }
    // Added, after a ".", to a name typed without an extension.
    void SetDefaultExt(const std::string& extension) { defaultExt_ = extension; }
    // The chosen file's full name; shown pre-filled the next time.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }

    // Runs the dialog modally over the owner's window; true when the user
    // confirmed. Back end.
    bool Execute();

protected:
    TFileDialog(const TForm& owner, bool save);

private:
    const TForm* owner_;
    bool save_;
    std::string filter_;
    std::string defaultExt_;
    std::string fileName_;
};

// Also returns the name of a file that does not exist.
class TOpenDialog : public TFileDialog {
public:
    explicit TOpenDialog(const TForm& owner) : TFileDialog(owner, false) {}
};

// Replaces an existing file without asking.
class TSaveDialog : public TFileDialog {
public:
    explicit TSaveDialog(const TForm& owner) : TFileDialog(owner, true) {}
};
