// The bridges between the C++ side and Page.js: one small JavaScript function
// for each call, and the one entry through which the page's events come in.
#include "platform/ui/web/Dom.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "platform/ui/ExceptionBoundary.h"

namespace {

// Passes calls from C++ to the page as element numbers and UTF-8 text, and brings the page's
// events back to handlers kept by element number. The state between calls is the handlers, the
// elements waiting for a paint and the work left for the end of an event. An incoming event runs
// its element's handler, then the waiting paints, then the left work. Calls that suspend the
// program for the user's answer run the waiting paints first, because the handler they were made
// from has not yet ended.
std::map<int, dom::Handler>& Handlers()
{
    static std::map<int, dom::Handler> handlers;
    return handlers;
}

// Element numbers in the order they first asked for a paint; PaintLater keeps a number from
// standing here twice.
std::vector<int>& PendingPaints()
{
    static std::vector<int> elements;
    return elements;
}

std::vector<std::function<void()>>& AfterWork()
{
    static std::vector<std::function<void()>> work;
    return work;
}

// A string the page made with allocateUTF8, taken over and freed; none for 0.
bool TakeString(char* made, std::string& into)
{
    // Null leaves the caller's string as it was, so a cancelled dialog keeps the name it started
    // with.
    if (!made) return false;
    into = made;
    std::free(made);
    return true;
}

}  // namespace

extern "C" {

// The page's events: the element's handler runs to its end, the program
// waiting inside it for boxes and dialogs, before what it left to do after.
EMSCRIPTEN_KEEPALIVE void kalvosh_event(int id, int kind, int value)
{
    // An event for an element already forgotten finds no handler, yet the waiting paints and the
    // left work still run.
    const auto found = Handlers().find(id);
    if (found != Handlers().end()) {
        const dom::Handler handler = found->second;  // a copy: the handler may forget itself
        RunGuarded([&] { handler(static_cast<dom::Event>(kind), value); });
    }
    dom::PaintPending();
    std::vector<std::function<void()>> work;
    // Swapped out first: a step may call AfterEvent while the loop runs, and its addition then
    // goes to the emptied list for the next event instead of growing the vector being walked.
    work.swap(AfterWork());
    for (const auto& step : work) RunGuarded(step);
}

}  // extern "C"

EM_JS(void, js_start, (), { Module.kalvosh.start(); });
EM_JS(void, js_remove_element, (int e), { Module.kalvosh.removeElement(e); });
EM_JS(int, js_make_form, (), { return Module.kalvosh.makeForm(); });
EM_JS(void, js_set_form_caption, (int f, const char* c), { Module.kalvosh.setFormCaption(f, UTF8ToString(c)); });
EM_JS(void, js_set_client_size, (int f, int w, int h), { Module.kalvosh.setClientSize(f, w, h); });
EM_JS(void, js_set_border, (int f, int d, int c, int t), { Module.kalvosh.setBorder(f, d, c, t); });
EM_JS(void, js_set_position, (int f, int c, int l, int t), { Module.kalvosh.setPosition(f, c, l, t); });
EM_JS(void, js_set_form_colour, (int f, const char* c), { Module.kalvosh.setFormColour(f, UTF8ToString(c)); });
EM_JS(void, js_set_font, (int e, const char* f, int px, const char* c),
      { Module.kalvosh.setFont(e, UTF8ToString(f), px, c ? UTF8ToString(c) : ""); });
// HEAP32 is indexed in 4-byte ints, so the byte address is divided by 4: three numbers at address
// 4096 are entries 1024 to 1026. Array.from copies them out of the program's memory, so the page's
// list stays valid after the caller's vector is gone.
EM_JS(void, js_set_tab_order, (int f, const int* ids, int n),
      { Module.kalvosh.setTabOrder(f, Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + n))); });
EM_JS(void, js_show_form, (int f), { Module.kalvosh.showForm(f); });
EM_JS(void, js_hide_form, (int f), { Module.kalvosh.hideForm(f); });
EM_JS(void, js_bring_to_front, (int f), { Module.kalvosh.bringToFront(f); });
EM_JS(int, js_make_control, (int p, const char* k), { return Module.kalvosh.makeControl(p, UTF8ToString(k)); });
EM_JS(void, js_set_bounds, (int e, int l, int t, int w, int h), { Module.kalvosh.setBounds(e, l, t, w, h); });
EM_JS(void, js_set_visible, (int e, int v), { Module.kalvosh.setVisible(e, v); });
EM_JS(void, js_set_caption, (int e, const char* c), { Module.kalvosh.setCaption(e, UTF8ToString(c)); });
EM_JS(void, js_set_plain_text, (int e, const char* c), { Module.kalvosh.setPlainText(e, UTF8ToString(c)); });
EM_JS(void, js_set_attribute, (int e, const char* n, const char* v),
      { Module.kalvosh.setAttribute(e, UTF8ToString(n), v ? UTF8ToString(v) : null); });
EM_JS(void, js_set_word_wrap, (int e, int w), { Module.kalvosh.setWordWrap(e, w); });
EM_JS(void, js_label_for, (int l, int c), { Module.kalvosh.labelFor(l, c); });
EM_JS(int, js_text_width, (int e, const char* t), { return Module.kalvosh.textWidth(e, UTF8ToString(t)); });
EM_JS(void, js_set_checked, (int e, int c), { Module.kalvosh.setChecked(e, c); });
EM_JS(int, js_checked, (int e), { return Module.kalvosh.checked(e); });
EM_JS(void, js_set_bevel_shape, (int e, int f), { Module.kalvosh.setBevelShape(e, f); });
EM_JS(int, js_focus_target, (int e), { return Module.kalvosh.focusTargetId(e); });
EM_JS(void, js_image_geometry, (int e, double* out), { Module.kalvosh.imageGeometry(e, out); });
EM_JS(void, js_draw_image, (int e, int w, int h, int x, int y, const void* p, int pw, int ph),
      { Module.kalvosh.drawImage(e, w, h, x, y, p, pw, ph); });
EM_JS(void, js_watch_ratio, (int e), { Module.kalvosh.watchRatio(e); });
EM_JS(void, js_set_scroll_bar, (int e, int mn, int mx, int pg, int pos),
      { Module.kalvosh.setScrollBar(e, mn, mx, pg, pos); });
EM_JS(int, js_make_menu_bar, (), { return Module.kalvosh.makeMenuBar(); });
EM_JS(void, js_attach_menu_bar, (int f, int b), { Module.kalvosh.attachMenuBar(f, b); });
EM_JS(int, js_make_menu_title, (int b), { return Module.kalvosh.makeMenuTitle(b); });
EM_JS(int, js_make_menu_item, (int t), { return Module.kalvosh.makeMenuItem(t); });
EM_JS(void, js_set_menu_caption, (int e, const char* c), { Module.kalvosh.setMenuCaption(e, UTF8ToString(c)); });
EM_JS(void, js_set_busy, (int b), { Module.kalvosh.setBusy(b); });
// EM_ASYNC_JS suspends the C++ caller until the awaited promise settles, so what follows the call
// runs once the user has answered.
EM_ASYNC_JS(void, js_message_box, (const char* c, const char* t, int e),
            { await Module.kalvosh.messageBox(UTF8ToString(c), UTF8ToString(t), e); });
// Cancelling gives 0, while an empty name gives a pointer to an allocated empty string, so
// TakeString can tell the two apart.
EM_ASYNC_JS(char*, js_save_dialog, (const char* c, const char* f), {
    const name = await Module.kalvosh.saveDialog(UTF8ToString(c), UTF8ToString(f));
    return name === null ? 0 : allocateUTF8(name);
});
EM_ASYNC_JS(char*, js_open_dialog, (const char* a, const char* d), {
    const name = await Module.kalvosh.openDialog(UTF8ToString(a), UTF8ToString(d));
    return name === null ? 0 : allocateUTF8(name);
});
EM_JS(void, js_download, (const char* p, const char* n), { Module.kalvosh.download(UTF8ToString(p), UTF8ToString(n)); });
EM_JS(char*, js_program_name, (), { return allocateUTF8(Module.kalvosh.programName()); });

namespace dom {

void Start() { js_start(); }

// A second call for the same number replaces the earlier handler.
void Listen(int id, Handler handler) { Handlers()[id] = std::move(handler); }
void Forget(int id)
{
    // The handler goes first, so an event raised while the element is being removed finds none. A
    // paint still waiting for this number is skipped in PaintPending.
    Handlers().erase(id);
    js_remove_element(id);
}
// Work added outside an event waits for the end of the next one.
void AfterEvent(std::function<void()> work) { AfterWork().push_back(std::move(work)); }

void PaintLater(int id)
{
    std::vector<int>& pending = PendingPaints();
    // Requests for 7, 9 and 7 again leave 7, 9 in the list: one paint for each element, in the
    // order of the first request.
    if (std::find(pending.begin(), pending.end(), id) == pending.end()) pending.push_back(id);
}

void PaintPending()
{
    std::vector<int> elements;
    // Emptied before the handlers run, so a handler that calls PaintLater for its own element is
    // queued for the next wait instead of lengthening this loop.
    elements.swap(PendingPaints());
    for (const int id : elements) {
        const auto found = Handlers().find(id);  // none for an element forgotten meanwhile
        if (found == Handlers().end()) continue;
        const Handler handler = found->second;
        RunGuarded([&] { handler(Event::Paint, 0); });
    }
}

FormElements MakeForm()
{
    // Two element numbers come back in one int, the form's times 65536 plus the client area's:
    // 196612 is 3 * 65536 + 4, so form 3 and client 4. The client's number must stay below 65536,
    // or it would spill into the form's.
    const int both = js_make_form();
    return {both / 65536, both % 65536};
}
void SetFormCaption(int form, const std::string& caption) { js_set_form_caption(form, caption.c_str()); }
void SetClientSize(int form, int width, int height) { js_set_client_size(form, width, height); }
void SetBorder(int form, bool dialogFrame, bool closeBox, bool stayOnTop) { js_set_border(form, dialogFrame, closeBox, stayOnTop); }
void SetPosition(int form, bool centred, int left, int top) { js_set_position(form, centred, left, top); }
void SetFormColour(int form, const char* colour) { js_set_form_colour(form, colour); }
void SetFont(int element, const std::string& family, int pixels, const char* colour)
{
    js_set_font(element, family.c_str(), pixels, colour);
}
void SetTabOrder(int form, const std::vector<int>& elements)
{
    js_set_tab_order(form, elements.data(), static_cast<int>(elements.size()));
}
void ShowForm(int form) { js_show_form(form); }
void HideForm(int form) { js_hide_form(form); }
void BringToFront(int form) { js_bring_to_front(form); }

int MakeControl(int parent, const char* kind) { return js_make_control(parent, kind); }
void SetBounds(int element, int left, int top, int width, int height) { js_set_bounds(element, left, top, width, height); }
void SetVisible(int element, bool visible) { js_set_visible(element, visible); }
void SetCaption(int element, const std::string& caption) { js_set_caption(element, caption.c_str()); }
void SetPlainText(int element, const std::string& text) { js_set_plain_text(element, text.c_str()); }
void SetAttribute(int element, const char* name, const std::string& value)
{
    // An empty value goes over as a null pointer, which the bridge turns into JavaScript's null;
    // an empty string would arrive as a value.
    js_set_attribute(element, name, value.empty() ? nullptr : value.c_str());
}
void SetWordWrap(int element, bool wrap) { js_set_word_wrap(element, wrap); }
void LabelFor(int label, int control) { js_label_for(label, control); }
int TextWidth(int element, const std::string& text) { return js_text_width(element, text.c_str()); }
void SetChecked(int checkBox, bool checked) { js_set_checked(checkBox, checked); }
bool Checked(int checkBox) { return js_checked(checkBox) != 0; }
void SetBevelShape(int bevel, bool frame) { js_set_bevel_shape(bevel, frame); }
int FocusTarget(int element) { return js_focus_target(element); }

DeviceGeometry ImageGeometry(int canvas)
{
    // These values stand if the page writes nothing: corner at 0, 0 and ratio 1. The page gets the
    // address of exactly three doubles and must not write past them.
    double out[3] = {0, 0, 1};
    js_image_geometry(canvas, out);
    return {out[0], out[1], out[2]};
}
void DrawImage(int canvas, int width, int height, int x, int y, const void* rgba, int pixelsWidth, int pixelsHeight)
{
    js_draw_image(canvas, width, height, x, y, rgba, pixelsWidth, pixelsHeight);
}
void WatchRatio(int element) { js_watch_ratio(element); }

void SetScrollBar(int bar, int min, int max, int pageSize, int position)
{
    js_set_scroll_bar(bar, min, max, pageSize, position);
}

int MakeMenuBar() { return js_make_menu_bar(); }
void AttachMenuBar(int form, int bar) { js_attach_menu_bar(form, bar); }
int MakeMenuTitle(int bar) { return js_make_menu_title(bar); }
int MakeMenuItem(int title) { return js_make_menu_item(title); }
void SetMenuCaption(int item, const std::string& caption) { js_set_menu_caption(item, caption.c_str()); }

void SetBusy(bool busy) { js_set_busy(busy); }

void MessageBox(const std::string& caption, const std::string& text, bool error)
{
    // Without this, a picture changed earlier in the same handler would stay undrawn behind the
    // box until it closed.
    PaintPending();
    js_message_box(caption.c_str(), text.c_str(), error);
}
bool SaveDialog(const std::string& caption, std::string& fileName)
{
    PaintPending();
    // fileName is both the text sent to the dialog and the place for the answer; the dialog call
    // is finished before TakeString assigns to it.
    return TakeString(js_save_dialog(caption.c_str(), fileName.c_str()), fileName);
}
bool OpenDialog(const std::string& accept, const std::string& folder, std::string& fileName)
{
    PaintPending();
    return TakeString(js_open_dialog(accept.c_str(), folder.c_str()), fileName);
}
void Download(const std::string& path, const std::string& name) { js_download(path.c_str(), name.c_str()); }

std::string ProgramName()
{
    std::string name;
    TakeString(js_program_name(), name);
    return name;
}

}  // namespace dom
