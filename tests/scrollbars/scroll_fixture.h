#pragma once
// What the scroll bar tests share: a stepped host with one form, event recorders for the bars
// and the buttons, and pixel helpers for the parts.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/xpHScroll.h"
#include "dadaridoza/xpVScroll.h"
#include "support/pixels.h"

namespace dadaridoza::test {

inline constexpr double kTwips = 15.0;

// Records Change and Scroll of either bar, and the steps of any arrow button, with the time.
struct Recorder : __xpVScroll, __xpHScroll, __VBtnUp, __VBtnDown, __VBtnLeft, __VBtnRight {
    std::vector<std::string> events;
    std::vector<std::int64_t> times;

    void Change() override { Add("Change"); }
    void Scroll() override { Add("Scroll"); }
    void ValueUp() override { Add("ValueUp"); }
    void ValueDown() override { Add("ValueDown"); }
    void Add(const char* what) {
        events.emplace_back(what);
        times.push_back(platform::CurrentClock().NowMs());
    }
    void Clear() {
        events.clear();
        times.clear();
    }
};

class ScrollTest : public ::testing::Test {
  protected:
    platform::Container host;
    platform::Form& form = host.AddForm("Form1", 600, 400);
    Recorder rec;

    // A vertical bar of the given pixel height at (10, 10).
    xpVScroll& MakeVBar(int height) {
        auto& bar = form.AddControl<xpVScroll>("VS", 10 * kTwips, 10 * kTwips, 17 * kTwips,
                                               height * kTwips);
        bar.SetEventSink(&rec);
        return bar;
    }
    xpHScroll& MakeHBar(int width) {
        auto& bar =
            form.AddControl<xpHScroll>("HS", 10 * kTwips, 10 * kTwips, width * kTwips, 17 * kTwips);
        bar.SetEventSink(&rec);
        return bar;
    }
    template <class Button> Button& MakeButton() {
        auto& b =
            form.AddControl<Button>("Btn", 20 * kTwips, 20 * kTwips, 17 * kTwips, 17 * kTwips);
        b.SetEventSink(&rec);
        return b;
    }
};

// The pixels of a surface that have one colour, as (x, y) pairs.
inline std::set<std::pair<int, int>> PixelsOf(const platform::Surface& s, platform::OLE_COLOR c) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (ColorAt(s, x, y) == c) out.insert({x, y});
    return out;
}

// Whether the block at (x, y) of the surface shows the picture pixel for pixel.
inline bool ShowsPicture(const platform::Surface& s, const platform::Picture& p, int x = 0,
                         int y = 0) {
    for (int py = 0; py < p.PixelHeight(); ++py)
        for (int px = 0; px < p.PixelWidth(); ++px)
            if (ColorAt(s, x + px, y + py) != platform::FromPixel(p.PixelAt(px, py))) return false;
    return true;
}

} // namespace dadaridoza::test
