// The list's two timers. The platform reports moves over the list (and anywhere while the
// list holds the mouse) but not the leave, so tmrMouseIn polls the cursor from the first move
// on and, at the leave, clears MouseIn and repaints so that no header keeps its hover look.
// tmrMouseAction scrolls one row per tick while a left-button drag is held above or below the
// rows, carrying the drop target of a row move along; the direction is the timer's Tag.
#include <algorithm>
#include <cstdint>

#include "core/list_core_internal.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/window.h"

namespace dadaridoza {

namespace {

constexpr const char* kUp = "up";
constexpr const char* kDown = "down";

} // namespace

daDariDoza::TimerHookup::TimerHookup(daDariDoza& list) {
    for (platform::Timer* timer : {&list.tmrMouseIn, &list.tmrMouseAction}) {
        timer->Enabled(false);
        timer->Interval(1);
    }
    list.tmrMouseIn.OnTick([&list] { list.tmrMouseIn_Timer(); });
    list.tmrMouseAction.OnTick([&list] { list.tmrMouseAction_Timer(); });
}

void daDariDoza::tmrMouseIn_Timer() {
    Procedure p{"tmrMouseIn_Timer", kUserControl, core::kListModule};
    // A form being designed (or a container that cannot say) has no hover to track.
    if (InDesignMode()) {
        tmrMouseIn.Enabled(false);
        return;
    }
    p.run([&] {
        platform::WindowRect rect;
        platform::WindowPoint cursor;
        platform::WindowHandle under = 0;
        p.step(10, [&] {
            platform::GetWindowRect(window().Handle(), rect);
            cursor = platform::GetCursorPos();
            under = platform::WindowFromPoint(cursor);
        });
        // Over one of the list's child windows (a scroll bar, the editor) counts as outside.
        if (p.test(20, [&] {
                return under == window().Handle() && rect.Left < cursor.X &&
                       cursor.X < rect.Right && rect.Top < cursor.Y && cursor.Y < rect.Bottom;
            })) {
            state_.MouseIn = true;
            return;
        }
        state_.MouseIn = false;
        p.step(30, [&] { MousePointer(platform::vbDefault); });
        p.step(40, [&] { Redraw(); });
        p.step(50, [&] { tmrMouseIn.Enabled(false); });
    });
}

void daDariDoza::tmrMouseAction_Timer() {
    Procedure p{"tmrMouseAction_Timer", kUserControl, core::kListModule};
    // The drag has ended when the left button is up or the list no longer holds the mouse
    // (its release went elsewhere, or the capture was taken away): the stored button alone
    // would keep the list scrolling after a release it never heard.
    const bool held = state_.MouseButton != 0 &&
                      (platform::CurrentButtonState() & platform::vbLeftButton) != 0 &&
                      platform::GetCapture() == window().Handle();
    if (InDesignMode() || !held) {
        tmrMouseAction.Enabled(false);
        state_.DropTargetRow = -1;
        tmrMouseAction.Tag({});
        return;
    }
    p.run([&] {
        const std::string tag = tmrMouseAction.Tag();
        std::int32_t top = 0;
        p.step(10, [&] { top = TopIndex(); });
        if (tag == kUp && top > 0) {
            if (p.test(20, [&] { return AllowItemMoving().IsTrue(); }))
                p.step(30, [&] { state_.DropTargetRow = top - 1; });
            p.step(40, [&] { TopIndex(top - 1); });
            return;
        }
        if (tag == kDown) {
            // The row just below the rows in view. At the end of the list that is the place
            // after the last row (RowsCount), where the release puts the dragged row last;
            // a target further on would read as one left by removed rows. The repaint moves
            // the target's mark (no row shows one after the last), also when the top row can
            // go no further.
            if (p.test(50, [&] { return AllowItemMoving().IsTrue(); }))
                p.step(60, [&] {
                    const std::int32_t target = static_cast<std::int32_t>(std::min<std::int64_t>(
                        static_cast<std::int64_t>(top) + VisibleItems(), RowsCount()));
                    if (target == state_.DropTargetRow) return;
                    state_.DropTargetRow = target;
                    CheckForRedraw();
                });
            // Down ends where the vertical bar ends (or at the last row, should its range be
            // out of date), instead of setting the same top row at every tick for as long as
            // the button is held.
            bool canGrow = false;
            p.step(70, [&] { canGrow = top < std::min(VS.Max(), RowsCount() - 1); });
            if (canGrow) {
                p.step(80, [&] { TopIndex(top + 1); });
                return;
            }
        }
        p.step(90, [&] { tmrMouseAction.Enabled(false); });
    });
}

void daDariDoza::MouseOut(float X, float Y) {
    Procedure p{"MouseOut", kUserControl, core::kListModule};
    p.run([&] {
        if (p.test(10, [&] {
                return X < 0 || Y < 0 || X > static_cast<float>(ScaleWidth()) ||
                       Y > static_cast<float>(ScaleHeight());
            })) {
            p.step(20, [&] { platform::ReleaseCapture(); });
            state_.MouseIn = false;
            return;
        }
        if (p.test(30, [&] {
                return platform::WindowFromPoint(platform::GetCursorPos()) == window().Handle();
            })) {
            p.step(40, [&] { platform::SetCapture(window().Handle()); });
            if (!state_.MouseIn) p.step(50, [&] { MousePointer(platform::vbDefault); });
            state_.MouseIn = true;
        } else {
            p.step(60, [&] { platform::ReleaseCapture(); });
            state_.MouseIn = false;
            p.step(70, [&] { MousePointer(platform::vbDefault); });
        }
    });
}

} // namespace dadaridoza
