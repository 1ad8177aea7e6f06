// The vertical scroll bar: its parts, its shape along y and its own members.
#include "core/procedure.h"
#include "dadaridoza/xpVScroll.h"

namespace dadaridoza {

namespace {

// Declared ahead because the constructor needs it while the definition stands at the end. Both are
// in the unnamed namespace of this file, so they are the same function.
const ScrollBarControl::BarShape& VerticalShape();

} // namespace

// The parts are members built after the base, which therefore only receives their references. The
// bar pointers must be set before the sinks are attached, since the sinks use them unchecked.
xpVScroll::xpVScroll() : ScrollBarControl(VerticalShape(), VBtnUp1_, VScrollBar1_, VBtnDown1_) {
    upSink_.bar = this;
    downSink_.bar = this;
    thumbSink_.bar = this;
    VBtnUp1_.SetEventSink(&upSink_);
    VBtnDown1_.SetEventSink(&downSink_);
    VScrollBar1_.SetEventSink(&thumbSink_);
    Assemble();
}

xpVScroll::~xpVScroll() {
    // The parts go before the bar's window: detach them while the bar is still whole.
    for (platform::UserControl* part : {static_cast<platform::UserControl*>(&VBtnUp1_),
                                        static_cast<platform::UserControl*>(&VScrollBar1_),
                                        static_cast<platform::UserControl*>(&VBtnDown1_)})
        RemoveChildControl(*part);
}

// The value is stored before the notice goes out, so a container that reads the step size back on
// being told gets the new one.
void xpVScroll::ScrollButtonJumpLines(std::int32_t v) {
    Procedure p{"ScrollButtonJumpLines", kUserControl, "xpVScroll"};
    p.run([&] {
        p.step(10, [&] { stepSize_ = v; });
        p.step(20, [&] { PropertyChanged("ScrollButtonJumpLines"); });
    });
}

void xpVScroll::RaiseChange() {
    // Without a sink the event is dropped.
    if (sink_) sink_->Change();
}

void xpVScroll::RaiseScroll() {
    if (sink_) sink_->Scroll();
}

// Up moves toward the minimum, which lies at the top.
void xpVScroll::UpSink::ValueUp() {
    bar->StepTowardMin();
}
void xpVScroll::DownSink::ValueDown() {
    bar->StepTowardMax();
}
void xpVScroll::ThumbSink::MouseDown(std::int16_t& Button, float& X, float& Y) {
    bar->ThumbMouseDown(Button, X, Y);
}
void xpVScroll::ThumbSink::MouseUp() {
    bar->ThumbMouseUp();
}
void xpVScroll::ThumbSink::MouseMove(std::int16_t& Button, float& X, float& Y) {
    bar->ThumbMouseMove(Button, X, Y);
}

namespace {

// The side numbers, the gradient direction and the order of both colour pairs are reversed against
// HorizontalShape(), so a value can't be copied between the two as it stands.
const ScrollBarControl::BarShape& VerticalShape() {
    static const ScrollBarControl::BarShape shape{
        .module = "xpVScroll",
        .vertical = true,
        .lengthCheck = "ÜberprüfeHeight",
        .thumbDown = "VScrollBar1_MouseDown",
        .thumbMove = "VScrollBar1_MouseMove",
        .thumbUp = "VScrollBar1_MouseUp",
        .stepTowardMax = "VBtnDown1_ValueDown",
        .stepTowardMin = "VBtnUp1_ValueUp",
        .sideTowardMin = 1,
        .sideTowardMax = 2,
        .stepAssignsLimit = true,
        // Across the width, the darker colour at the left edge.
        .trackColor1 = 0xECF1F3,
        .trackColor2 = 0xFBFEFE,
        .tintColor1 = 0xD3DEE3,
        .tintColor2 = 0xFBFEFE,
        .gradientDirection = 0,
        .persistsJumpLines = true,
    };
    return shape;
}

} // namespace

} // namespace dadaridoza
