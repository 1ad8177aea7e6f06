// The host's screen size and the popups drawn over the forms.
#include "dadaridoza/platform/screen.h"

#include <algorithm>

#include "dadaridoza/platform/surface.h"

namespace dadaridoza::platform {

namespace {

// Holds one screen size for the whole process and draws popups, which are top-level windows marked
// with a property, into the frame of another window. PopupsStamp folds the popups' state into one
// number, so comparing it with an earlier one can show that they need drawing again.
ScreenSize& Screen() {
    static ScreenSize size;
    return size;
}

constexpr const char* kPopupProp = "dadaridoza.popup";

// Mixes surface generation, visibility and position, then the children in order. Generation 3
// starts as 94 when visible and 95 when hidden. Unsigned overflow simply wraps.
std::uint64_t Stamp(Window& w) {
    std::uint64_t s = w.surface().Generation() * 31u + (w.Visible() ? 1u : 2u);
    const WindowRect r = w.Rect();
    s = s * 131u + static_cast<std::uint64_t>(r.Left * 7 + r.Top * 13 + r.Right * 17 + r.Bottom * 19);
    for (Window* c : w.Children()) s = s * 1000003u + Stamp(*c);
    return s;
}

} // namespace

ScreenSize GetScreenSize() { return Screen(); }

void SetScreenSize(std::int32_t width, std::int32_t height) {
    Screen() = ScreenSize{std::max(width, 0), std::max(height, 0)};
}

void MarkPopup(Window& window) { window.SetProp(kPopupProp, 1); }

bool IsPopup(const Window& window) { return window.GetProp(kPopupProp) != 0; }

void ComposePopups(const Window& under, Surface& frame) {
    const WindowRect origin = under.ScreenRect();
    const WindowRect all{0, 0, frame.Width(), frame.Height()};
    // A copy: the list may change while nothing here calls out, but stay safe.
    const std::vector<Window*> tops = TopLevelWindows();
    for (Window* w : tops) {
        if (w == &under || !IsPopup(*w) || !w->Visible()) continue;
        // Screen positions become frame positions: a popup at Left 150 over a window at 100 is
        // drawn at 50.
        ComposeWindow(*w, frame, w->Left() - origin.Left, w->Top() - origin.Top, all);
    }
}

// Hidden popups count too, so hiding one changes its share of the stamp.
std::uint64_t PopupsStamp() {
    std::uint64_t s = 17;
    for (Window* w : TopLevelWindows())
        if (IsPopup(*w)) s = s * 1000003u + Stamp(*w);
    return s;
}

} // namespace dadaridoza::platform
