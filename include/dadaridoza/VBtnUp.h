#pragma once
// The arrow buttons of the scroll bars. ScrollArrowButton holds what all four share: the
// press, the auto-repeat on the host's clock (the event at once, again after 350 ms, then
// every 100 ms), the hover test that takes the mouse capture, the presses and releases made by
// the bar's code (UC_MDown, UC_MUp), the scheme pictures and the flat custom look. Which
// button it is (chevron, pictures, event, module name) is its ScrollArrowDirection.
// VBtnUp and VBtnDown are the vertical bar's buttons; VBtnLeft and VBtnRight the horizontal.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <string>

#include "dadaridoza/ScrollEnums.h"
#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/timer.h"
#include "dadaridoza/platform/user_control.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

class ScrollArrowButton : public platform::UserControl {
  public:
    // A press made by the bar's code: as a left press at (0, 0), with (0, 0) kept as the last
    // pointer position, so its repeats run until UC_MUp wherever the pointer is.
    void UC_MDown();
    // A release made by the bar's code.
    void UC_MUp();

    std::int32_t C() const { return C_; }
    void C(std::int32_t value);
    platform::VBool En() const { return En_; }
    void En(platform::VBool value);
    platform::OLE_COLOR Arrow() const { return Arrow_; }
    void Arrow(platform::OLE_COLOR value);
    platform::OLE_COLOR ArrowDown() const { return ArrowDown_; }
    void ArrowDown(platform::OLE_COLOR value);
    platform::OLE_COLOR ArrowHover() const { return ArrowHover_; }
    void ArrowHover(platform::OLE_COLOR value);
    platform::OLE_COLOR Button() const { return Button_; }
    void Button(platform::OLE_COLOR value);
    platform::OLE_COLOR ButtonDown() const { return ButtonDown_; }
    void ButtonDown(platform::OLE_COLOR value);
    platform::OLE_COLOR ButtonHover() const { return ButtonHover_; }
    void ButtonHover(platform::OLE_COLOR value);

    // Run-time state, read-only.
    const std::string& PressState() const { return PressState_; }
    float LastX() const { return LastX_; }
    float LastY() const { return LastY_; }
    const platform::Timer& Timer1() const { return Timer1_; }
    ScrollArrowDirection Direction() const { return direction_; }

    // ---- container and window events ----
    void InitProperties() override;
    void ReadProperties(platform::PropertyBag& bag) override;
    void Resize() override;
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;

  protected:
    explicit ScrollArrowButton(ScrollArrowDirection direction);
    ~ScrollArrowButton() override;

    // The hover flag (MouseOver of the vertical buttons, IsHover of the horizontal ones).
    platform::VBool Hovered() const { return hover_; }
    // Raises the button's one event (ValueUp or ValueDown).
    virtual void RaiseStep() = 0;

  private:
    bool MouseOut(float X, float Y);
    void Timer1_Timer();
    void RedrawButton();
    void DrawArrow();
    bool PressStillHeld() const;
    const char* Module() const;

    ScrollArrowDirection direction_;
    std::string PressState_;
    platform::VBool hover_ = platform::VFalse;
    float LastX_ = 0.0f;
    float LastY_ = 0.0f;
    std::int32_t C_ = 0;
    platform::VBool En_ = platform::VFalse;
    platform::OLE_COLOR Arrow_ = 0, ArrowDown_ = 0, ArrowHover_ = 0;
    platform::OLE_COLOR Button_ = 0, ButtonDown_ = 0, ButtonHover_ = 0;
    platform::Timer Timer1_{window()};
    // What held the press when it began, so that a repeat stops once the press is gone
    // (released where the button never heard of it, or the capture taken away).
    platform::WindowHandle pressHolder_ = 0;
    bool pressHadButtons_ = false;
};

// The events of the vertical bar's top button.
class __VBtnUp {
  public:
    virtual ~__VBtnUp() = default;
    virtual void ValueUp() {}
};

// The vertical bar's top button: steps toward Min.
class VBtnUp : public ScrollArrowButton {
  public:
    VBtnUp() : ScrollArrowButton(ScrollArrowDirection::Up) {}
    void SetEventSink(__VBtnUp* sink) { sink_ = sink; }
    platform::VBool MouseOver() const { return Hovered(); }

  protected:
    void RaiseStep() override {
        if (sink_) sink_->ValueUp();
    }

  private:
    __VBtnUp* sink_ = nullptr;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
