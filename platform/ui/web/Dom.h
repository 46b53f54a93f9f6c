// The C++ side's calls into the page (Page.js) and the events coming back:
// every element the back end makes is known here by a number.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dom {

// What the page reports of an element, as Page.js numbers it.
enum class Event { Click = 1, Change = 2, Close = 3, DefaultKey = 4, CancelKey = 5, ScrollTo = 6, StepSmall = 7, StepLarge = 8,
                   // not from the page: the element's paint that PaintLater put off
                   Paint = 100 };
using Handler = std::function<void(Event event, int value)>;

// The page's side is set up once, before the first element is made.
void Start();

// `handler` runs, inside the exception boundary, for each event of element `id`.
void Listen(int id, Handler handler);
// The element's object is gone: the element goes from the page with what it
// holds, and its handler with it.
void Forget(int id);
// Runs once the event being handled has run to its end (a command that wrote
// a file to hand to the browser).
void AfterEvent(std::function<void()> work);
// Element `id` gets a Paint event once the program next waits: at the end of
// the event being handled, or when it shows a box or a dialog. A picture
// changed and then written to within one handler is drawn once, as it ends,
// as a desktop's window is painted only when its program waits again.
void PaintLater(int id);
// The paints put off until now run (before the program waits).
void PaintPending();

struct FormElements {
    int form;
    int client;
};
FormElements MakeForm();
void SetFormCaption(int form, const std::string& caption);
void SetClientSize(int form, int width, int height);
void SetBorder(int form, bool dialogFrame, bool closeBox, bool stayOnTop);
void SetPosition(int form, bool centred, int left, int top);
void SetFormColour(int form, const char* colour);
void SetFont(int element, const std::string& family, int pixels, const char* colour);
void SetTabOrder(int form, const std::vector<int>& elements);
void ShowForm(int form);
void HideForm(int form);
void BringToFront(int form);

// Kinds: "label", "button", "checkbox", "bevel", "panel", "status", "image", "scrollbar".
int MakeControl(int parent, const char* kind);
void SetBounds(int element, int left, int top, int width, int height);
void SetVisible(int element, bool visible);
// A caption in which "&" marks the access key.
void SetCaption(int element, const std::string& caption);
void SetPlainText(int element, const std::string& text);
// On the element that takes the focus; an empty value removes the attribute.
void SetAttribute(int element, const char* name, const std::string& value);
void SetWordWrap(int element, bool wrap);
void LabelFor(int label, int control);
int TextWidth(int element, const std::string& text);
void SetChecked(int checkBox, bool checked);
bool Checked(int checkBox);
void SetBevelShape(int bevel, bool frame);
// The element that takes the keyboard focus for a control.
int FocusTarget(int element);

struct DeviceGeometry {
    double cornerX;
    double cornerY;
    double ratio;
};
DeviceGeometry ImageGeometry(int canvas);
void DrawImage(int canvas, int width, int height, int x, int y, const void* rgba, int pixelsWidth, int pixelsHeight);
// `element`'s Change handler runs when the page's device pixel ratio changes.
void WatchRatio(int element);

void SetScrollBar(int bar, int min, int max, int pageSize, int position);

int MakeMenuBar();
void AttachMenuBar(int form, int bar);
int MakeMenuTitle(int bar);
int MakeMenuItem(int title);
void SetMenuCaption(int item, const std::string& caption);

void SetBusy(bool busy);

// These wait, the program suspended until the user has answered.
void MessageBox(const std::string& caption, const std::string& text, bool error);
// The name typed, or none when cancelled.
bool SaveDialog(const std::string& caption, std::string& fileName);
// The name of the file picked, whose bytes are in `folder` by then; false when cancelled.
bool OpenDialog(const std::string& accept, const std::string& folder, std::string& fileName);
void Download(const std::string& path, const std::string& name);

std::string ProgramName();

}  // namespace dom
