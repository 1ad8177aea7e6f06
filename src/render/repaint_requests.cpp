// The repaint request through which the setters and list operations ask for a repaint: at
// run time only while AutoRedraw is on, at design time always.
#include "dadaridoza/daDariDoza.h"

#include "core/procedure.h"

namespace dadaridoza {

void daDariDoza::CheckForRedraw() {
    ++state_.EffectCalls.CheckForRedraw;
    ++repaintRequests_;
    Procedure p{"CheckForRedraw", kUserControl, "daDariDoza"};
    p.run([&] {
        if (p.test(10, [&] { return state_.AutoRedraw.IsTrue() || InDesignMode(); }))
            p.step(20, [&] { Redraw(); });
    });
}

} // namespace dadaridoza
