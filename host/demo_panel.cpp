// DemoPanel: painting and input of the demo's own control.
#include "demo_panel.h"

#include <algorithm>

#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/property_bag.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza::demo {

using namespace platform;

namespace {
// Draws a titled column of rows and lets mouse, keys and wheel move a selection through it. Input
// handlers work out a row and hand it to the SelectedRow setter, which clamps it, marks the
// property changed, repaints and then calls OnSelect. Hover and the timer's marker only change
// their own state and repaint. Paint redraws the whole control from the members, so state has to
// be set before it is called.
constexpr OLE_COLOR kTitleBack = RGB(0x3A, 0x6E, 0xA5);
constexpr OLE_COLOR kHotBack = RGB(0xE8, 0xF0, 0xFB);
constexpr OLE_COLOR kSelectedBack = RGB(0x31, 0x6A, 0xC5);
constexpr OLE_COLOR kGrid = RGB(0xD8, 0xD8, 0xD8);
constexpr OLE_COLOR kMarker = RGB(0xF0, 0x8C, 0x00);
} // namespace

DemoPanel::DemoPanel() {
    rows_ = {"Apples", "Bananas", "Cherries", "Dates", "Elderberries", "Figs"};
    blink_.Interval(500);
    blink_.OnTick([this] {
        markerOn_ = !markerOn_;
        Paint();
    });
    // The wheel arrives through the window's procedure chain, as the list receives it.
    window().SetProp("DemoPanel", reinterpret_cast<std::intptr_t>(this));
    // Hooked in after the window property is set, so that WheelProc can find its panel from the
    // first message on. The previous procedure is kept for the messages it passes on.
    oldProc_ = SetWindowProc(window().Handle(), &DemoPanel::WheelProc);
}

LRESULT DemoPanel::WheelProc(WindowHandle hwnd, MessageId msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<DemoPanel*>(GetProp(hwnd, "DemoPanel"));
    if (msg == WM_MOUSEWHEEL && self) {
        // Whole notches only: with a WHEEL_DELTA of 120, a delta of 60 divides to 0 and moves
        // nothing, though the message still counts as handled.
        const int notches = HighWord(wp) / WHEEL_DELTA;
        // No selection counts as row 0, so -1 notches from there gives 0 - (-1) = row 1.
        if (notches != 0) self->SelectedRow(std::max(self->selected_, 0) - notches);
        return 0;
    }
    return CallWindowProc(self ? self->oldProc_ : nullptr, hwnd, msg, wp, lp);
}

void DemoPanel::Caption(std::string caption) {
    caption_ = std::move(caption);
    PropertyChanged("Caption");
    Paint();
}

void DemoPanel::SelectedRow(std::int32_t row) {
    // With six rows, 9 becomes 5 and -7 becomes -1.
    row = rows_.empty() ? -1 : std::clamp(row, -1, static_cast<std::int32_t>(rows_.size()) - 1);
    // Setting the same row again does nothing, so OnSelect hears only of real changes.
    if (row == selected_) return;
    selected_ = row;
    PropertyChanged("SelectedRow");
    Paint();
    // Calls a copy, so a handler that replaces OnSelect does not destroy the function that is
    // running.
    if (auto handler = OnSelect) handler(selected_);
}

void DemoPanel::Rows(std::vector<std::string> rows) {
    rows_ = std::move(rows);
    // The selection stays if it still fits: with row 5 selected, a new list of three rows gives 2,
    // and an empty one gives -1. OnSelect is not called.
    selected_ = std::min(selected_, static_cast<std::int32_t>(rows_.size()) - 1);
    Paint();
}

void DemoPanel::RowText(std::int32_t row, std::string text) {
    if (row < 0 || row >= static_cast<std::int32_t>(rows_.size())) return;
    rows_[static_cast<std::size_t>(row)] = std::move(text);
    Paint();
}

std::int32_t DemoPanel::RowAt(float y) const {
    // Tested first because the cast truncates toward zero: y = 10 would give -12 / 18 and so row
    // 0. Below the title, y = 60 gives 38 / 18, row 2.
    if (y < kTitleHeight) return -1;
    const auto row = static_cast<std::int32_t>((y - kTitleHeight) / kRowHeight);
    return row < static_cast<std::int32_t>(rows_.size()) ? row : -1;
}

void DemoPanel::Paint() {
    Window& w = window();
    if (w.Width() <= 0 || w.Height() <= 0) return;
    Surface& s = w.surface();
    const float right = static_cast<float>(w.Width() - 1);
    const float bottom = static_cast<float>(w.Height() - 1);
    s.BackColor(0xFFFFFF);
    s.Font(Font::Create("DejaVu Sans", 9, false));
    s.FilledBox(0, 0, right, kTitleHeight - 1, kTitleBack);
    s.ForeColor(0xFFFFFF);
    RECT title{6, 0, w.Width() - 20, kTitleHeight};
    s.DrawText(caption_, title, DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS);
    // The marker starts 14 pixels in from the window's width and the title text stops 20 in, so
    // they do not overlap.
    if (markerOn_) s.FilledBox(right - 13, 6, right - 5, 14, kMarker);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto row = static_cast<std::int32_t>(i);
        const float top = static_cast<float>(kTitleHeight + row * kRowHeight);
        if (top > bottom) break;
        const bool selected = row == selected_;
        // Selection wins over hover on the same row. Either fill ends at top + 16, which leaves
        // top + 17 for the grid line.
        if (selected)
            s.FilledBox(1, top, right - 1, top + kRowHeight - 2, kSelectedBack);
        else if (row == hot_)
            s.FilledBox(1, top, right - 1, top + kRowHeight - 2, kHotBack);
        s.Line(1, top + kRowHeight - 1, right, top + kRowHeight - 1, kGrid);
        s.ForeColor(selected ? 0xFFFFFF : 0x000000);
        RECT r{8, static_cast<std::int32_t>(top), w.Width() - 8, static_cast<std::int32_t>(top) + kRowHeight - 1};
        s.DrawText(std::to_string(row + 1) + ".  " + rows_[i], r, DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS);
    }
    const bool focused = GetFocus() == w.Handle();
    s.Box(0, 0, right, bottom, focused ? kSelectedBack : RGB(0x7F, 0x9D, 0xB9));
}

void DemoPanel::InitProperties() {
    caption_ = "daDariDoza demo";
    selected_ = 0;
}

void DemoPanel::ReadProperties(PropertyBag& bag) {
    caption_ = bag.ReadProperty("Caption", Variant("daDariDoza demo")).ToString();
    selected_ = bag.ReadProperty("SelectedRow", Variant(0)).ToLong();
}

void DemoPanel::WriteProperties(PropertyBag& bag) {
    // The defaults here must match those in ReadProperties, so that a value left out as default
    // reads back the same.
    bag.WriteProperty("Caption", Variant(caption_), Variant("daDariDoza demo"));
    bag.WriteProperty("SelectedRow", Variant(selected_), Variant(0));
}

void DemoPanel::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    (void)Button, (void)Shift;
    // A point outside the control gives -1, which clears the hover.
    const bool inside = X >= 0 && Y >= 0 && X < ScaleWidth() && Y < ScaleHeight();
    const std::int32_t row = inside ? RowAt(Y) : -1;
    if (row != hot_) {
        hot_ = row;
        Paint();
    }
}

void DemoPanel::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    (void)Shift, (void)X;
    if (Button != vbLeftButton) return;
    const std::int32_t row = RowAt(Y);
    if (row >= 0) SelectedRow(row);
}

void DemoPanel::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
    (void)Shift;
    if (KeyCode == vbKeyDown) SelectedRow(selected_ + 1);
    // Held at 0 because -1 would mean no selection; Down needs no such limit, as SelectedRow
    // clamps at the last row.
    if (KeyCode == vbKeyUp) SelectedRow(std::max(selected_ - 1, 0));
    if (KeyCode == vbKeyHome) SelectedRow(0);
    if (KeyCode == vbKeyEnd) SelectedRow(static_cast<std::int32_t>(rows_.size()) - 1);
}

} // namespace dadaridoza::demo
