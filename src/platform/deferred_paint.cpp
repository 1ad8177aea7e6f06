// The pending repaints of windows and the occasions that run them (see deferred_paint.h).
#include "dadaridoza/platform/deferred_paint.h"

#include <algorithm>
#include <vector>

#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/window.h"

namespace dadaridoza::platform {

namespace {
// The pending paints in the order of their first request; few at a time (one per control).
std::vector<DeferredPaint*>& PendingPaints() {
    static std::vector<DeferredPaint*> pending;
    return pending;
}

void Forget(DeferredPaint* paint) {
    auto& pending = PendingPaints();
    pending.erase(std::remove(pending.begin(), pending.end(), paint), pending.end());
}
} // namespace

std::size_t DeferredPaint::pendingCount_ = 0;

DeferredPaint::DeferredPaint(Window& window, std::function<void()> paint)
    : window_(window), paint_(std::move(paint)) {
    window_.SetDeferredPaint(this);
}

DeferredPaint::~DeferredPaint() {
    Cancel();
    if (window_.deferredPaint() == this) window_.SetDeferredPaint(nullptr);
}

void DeferredPaint::Request() {
    if (pending_) return;
    // The surface, made now if it is not there yet, runs the paint before its pixels are read.
    surface_ = &window_.surface();
    PendingPaints().push_back(this);
    pending_ = true;
    ++pendingCount_;
    surface_->SetPendingPaint(this);
}

void DeferredPaint::Cancel() noexcept {
    if (!pending_) return;
    pending_ = false;
    --pendingCount_;
    Forget(this);
    if (surface_) surface_->SetPendingPaint(nullptr);
}

void DeferredPaint::Run() {
    if (!pending_) return;
    Cancel();
    const Window::Entry entered(window_); // the control's repaint is its code
    paint_();
}

void DeferredPaint::RunAll() {
    if (!AnyPending()) return;
    const std::vector<DeferredPaint*> now = PendingPaints();
    for (DeferredPaint* paint : now) {
        // An earlier paint may have run, cancelled or destroyed a later one.
        const auto& pending = PendingPaints();
        if (std::find(pending.begin(), pending.end(), paint) != pending.end()) paint->Run();
    }
}

} // namespace dadaridoza::platform
