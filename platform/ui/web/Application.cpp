// The application in the page: the page's script is the windowing system,
// and the browser's own event loop is the message loop.
#include "platform/ui/Application.h"

#include <emscripten.h>

#include "platform/ui/web/Dom.h"

class TApplicationPeer {};

void TApplicationPeerEnd::operator()(TApplicationPeer* peer) const { delete peer; }

void TApplication::Initialize()
{
    [[maybe_unused]] static const bool started = (dom::Start(), true);
}

// The page runs the events from here on, each handler called from the page
// (Dom.cpp), so the program leaves its entry without ending: the forms live
// as long as the page. What start-up drew is painted first.
void TApplication::RunMessageLoop()
{
    dom::PaintPending();
    emscripten_exit_with_live_runtime();
}

EM_JS(void, js_end_program, (), { document.documentElement.classList.add('ended'); });

// The forms go from the page, which says how to start the program again.
void TApplication::EndMessageLoop() { js_end_program(); }
