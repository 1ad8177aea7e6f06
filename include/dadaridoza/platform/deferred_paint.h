#pragma once
// A repaint that a window was asked for and has not done yet.
//
// A control that repaints itself whole on every change can ask for the repaint here instead
// of painting at once: requests made while one is pending merge into it, and the one paint
// runs before anyone can see the difference: when the window's surface or its pixels are
// read (Window::surface, Surface::Pixels, PixelAt, Generation), before the message loop dispatches input, a posted message or a timer,
// and when the loop goes idle (an outermost DoEvents, a modal loop about to wait). The owner
// cancels it when it repaints by other means, and it is dropped with its owner.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstddef>
#include <functional>

namespace dadaridoza::platform {

class Surface;
class Window;

class DeferredPaint {
public:
    // `paint` repaints the window; it runs with the request already cleared, so that what it
    // reads of the surface does not start it again.
    DeferredPaint(Window& window, std::function<void()> paint);
    ~DeferredPaint();
    DeferredPaint(const DeferredPaint&) = delete;
    DeferredPaint& operator=(const DeferredPaint&) = delete;

    // Marks the paint pending; a request while one is pending merges into it.
    void Request();
    bool Pending() const noexcept { return pending_; }
    // The owner painted by other means: nothing is left to do.
    void Cancel() noexcept;
    // Runs the paint when one is pending.
    void Run();

    // Whether any window has a paint pending (cheap: the loop asks before each dispatch).
    static bool AnyPending() noexcept { return pendingCount_ != 0; }
    // Runs every paint pending now, in the order they were first requested; one requested
    // while these run waits for the next occasion.
    static void RunAll();

private:
    Window& window_;
    Surface* surface_ = nullptr; // the window's, while the paint is pending
    std::function<void()> paint_;
    bool pending_ = false;
    static std::size_t pendingCount_;
};

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
