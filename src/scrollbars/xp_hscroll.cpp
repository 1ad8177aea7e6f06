// The horizontal scroll bar: its parts, its shape along x and its own members.
#include "dadaridoza/xpHScroll.h"

namespace dadaridoza {

namespace {

// The static is built on the first call and lasts until the program ends, so the reference handed
// to the base constructor stays valid for as long as any bar exists.
const ScrollBarControl::BarShape& HorizontalShape() {
    static const ScrollBarControl::BarShape shape{
        .module = "xpHScroll",
        .vertical = false,
        .lengthCheck = "ÜberprüfeWidth",
        .thumbDown = "HScrollBar1_MouseDown",
        .thumbMove = "HScrollBar1_MouseMove",
        .thumbUp = "HScrollBar1_MouseUp",
        .stepTowardMax = "VBtnRight1_ValueDown",
        .stepTowardMin = "VBtnLeft1_ValueUp",
        .sideTowardMin = 2,
        .sideTowardMax = 1,
        .stepAssignsLimit = false,
        // From the bottom edge up, the darker colour at the top edge.
        .trackColor1 = 0xFBFEFE,
        .trackColor2 = 0xECF1F3,
        .tintColor1 = 0xFBFEFE,
        .tintColor2 = 0xD3DEE3,
        .gradientDirection = 1,
        .persistsJumpLines = false,
    };
    return shape;
}

} // namespace

// The base constructor runs before the member parts are built, so it can only take their
// references. Each sink gets its bar pointer before it is attached, so no event can arrive through
// an unset pointer, and Assemble() comes last.
xpHScroll::xpHScroll()
    : ScrollBarControl(HorizontalShape(), VBtnLeft1_, HScrollBar1_, VBtnRight1_) {
    leftSink_.bar = this;
    rightSink_.bar = this;
    thumbSink_.bar = this;
    VBtnLeft1_.SetEventSink(&leftSink_);
    VBtnRight1_.SetEventSink(&rightSink_);
    HScrollBar1_.SetEventSink(&thumbSink_);
    Assemble();
}

xpHScroll::~xpHScroll() {
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (platform::UserControl* part : {static_cast<platform::UserControl*>(&VBtnLeft1_),
                                        static_cast<platform::UserControl*>(&HScrollBar1_),
                                        static_cast<platform::UserControl*>(&VBtnRight1_)})
        RemoveChildControl(*part);
}

void xpHScroll::RaiseChange() {
    if (sink_) sink_->Change();
}

void xpHScroll::RaiseScroll() {
    if (sink_) sink_->Scroll();
}

// The left button's "up" lowers the value and the right button's "down" raises it, as if the bar
// stood upright with its minimum on top.
void xpHScroll::LeftSink::ValueUp() {
    bar->StepTowardMin();
}
void xpHScroll::RightSink::ValueDown() {
    bar->StepTowardMax();
}
void xpHScroll::ThumbSink::MouseDown(std::int16_t& Button, float& X, float& Y) {
    bar->ThumbMouseDown(Button, X, Y);
}
void xpHScroll::ThumbSink::MouseUp() {
    bar->ThumbMouseUp();
}
void xpHScroll::ThumbSink::MouseMove(std::int16_t& Button, float& X, float& Y) {
    bar->ThumbMouseMove(Button, X, Y);
}

} // namespace dadaridoza
