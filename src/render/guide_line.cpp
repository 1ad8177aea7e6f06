// Line1, the guide line of a column resize, and the hook-up of the list's child controls.
//
// The guide line is a one-pixel child window painted black and laid over the control, so it
// shows above whatever the repaint drew and moves without a repaint. It is meant to be
// vertical or horizontal (as a resize guide is); a slanted line is shown as the upright strip
// at its start.
#include "render/render_resources.h"

#include <algorithm>
#include <cmath>

#include "dadaridoza/platform/surface.h"

namespace dadaridoza {

daDariDoza::GuideLine::GuideLine(platform::Window& parent)
    : window_(std::make_unique<platform::Window>(&parent)) {
    window_->Visible(false);
    update();
}

daDariDoza::GuideLine::~GuideLine() = default;

void daDariDoza::GuideLine::X1(float v) {
    x1_ = v;
    update();
}
void daDariDoza::GuideLine::Y1(float v) {
    y1_ = v;
    update();
}
void daDariDoza::GuideLine::X2(float v) {
    x2_ = v;
    update();
}
void daDariDoza::GuideLine::Y2(float v) {
    y2_ = v;
    update();
}

void daDariDoza::GuideLine::Place(float x1, float y1, float x2, float y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    update();
}

void daDariDoza::GuideLine::Visible(bool on) {
    visible_ = on;
    window_->Visible(on);
    if (on) window_->BringToFront();
}

void daDariDoza::GuideLine::update() {
    // Only the part over the parent can show; keeping to it also keeps the window small.
    const platform::Window* parent = window_->Parent();
    const std::int64_t maxX = parent ? parent->Width() : 0, maxY = parent ? parent->Height() : 0;
    auto clampTo = [](std::int64_t v, std::int64_t hi) { return std::clamp<std::int64_t>(v, -1, hi + 1); };
    const std::int64_t ax = clampTo(RoundToInt32(x1_), maxX), ay = clampTo(RoundToInt32(y1_), maxY);
    const std::int64_t bx = clampTo(RoundToInt32(x2_), maxX), by = clampTo(RoundToInt32(y2_), maxY);
    std::int64_t left = ax, top = ay, width = 1, height = 1;
    if (ay != by || ax == bx) { // upright (or slanted): the end point is left out
        top = std::min(ay, by);
        height = std::max<std::int64_t>(1, std::llabs(by - ay));
    } else {
        left = std::min(ax, bx);
        width = std::max<std::int64_t>(1, std::llabs(bx - ax));
    }
    window_->Move(static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                  static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    window_->surface().BackColor(0x000000);
}

daDariDoza::ChildHookup::ChildHookup(daDariDoza& list) {
    list.AddChildControl(list.VS, "VS");
    list.AddChildControl(list.HS, "HS");
    list.AddChildControl(list.txtEdit, "txtEdit");
    list.txtEdit.Visible(false);
}

} // namespace dadaridoza
