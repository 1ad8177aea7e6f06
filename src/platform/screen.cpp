// The host's screen size and the popups drawn over the forms.
#include "dadaridoza/platform/screen.h"

#include <algorithm>

#include "dadaridoza/platform/surface.h"

namespace dadaridoza::platform {

namespace {

ScreenSize& Screen() {
    static ScreenSize size;
    return size;
}

constexpr const char* kPopupProp = "dadaridoza.popup";

void Draw(Window& w, Surface& frame, std::int32_t ox, std::int32_t oy, WindowRect clip) {
    if (!w.Visible()) return;
    const Surface& src = w.surface();
    // The surface, not the window: a large window keeps only the part its parent shows.
    const WindowRect c{std::max(clip.Left, ox), std::max(clip.Top, oy),
                       std::min(clip.Right, ox + src.Width()), std::min(clip.Bottom, oy + src.Height())};
    if (c.Left >= c.Right || c.Top >= c.Bottom) return;
    const auto pixels = src.Pixels(); // runs a pending repaint once, not per pixel
    auto dst = frame.MutablePixels();
    for (std::int32_t y = c.Top; y < c.Bottom; ++y)
        for (std::int32_t x = c.Left; x < c.Right; ++x)
            dst[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.Width()) +
                static_cast<std::size_t>(x)] =
                pixels[static_cast<std::size_t>(y - oy) * static_cast<std::size_t>(src.Width()) +
                       static_cast<std::size_t>(x - ox)];
    for (Window* child : w.Children()) Draw(*child, frame, ox + child->Left(), oy + child->Top(), c);
}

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
        Draw(*w, frame, w->Left() - origin.Left, w->Top() - origin.Top, all);
    }
}

std::uint64_t PopupsStamp() {
    std::uint64_t s = 17;
    for (Window* w : TopLevelWindows())
        if (IsPopup(*w)) s = s * 1000003u + Stamp(*w);
    return s;
}

} // namespace dadaridoza::platform
