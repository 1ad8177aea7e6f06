// The retained surface of a window, created on first use and kept at the part of the window
// that can be shown: its size, cut at its parent's surface and at the platform's limit, so
// that a window far larger than what holds it (a huge form size, an editor over a column
// millions of pixels wide) never allocates pixels nobody can see.
#include <algorithm>
#include <memory>

#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/window.h"

namespace dadaridoza::platform {

namespace {

struct Extent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Measured from the window's top-left corner, in the window's pixels. The platform sends no
// repaint when more of a window comes into view, so a window's image must survive the moves
// and relayouts of its parents: a window up to kWholeSurfaceSide keeps its whole image. A
// larger one keeps what its parent's surface can show of it, plus the part that sticks out
// left of or above the parent, so that moving it inside its parent changes nothing.
Extent ShownExtent(const Window& window) {
    auto side = [](std::int64_t own, std::int64_t shownByParent) {
        own = std::min<std::int64_t>(own, kMaxSurfaceSide);
        if (own <= kWholeSurfaceSide) return own;
        return std::min(own, std::max<std::int64_t>(shownByParent, kWholeSurfaceSide));
    };
    if (const Window* parent = window.Parent()) {
        const Extent shown = ShownExtent(*parent);
        return Extent{
            static_cast<std::int32_t>(side(window.Width(), std::int64_t{shown.width} +
                                                               std::max(-window.Left(), 0))),
            static_cast<std::int32_t>(side(window.Height(), std::int64_t{shown.height} +
                                                                std::max(-window.Top(), 0)))};
    }
    return Extent{std::min(window.Width(), kMaxSurfaceSide), std::min(window.Height(), kMaxSurfaceSide)};
}

} // namespace

void SurfaceDeleter::operator()(Surface* surface) const noexcept { delete surface; }

void SyncSurfaceSize(Window& window, SurfaceHolder& surface) {
    if (!surface) return;
    const Extent e = ShownExtent(window);
    surface->Resize(e.width, e.height);
}

Surface& SurfaceOf(Window& window, SurfaceHolder& surface) {
    if (!surface) {
        const Extent e = ShownExtent(window);
        surface.reset(new Surface(e.width, e.height));
    }
    return *surface;
}

} // namespace dadaridoza::platform
