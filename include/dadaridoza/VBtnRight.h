#pragma once
// The horizontal bar's right arrow button (shared mechanics in VBtnUp.h).
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/VBtnUp.h"

namespace dadaridoza {

class __VBtnRight {
  public:
    virtual ~__VBtnRight() = default;
    virtual void ValueDown() {}
};

// Steps toward Max.
class VBtnRight : public ScrollArrowButton {
  public:
    VBtnRight() : ScrollArrowButton(ScrollArrowDirection::Right) {}
    void SetEventSink(__VBtnRight* sink) { sink_ = sink; }
    platform::VBool IsHover() const { return Hovered(); }

  protected:
    void RaiseStep() override {
        if (sink_) sink_->ValueDown();
    }

  private:
    __VBtnRight* sink_ = nullptr;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
