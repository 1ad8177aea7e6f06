// The Wheel control: hooking and unhooking its captured window, turning the wheel message
// into WheelScroll, and its design-time look (a small picture of a mouse with a wheel, the
// only thing it shows, and only while its container designs).
#include "dadaridoza/Wheel.h"

#include <unordered_map>
#include <vector>

#include "core/procedure.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

using namespace platform;

namespace {

constexpr std::string_view kModuleName = "Wheel";
constexpr int kIconSize = 16;

// The Wheels alive, by key. Keys are never reused, so a key kept in a window property after
// its Wheel was destroyed finds nothing.
struct LiveWheels {
    std::unordered_map<std::intptr_t, Wheel*> byKey;
    std::intptr_t nextKey = 1;
};

LiveWheels& Live() {
    static LiveWheels live;
    return live;
}

std::shared_ptr<Picture> MakeIcon() {
    constexpr std::uint32_t kClear = 0x00000000, kOutline = 0xFF404040, kBody = 0xFFF0F0F0,
                            kWheel = 0xFF3060C0;
    std::vector<std::uint32_t> px(kIconSize * kIconSize, kClear);
    auto at = [&](int x, int y) -> std::uint32_t& { return px[y * kIconSize + x]; };
    // The body: a rounded box from (3, 1) to (12, 14), parted across at y = 6.
    for (int y = 1; y <= 14; ++y) {
        for (int x = 3; x <= 12; ++x) {
            const bool corner = (y == 1 || y == 14) && (x == 3 || x == 12);
            if (corner) continue;
            const bool edge = y == 1 || y == 14 || x == 3 || x == 12 || y == 6;
            at(x, y) = edge ? kOutline : kBody;
        }
    }
    for (int y = 1; y < 6; ++y) at(7, y) = at(8, y) = kOutline;
    // The wheel in the parting.
    for (int y = 2; y <= 7; ++y) at(7, y) = at(8, y) = kWheel;
    return Picture::Create(kIconSize, kIconSize, std::move(px));
}

} // namespace

Wheel::Wheel() : Image1_(MakeIcon()) {
    auto& live = Live();
    key_ = live.nextKey++;
    live.byKey[key_] = this;
    window().Visible(false);
    // Its size from the start; the resize that follows also decides whether it shows.
    window().Move(0, 0, Image1_->PixelWidth(), Image1_->PixelHeight());
}

Wheel::~Wheel() {
    // A hooked window must not keep a way to this object.
    DisableWheel();
    Live().byKey.erase(key_);
}

Wheel* Wheel::FromKey(std::intptr_t key) {
    if (key == 0) return nullptr;
    auto& byKey = Live().byKey;
    auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : it->second;
}

void Wheel::Resize() {
    UserControl_Resize();
}
void Wheel::Terminate() {
    UserControl_Terminate();
}

void Wheel::UserControl_Resize() {
    Procedure p{"UserControl_Resize", kUserControl, kModuleName};
    p.run([&] {
        // As big as its picture, whatever the container asks (Move sends no second resize
        // when the size stays).
        p.step(10, [&] {
            window().Move(window().Left(), window().Top(), Image1_->PixelWidth(),
                          Image1_->PixelHeight());
        });
        // Seen only while the container designs.
        p.step(20, [&] { window().Visible(!AmbientUserMode()); });
        p.step(30, [&] {
            if (window().Visible()) window().surface().PaintPicture(*Image1_, 0, 0);
        });
    });
}

void Wheel::UserControl_Terminate() {
    Procedure p{"UserControl_Terminate", kUserControl, kModuleName};
    p.run([&] { p.step(10, [&] { DisableWheel(); }); });
}

void Wheel::EnableWheel() {
    Procedure p{"EnableWheel", kUserControl, kModuleName};
    p.run([&] {
        if (p.test(10, [&] { return hWndCapture_ == 0; })) p.leave();
        p.step(20, [&] { Subclassed_ = true; });
        p.step(30, [&] { basWheel::Subclass(*this, hWndCapture_); });
    });
}

void Wheel::DisableWheel() {
    Procedure p{"DisableWheel", kUserControl, kModuleName};
    p.run([&] {
        if (p.test(10, [&] { return hWndCapture_ == 0 || !Subclassed_; })) p.leave();
        p.step(20, [&] { basWheel::UnSubclass(*this, hWndCapture_); });
        p.step(30, [&] {
            Subclassed_ = false;
            gatheredDelta_ = 0;
            lastDirection_ = 0;
        });
    });
}

WindowHandle Wheel::hwnd() const {
    return window().Handle();
}

WindowHandle Wheel::hWndCapture() const {
    return hWndCapture_;
}

void Wheel::hWndCapture(WindowHandle value) {
    hWndCapture_ = value;
}

LRESULT Wheel::WndProc(WindowHandle hWnd, MessageId uMsg, WPARAM wParam, LPARAM lParam) {
    (void)hWnd, (void)uMsg;
    Procedure p{"WndProc", kUserControl, kModuleName};
    p.run([&] {
        std::int16_t Keys = basWheel::LOWORD(static_cast<std::int32_t>(wParam));
        const std::int16_t delta = basWheel::HIWORD(static_cast<std::int32_t>(wParam));
        float X = basWheel::LOWORD(static_cast<std::int32_t>(lParam));
        float Y = basWheel::HIWORD(static_cast<std::int32_t>(lParam));
        // Small deltas gather until they come to more than half a notch; a movement below
        // that moves nothing yet, and what was left of a movement one way does not eat into
        // one the other way. The list makes one step per event, so the step takes one notch
        // of what was gathered and the rest under a notch waits for the next message (a
        // notch and a half leaves half a notch, not minus half). Whole notches beyond the
        // one are dropped: a fast turn is one step, not steps stored for later touches.
        std::int16_t Rotation = 0;
        p.step(10, [&] {
            const int direction = (delta > 0) - (delta < 0);
            if (direction != 0 && direction != lastDirection_) gatheredDelta_ = 0;
            if (direction != 0) lastDirection_ = direction;
            gatheredDelta_ += delta;
            const double notches = RoundHalfEven(static_cast<double>(gatheredDelta_) / WHEEL_DELTA);
            Rotation = static_cast<std::int16_t>(notches);
            if (Rotation != 0) {
                const std::int64_t notch = Rotation > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
                gatheredDelta_ = (gatheredDelta_ - notch) % WHEEL_DELTA;
            }
        });
        if (Rotation == 0) p.leave();
        // Nothing of this object is touched after the event: its handler may end the list.
        p.step(20, [&] {
            if (__Wheel* sink = eventSink_) sink->WheelScroll(Rotation, Keys, X, Y);
        });
    });
    return 0;
}

} // namespace dadaridoza
