#pragma once
// The horizontal bar's thumb (shared mechanics and painting in VScrollBar.h).

#include "dadaridoza/VScrollBar.h"

namespace dadaridoza {

class __HScrollBar {
  public:
    virtual ~__HScrollBar() = default;
    virtual void MouseDown(std::int16_t& /*Button*/, float& /*X*/, float& /*Y*/) {}
    virtual void MouseUp() {}
    virtual void MouseMove(std::int16_t& /*Button*/, float& /*X*/, float& /*Y*/) {}
};

// One pixel lower than the bar; its white frame stops one column short of the right edge,
// which keeps the background colour.
class HScrollBar : public ScrollThumb {
  public:
    HScrollBar() : ScrollThumb(ThumbShape{"HScrollBar", false, 2}) {}
    void SetEventSink(__HScrollBar* sink) { sink_ = sink; }
    platform::VBool IsHover() const { return Hovered(); }
    std::int16_t SkinIndex() const { return static_cast<std::int16_t>(PictureIndex()); }

  protected:
    void RaiseMouseDown(std::int16_t& Button, float& X, float& Y) override {
        if (sink_) sink_->MouseDown(Button, X, Y);
    }
    void RaiseMouseUp() override {
        if (sink_) sink_->MouseUp();
    }
    void RaiseMouseMove(std::int16_t& Button, float& X, float& Y) override {
        if (sink_) sink_->MouseMove(Button, X, Y);
    }

  private:
    __HScrollBar* sink_ = nullptr;
};

} // namespace dadaridoza
