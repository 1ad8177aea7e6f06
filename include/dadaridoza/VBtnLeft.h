#pragma once
// The horizontal bar's left arrow button (shared mechanics in VBtnUp.h).
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/VBtnUp.h"

namespace dadaridoza {

class __VBtnLeft {
  public:
    virtual ~__VBtnLeft() = default;
    virtual void ValueUp() {}
};

// Steps toward Min.
class VBtnLeft : public ScrollArrowButton {
  public:
    VBtnLeft() : ScrollArrowButton(ScrollArrowDirection::Left) {}
    void SetEventSink(__VBtnLeft* sink) { sink_ = sink; }
    platform::VBool IsHover() const { return Hovered(); }

  protected:
    void RaiseStep() override {
        if (sink_) sink_->ValueUp();
    }

  private:
    __VBtnLeft* sink_ = nullptr;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
