#pragma once
// The thumbs of the scroll bars. ScrollThumb holds what both share: the press, the hover test
// with capture, the three mouse events to the bar, and the painting (a stretched scheme body
// with a white frame, palette corners and a centred grip, or one flat custom colour). The
// differences between the vertical thumb (VScrollBar) and the horizontal one (HScrollBar) are
// the explicit ThumbShape of each.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <string>

#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/deferred_paint.h"
#include "dadaridoza/platform/user_control.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

// The events of a thumb, the same for both: MouseDown and MouseMove with the button and the
// pointer in the thumb's pixels, MouseUp without arguments.
class ScrollThumbEvents {
  public:
    virtual ~ScrollThumbEvents() = default;
    virtual void MouseDown(std::int16_t& /*Button*/, float& /*X*/, float& /*Y*/) {}
    virtual void MouseUp() {}
    virtual void MouseMove(std::int16_t& /*Button*/, float& /*X*/, float& /*Y*/) {}
};

class ScrollThumb : public platform::UserControl {
  public:
    std::int32_t C() const { return C_; }
    void C(std::int32_t value);
    platform::VBool En() const { return En_; }
    void En(platform::VBool value);
    platform::OLE_COLOR Bar() const { return Bar_; }
    void Bar(platform::OLE_COLOR value);
    platform::OLE_COLOR BarDown() const { return BarDown_; }
    void BarDown(platform::OLE_COLOR value);
    platform::OLE_COLOR BarHover() const { return BarHover_; }
    void BarHover(platform::OLE_COLOR value);

    // Run-time state, read-only.
    const std::string& PressState() const { return PressState_; }
    platform::OLE_COLOR CornerColor() const { return CornerColor_; }
    platform::OLE_COLOR BottomLineColor() const { return BottomLineColor_; }
    platform::OLE_COLOR CornerBlendColor() const { return CornerBlendColor_; }

    // ---- window events ----
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void Resize() override;

  protected:
    // What sets the two thumbs apart.
    struct ThumbShape {
        const char* module;
        bool vertical;       // body and grip pictures of the vertical thumb
        int frameInsetRight; // the white frame ends this many pixels left of the right edge
    };
    explicit ScrollThumb(const ThumbShape& shape);

    platform::VBool Hovered() const { return hover_; }
    // The body picture index of the last repaint in a picture scheme.
    std::int32_t PictureIndex() const { return index_; }

    // The events go to the bar that holds the thumb.
    void SetThumbSink(ScrollThumbEvents* sink) { sink_ = sink; }

  private:
    bool MouseOut(float X, float Y);
    // Paints the thumb at once; whatever paint was pending is done by it.
    void RedrawScroll();

    ThumbShape shape_;
    std::string PressState_;
    platform::VBool hover_ = platform::VFalse;
    std::int32_t index_ = 0;
    std::int32_t C_ = 0;
    platform::VBool En_ = platform::VFalse;
    platform::OLE_COLOR Bar_ = 0, BarDown_ = 0, BarHover_ = 0;
    platform::OLE_COLOR CornerColor_ = 0, BottomLineColor_ = 0, CornerBlendColor_ = 0;
    ScrollThumbEvents* sink_ = nullptr;
    // The paint a new size asks for: the bar resizes its thumb on every range change (a list
    // being filled changes it per row), so those paints merge into one, done when someone
    // looks.
    platform::DeferredPaint resizePaint_;
};

class __VScrollBar : public ScrollThumbEvents {};

// The vertical bar's thumb: one pixel narrower than the bar, its frame reaching the right edge.
class VScrollBar : public ScrollThumb {
  public:
    VScrollBar() : ScrollThumb(ThumbShape{"VScrollBar", true, 1}) {}
    void SetEventSink(__VScrollBar* sink) { SetThumbSink(sink); }
    platform::VBool MouseOver() const { return Hovered(); }
    std::uint8_t ImageIndex() const { return static_cast<std::uint8_t>(PictureIndex()); }
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
