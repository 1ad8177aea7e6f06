#pragma once
// The list's horizontal scroll bar (HS): its Value is the offset of the columns in pixels.
// The mechanics it shares with the vertical bar are ScrollBarControl's (xpVScroll.h).
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/HScrollBar.h"
#include "dadaridoza/VBtnLeft.h"
#include "dadaridoza/VBtnRight.h"
#include "dadaridoza/xpVScroll.h"

namespace dadaridoza {

class __xpHScroll {
  public:
    virtual ~__xpHScroll() = default;
    virtual void Change() {}
    virtual void Scroll() {}
};

class xpHScroll : public ScrollBarControl {
  public:
    xpHScroll();
    ~xpHScroll() override;

    void SetEventSink(__xpHScroll* sink) { sink_ = sink; }

    // The parts.
    VBtnLeft& VBtnLeft1() { return VBtnLeft1_; }
    HScrollBar& HScrollBar1() { return HScrollBar1_; }
    VBtnRight& VBtnRight1() { return VBtnRight1_; }

    // Run-time state, read-only.
    std::int32_t GrabX() const { return grab_; }
    float PressX() const { return press_; }
    std::int32_t PagingSide() const { return pagingSide_; }

  private:
    void RaiseChange() override;
    void RaiseScroll() override;

    struct LeftSink : __VBtnLeft {
        xpHScroll* bar;
        void ValueUp() override;
    };
    struct RightSink : __VBtnRight {
        xpHScroll* bar;
        void ValueDown() override;
    };
    struct ThumbSink : __HScrollBar {
        xpHScroll* bar;
        void MouseDown(std::int16_t& Button, float& X, float& Y) override;
        void MouseUp() override;
        void MouseMove(std::int16_t& Button, float& X, float& Y) override;
    };

    VBtnLeft VBtnLeft1_;
    HScrollBar HScrollBar1_;
    VBtnRight VBtnRight1_;
    LeftSink leftSink_;
    RightSink rightSink_;
    ThumbSink thumbSink_;
    __xpHScroll* sink_ = nullptr;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
