#pragma once
// The vertical bar's bottom arrow button (shared mechanics in VBtnUp.h).
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/VBtnUp.h"

namespace dadaridoza {

class __VBtnDown {
  public:
    virtual ~__VBtnDown() = default;
    virtual void ValueDown() {}
};

// Steps toward Max.
class VBtnDown : public ScrollArrowButton {
  public:
    VBtnDown() : ScrollArrowButton(ScrollArrowDirection::Down) {}
    void SetEventSink(__VBtnDown* sink) { sink_ = sink; }
    platform::VBool MouseOver() const { return Hovered(); }

  protected:
    void RaiseStep() override {
        if (sink_) sink_->ValueDown();
    }

  private:
    __VBtnDown* sink_ = nullptr;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
