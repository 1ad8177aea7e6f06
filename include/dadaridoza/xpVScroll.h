#pragma once
// The list's own scroll bars. ScrollBarControl holds what the vertical bar (xpVScroll, the
// list's VS: Value is the top row) and the horizontal one (xpHScroll, the list's HS: Value is
// the column offset in pixels) share along their axis: the range and its refusals, the
// mapping between values and thumb positions, the thumb drag, paging by a press on the track
// (which presses the arrow button of that side until the thumb reaches the press point), the
// arrow steps, the painted track, the colour intake and the property bag. Every difference
// between the two is a field of their BarShape.
//
// Inside a bar every position and size is a pixel of the bar's own surface. The geometry
// accessors (Left, Top, Width, Height, Visible, Tag) are the container's view of the bar, in
// the pixels of the control that holds it.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <string>
#include <string_view>

#include "dadaridoza/ScrollEnums.h"
#include "dadaridoza/VBtnDown.h"
#include "dadaridoza/VBtnUp.h"
#include "dadaridoza/VScrollBar.h"
#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/deferred_paint.h"
#include "dadaridoza/platform/user_control.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

class Procedure;
namespace platform {
class Surface;
}

class ScrollBarControl : public platform::UserControl {
  public:
    std::int32_t Min() const { return Min_; }
    void Min(std::int32_t v);
    std::int32_t Max() const { return Max_; }
    void Max(std::int32_t v);
    std::int32_t Value() const { return Value_; }
    void Value(std::int32_t v);
    platform::OLE_COLOR BackColor() const { return BackColor_; }
    void BackColor(platform::OLE_COLOR v);
    platform::VBool Gradient() const { return Gradient_; }
    void Gradient(platform::VBool v);
    cScrollColorStyle ColorStyle() const { return ColorStyle_; }
    void ColorStyle(cScrollColorStyle v);
    platform::VBool ActiveScrolling() const { return ActiveScrolling_; }
    void ActiveScrolling(platform::VBool v);
    std::int32_t SmallChange() const { return SmallChange_; }
    void SmallChange(std::int32_t v);
    std::int32_t LargeChange() const { return LargeChange_; }
    void LargeChange(std::int32_t v);
    platform::VBool Enabled() const { return Enabled_; }
    void Enabled(platform::VBool v);

    // Shows the library's About box.
    void About();
    // Takes the list's scroll colours from its ScrollColorBag.
    void SetNewProperty(platform::PropertyBag& PropBag);

    // ---- the container's view of the bar, in the holder's pixels ----
    bool Visible() const { return window().Visible(); }
    void Visible(bool on);
    const std::string& Tag() const { return window().Tag(); }
    void Tag(std::string tag) { window().Tag(std::move(tag)); }
    int Left() const { return window().Left(); }
    void Left(int v) { Move(v, Top(), Width(), Height()); }
    int Top() const { return window().Top(); }
    void Top(int v) { Move(Left(), v, Width(), Height()); }
    int Width() const { return window().Width(); }
    void Width(int v) { Move(Left(), Top(), v, Height()); }
    int Height() const { return window().Height(); }
    void Height(int v) { Move(Left(), Top(), Width(), v); }
    void Move(int left, int top, int width, int height) { window().Move(left, top, width, height); }

    // ---- run-time state, read-only ----
    bool Dragging() const { return Dragging_; }
    bool Paging() const { return Paging_; }
    double IMX() const { return IMX_; }
    float ThumbLength() const { return ThumbLength_; }

    // ---- container and window events ----
    void InitProperties() override;
    void ReadProperties(platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Resize() override;
    void Show() override;
    // Presses and releases on the track.
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;

    // What sets the two bars apart.
    struct BarShape {
        const char* module;
        bool vertical;
        // Procedure names of each bar's own members.
        const char* lengthCheck; // ÜberprüfeHeight / ÜberprüfeWidth
        const char* thumbDown;   // VScrollBar1_MouseDown / HScrollBar1_MouseDown
        const char* thumbMove;
        const char* thumbUp;
        const char* stepTowardMax; // VBtnDown1_ValueDown / VBtnRight1_ValueDown
        const char* stepTowardMin; // VBtnUp1_ValueUp / VBtnLeft1_ValueUp
        // The paging side numbers: the vertical bar counts 1 toward Min, the horizontal 1
        // toward Max.
        std::int32_t sideTowardMin;
        std::int32_t sideTowardMax;
        // The vertical bar steps by ScrollButtonJumpLines and assigns the limit a step would
        // pass; the horizontal one steps by 1 and leaves a value at its limit unassigned.
        bool stepAssignsLimit;
        // The track blend: DrawGradient colours and direction, for the whole track and for the
        // paged stretch.
        std::int32_t trackColor1, trackColor2, tintColor1, tintColor2, gradientDirection;
        // The vertical bar keeps ScrollButtonJumpLines in its property bag.
        bool persistsJumpLines;
    };

  protected:
    ScrollBarControl(const BarShape& shape, ScrollArrowButton& towardMin, ScrollThumb& thumb,
                     ScrollArrowButton& towardMax);

    // Adds the parts and lays them out; the derived bar calls it once its parts exist.
    void Assemble();

    virtual void RaiseChange() = 0;
    virtual void RaiseScroll() = 0;

    // The members each bar exposes under its own names.
    void ThumbMouseDown(std::int16_t& Button, float& X, float& Y);
    void ThumbMouseMove(std::int16_t& Button, float& X, float& Y);
    void ThumbMouseUp();
    void StepTowardMax();
    void StepTowardMin();
    void MoveScroll(std::string_view Action, ScrollThumb& Ctl, std::int16_t Button, float& pos);
    double GetIMX();
    void ÜberprüfeValue();
    void ÜberprüfeLength();
    // Places the thumb; paints the track at once while the bar is pressed (paging,
    // dragging), otherwise when someone looks (trackPaint_), so that a run of range and value
    // changes paints it once.
    void Redraw();

    std::int32_t stepSize_ = 1;   // ScrollButtonJumpLines of the vertical bar
    std::int32_t grab_ = 0;       // GrabY / GrabX
    float press_ = 0.0f;          // PressY / PressX
    std::int32_t pagingSide_ = 0; // PagingDirection / PagingSide

  private:
    // Positions along the bar's axis and across it.
    int Along(const platform::UserControl& part) const;
    int LengthOf(const platform::UserControl& part) const;
    void PlaceAlong(platform::UserControl& part, double along);
    void SizeAlong(platform::UserControl& part, double length);
    double ScaleAlong() const;
    double ScaleAcross() const;
    void LayOut(bool withVisibility);
    bool PagingPressAlive() const;
    void ArrowStep(const char* name, int sign);
    // The track's paint (the steps of Redraw after the thumb's placement).
    void PaintTrack(Procedure& p, platform::Surface& s);

    BarShape shape_;
    ScrollArrowButton& towardMin_;
    ScrollThumb& thumb_;
    ScrollArrowButton& towardMax_;

    std::int32_t Min_ = 0;
    std::int32_t Max_ = 100;
    std::int32_t Value_ = 0;
    platform::VBool Gradient_ = platform::VTrue;
    cScrollColorStyle ColorStyle_ = cXPScrollBlue;
    platform::VBool ActiveScrolling_ = platform::VTrue;
    std::int32_t SmallChange_ = 1;
    std::int32_t LargeChange_ = 1;
    platform::VBool Enabled_ = platform::VTrue;
    platform::OLE_COLOR BackColor_ = 0xFFFFFF;
    bool Dragging_ = false;
    double IMX_ = 1.0;
    float ThumbLength_ = 0.0f;
    bool Paging_ = false;
    // What held the track press that started paging.
    platform::WindowHandle pagingHolder_ = 0;
    bool pagingHadButtons_ = false;
    // The track's paint asked for and not yet done.
    platform::DeferredPaint trackPaint_;
};

// The events of the vertical bar.
class __xpVScroll {
  public:
    virtual ~__xpVScroll() = default;
    virtual void Change() {}
    virtual void Scroll() {}
};

class xpVScroll : public ScrollBarControl {
  public:
    xpVScroll();
    ~xpVScroll() override;

    void SetEventSink(__xpVScroll* sink) { sink_ = sink; }

    std::int32_t ScrollButtonJumpLines() const { return stepSize_; }
    void ScrollButtonJumpLines(std::int32_t v);

    // The parts.
    VBtnUp& VBtnUp1() { return VBtnUp1_; }
    VScrollBar& VScrollBar1() { return VScrollBar1_; }
    VBtnDown& VBtnDown1() { return VBtnDown1_; }

    // Run-time state, read-only.
    std::int32_t GrabY() const { return grab_; }
    float PressY() const { return press_; }
    std::int32_t PagingDirection() const { return pagingSide_; }

  private:
    void RaiseChange() override;
    void RaiseScroll() override;

    struct UpSink : __VBtnUp {
        xpVScroll* bar;
        void ValueUp() override;
    };
    struct DownSink : __VBtnDown {
        xpVScroll* bar;
        void ValueDown() override;
    };
    struct ThumbSink : __VScrollBar {
        xpVScroll* bar;
        void MouseDown(std::int16_t& Button, float& X, float& Y) override;
        void MouseUp() override;
        void MouseMove(std::int16_t& Button, float& X, float& Y) override;
    };

    VBtnUp VBtnUp1_;
    VScrollBar VScrollBar1_;
    VBtnDown VBtnDown1_;
    UpSink upSink_;
    DownSink downSink_;
    ThumbSink thumbSink_;
    __xpVScroll* sink_ = nullptr;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
