// A small form built from its own description, holding one of each control
// the layer's tests drive.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/FormDescription.h"

class TTestForm : public TForm {
public:
    // The entries in Description name these pointers; they are null until the form has been built
    // from it.
    TMainMenu* Menu = nullptr;
    TMenuItem* FileItem = nullptr;
    TMenuItem* FormatItem = nullptr;
    TMenuItem* EditItem = nullptr;
    TMenuItem* FirstItem = nullptr;
    TMenuItem* ExitItem = nullptr;
    TMenuItem* ExtraItem = nullptr;
    TMenuItem* DotsItem = nullptr;
    TMenuItem* OtherItem = nullptr;
    TPanel* Panel = nullptr;
    TLabel* PanelLabel = nullptr;
    TLabel* Caption = nullptr;
    TButton* OK = nullptr;
    TButton* Cancel = nullptr;
    TCheckBox* Box = nullptr;
    TScrollBar* Bar = nullptr;
    TImage* Image = nullptr;

    void OKClick() { events.push_back("ok"); }
    void CancelClick() { events.push_back("cancel"); }
    // Reads the box when called, so the event names the state after the change.
    void BoxClick() { events.push_back(Box->Checked() ? "checked" : "unchecked"); }
    void BarChange() { positions.push_back(Bar->Position()); }

    // What the handlers reported, oldest first; a handler that a test replaces no longer writes
    // here.
    std::vector<std::string> events;
    // One entry for each OnChange call, so a report too many shows.
    std::vector<int> positions;

    static const TFormDescription<TTestForm> Description;
};
