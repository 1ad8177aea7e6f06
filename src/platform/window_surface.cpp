// The retained surface of a window, created on first use and kept at the window's size.
#include <memory>

#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/window.h"

namespace dadaridoza::platform {

void SurfaceDeleter::operator()(Surface* surface) const noexcept { delete surface; }

void SyncSurfaceSize(Window& window, SurfaceHolder& surface) {
    if (surface) surface->Resize(window.Width(), window.Height());
}

Surface& SurfaceOf(Window& window, SurfaceHolder& surface) {
    if (!surface) surface.reset(new Surface(window.Width(), window.Height()));
    return *surface;
}

} // namespace dadaridoza::platform
