// The repaint request through which the setters and list operations ask for a repaint: at
// run time only while AutoRedraw is on, at design time always.
//
// At run time a request does not paint at once: it marks the repaint pending and yields to
// the message loop once, as the end of a repaint does. Requests made while one is pending
// merge into it. The one repaint runs before anything can tell the difference: when the
// control's surface is read, before the message loop dispatches input, a posted message or a
// timer, when the loop goes idle, and when code that reads what a repaint records asks for
// it (RunPendingRedraw). A direct Redraw paints at once and takes the pending one with it.
// Requests at design time, during a repaint (which drops them) and while a scroll bar
// handler yields (whose repaint stops at its first test) call Redraw as they always did.
#include "dadaridoza/daDariDoza.h"

#include "core/procedure.h"
#include "dadaridoza/platform/message_loop.h"

namespace dadaridoza {

void daDariDoza::CheckForRedraw() {
    NoteEffect(Effect::CheckForRedraw);
    ++repaintRequests_;
    Procedure p{"CheckForRedraw", kUserControl, kListModule};
    p.run([&] {
        if (p.test(10, [&] { return state_.AutoRedraw.IsTrue() || InDesignMode(); }))
            p.step(20, [&] { RequestRedraw(); });
    });
}

void daDariDoza::RequestRedraw() {
    if (InDesignMode() || state_.RedrawBusy || state_.IsScrolling) {
        Redraw();
        return;
    }
    if (!pendingRedraw_) {
        pendingRedraw_ = std::make_unique<platform::DeferredPaint>(window(), [this] {
            redrawWithoutYield_ = true;
            struct Restore {
                bool& flag;
                ~Restore() { flag = false; }
            } restore{redrawWithoutYield_};
            Redraw();
        });
    }
    pendingRedraw_->Request();
    platform::Yield(*this);
}

void daDariDoza::RunPendingRedraw() {
    if (pendingRedraw_) pendingRedraw_->Run();
}

} // namespace dadaridoza
