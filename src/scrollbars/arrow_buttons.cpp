// The arrow buttons of both scroll bars: press and auto-repeat, hover with capture, and their
// painting (a scheme picture, or the flat custom colours with the button's chevron).
#include <array>

#include "core/procedure.h"
#include "dadaridoza/VBtnDown.h"
#include "dadaridoza/VBtnLeft.h"
#include "dadaridoza/VBtnRight.h"
#include "dadaridoza/VBtnUp.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/surface.h"
#include "resources/scroll_skins.h"
#include "scrollbars/part_input.h"

namespace dadaridoza {

namespace {

constexpr std::int32_t kFirstRepeatMs = 250;
constexpr std::int32_t kRepeatMs = 100;
constexpr int kPicturesPerScheme = 4;
constexpr int kPictureCount = resources::kScrollSchemes * kPicturesPerScheme;

// The picture holders img(1) to img(12) of a button: scheme C and look k at C x 4 + k.
std::shared_ptr<platform::Picture> img(ScrollArrowDirection direction, int index) {
    if (index < 1 || index > kPictureCount)
        platform::RaiseError(platform::err::SubscriptOutOfRange);
    return resources::ScrollArrowPicture(direction, (index - 1) / kPicturesPerScheme,
                                         (index - 1) % kPicturesPerScheme + 1);
}

} // namespace

ScrollArrowButton::ScrollArrowButton(ScrollArrowDirection direction) : direction_(direction) {
    Timer1_.OnTick([this] { Timer1_Timer(); });
    // A button is made by its bar, which no container initialises: come up as a new one.
    Resize();
    InitProperties();
}

ScrollArrowButton::~ScrollArrowButton() = default;

const char* ScrollArrowButton::Module() const {
    switch (direction_) {
    case ScrollArrowDirection::Up:
        return "VBtnUp";
    case ScrollArrowDirection::Down:
        return "VBtnDown";
    case ScrollArrowDirection::Left:
        return "VBtnLeft";
    case ScrollArrowDirection::Right:
        break;
    }
    return "VBtnRight";
}

// ---- properties: each write stores and repaints ----

#define DADARIDOZA_BUTTON_PROPERTY(Name, Type)                                                     \
    void ScrollArrowButton::Name(Type value) {                                                     \
        Procedure p{#Name, kUserControl, Module()};                                                \
        p.run([&] {                                                                                \
            p.step(10, [&] { Name##_ = value; });                                                  \
            p.step(20, [&] { RedrawButton(); });                                                   \
        });                                                                                        \
    }

DADARIDOZA_BUTTON_PROPERTY(C, std::int32_t)
DADARIDOZA_BUTTON_PROPERTY(En, platform::VBool)
DADARIDOZA_BUTTON_PROPERTY(Arrow, platform::OLE_COLOR)
DADARIDOZA_BUTTON_PROPERTY(ArrowDown, platform::OLE_COLOR)
DADARIDOZA_BUTTON_PROPERTY(ArrowHover, platform::OLE_COLOR)
DADARIDOZA_BUTTON_PROPERTY(Button, platform::OLE_COLOR)
DADARIDOZA_BUTTON_PROPERTY(ButtonDown, platform::OLE_COLOR)
DADARIDOZA_BUTTON_PROPERTY(ButtonHover, platform::OLE_COLOR)

#undef DADARIDOZA_BUTTON_PROPERTY

// ---- presses made by the bar ----

void ScrollArrowButton::UC_MDown() {
    Procedure p{"UC_MDown", kUserControl, Module()};
    p.run([&] {
        p.step(10, [&] {
            LastX_ = 0.0f;
            LastY_ = 0.0f;
        });
        p.step(20, [&] {
            std::int16_t button = platform::vbLeftButton, shift = 0;
            float x = 0.0f, y = 0.0f;
            MouseDown(button, shift, x, y);
        });
        // The bar holds the mouse while it pages and watches that press itself.
        p.step(30, [&] {
            pressHolder_ = 0;
            pressHadButtons_ = false;
        });
        p.step(40, [&] { RedrawButton(); });
    });
}

void ScrollArrowButton::UC_MUp() {
    Procedure p{"UC_MUp", kUserControl, Module()};
    p.run([&] {
        p.step(10, [&] {
            std::int16_t button = platform::vbLeftButton, shift = 0;
            float x = -1.0f, y = -1.0f;
            MouseUp(button, shift, x, y);
        });
    });
}

// ---- pointer test and mouse ----

bool ScrollArrowButton::MouseOut(float X, float Y) {
    return PointerTest(*this, PressState_ == "down", hover_, X, Y, Module());
}

void ScrollArrowButton::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
    Procedure p{"UserControl_MouseDown", kUserControl, Module()};
    p.run([&] {
        p.step(10, [&] {
            PressState_ = "down";
            const PressWatch watch = PressWatch::Begin();
            pressHolder_ = watch.holder;
            pressHadButtons_ = watch.hadButtons;
        });
        p.step(20, [&] { RedrawButton(); });
        p.step(30, [&] { RaiseStep(); });
        p.step(40, [&] {
            Timer1_.Interval(kFirstRepeatMs);
            Timer1_.Enabled(true);
        });
    });
}

void ScrollArrowButton::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    (void)Button, (void)Shift;
    Procedure p{"UserControl_MouseMove", kUserControl, Module()};
    p.run([&] {
        p.step(10, [&] { MouseOut(X, Y); });
        p.step(20, [&] {
            LastX_ = X;
            LastY_ = Y;
        });
        p.step(30, [&] { RedrawButton(); });
    });
}

void ScrollArrowButton::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
    Procedure p{"UserControl_MouseUp", kUserControl, Module()};
    p.run([&] {
        p.step(10, [&] {
            PressState_.clear();
            pressHolder_ = 0;
            pressHadButtons_ = false;
        });
        p.step(20, [&] { RedrawButton(); });
        p.step(30, [&] { Timer1_.Enabled(false); });
    });
}

bool ScrollArrowButton::PressStillHeld() const {
    // A press made by the bar is the bar's to watch (it ends its paging itself).
    if (pressHolder_ == 0 && !pressHadButtons_) return true;
    return PressWatch{pressHolder_, pressHadButtons_}.Alive(window());
}

void ScrollArrowButton::Timer1_Timer() {
    Procedure p{"Timer1_Timer", kUserControl, Module()};
    p.run([&] {
        if (p.test(10, [&] { return PressState_ != "down"; })) {
            p.step(20, [&] { Timer1_.Enabled(false); });
            p.leave();
        }
        // A release that went elsewhere (or a capture taken away) would otherwise leave the
        // button repeating for ever: end the press as its release would have.
        if (p.test(30, [&] { return !PressStillHeld(); })) {
            p.step(40, [&] {
                std::int16_t button = platform::vbLeftButton, shift = 0;
                float x = -1.0f, y = -1.0f;
                MouseUp(button, shift, x, y);
            });
            p.leave();
        }
        if (p.test(50, [&] { return Timer1_.Interval() == kFirstRepeatMs; })) {
            p.step(60, [&] { Timer1_.Interval(kRepeatMs); });
        } else if (p.test(70, [&] { return Timer1_.Interval() == kRepeatMs; })) {
            p.step(80, [&] { MouseOut(LastX_, LastY_); });
            if (p.test(90, [&] { return hover_.IsTrue(); })) p.step(100, [&] { RaiseStep(); });
        }
    });
}

// ---- creation and size ----

void ScrollArrowButton::InitProperties() {
    Procedure p{"UserControl_InitProperties", kUserControl, Module()};
    p.run([&] { p.step(10, [&] { RedrawButton(); }); });
}

void ScrollArrowButton::ReadProperties(platform::PropertyBag& bag) {
    (void)bag;
    Procedure p{"UserControl_ReadProperties", kUserControl, Module()};
    p.run([&] { p.step(10, [&] { RedrawButton(); }); });
}

void ScrollArrowButton::Resize() {
    Procedure p{"UserControl_Resize", kUserControl, Module()};
    p.run([&] {
        // Whatever size the bar gives it, the button keeps the size of its pictures.
        p.step(10, [&] {
            const auto& picture = *img(direction_, 1);
            if (window().Width() != picture.PixelWidth() ||
                window().Height() != picture.PixelHeight())
                Size(platform::PixelsToTwips(picture.PixelWidth()),
                     platform::PixelsToTwips(picture.PixelHeight()));
        });
    });
}

// ---- painting ----

void ScrollArrowButton::RedrawButton() {
    platform::Surface& s = window().surface();
    try {
        if (C_ == cScrollCustom) {
            platform::OLE_COLOR face = Button_, glyph = Arrow_;
            if (hover_.IsTrue()) {
                const bool down = PressState_ == "down";
                face = down ? ButtonDown_ : ButtonHover_;
                glyph = down ? ArrowDown_ : ArrowHover_;
            }
            s.BackColor(face); // fills the whole button
            s.ForeColor(glyph);
            DrawArrow();
            return;
        }
        // The pressed look needs the pointer over the button.
        int k = 2;
        if (!En_.IsTrue())
            k = 4;
        else if (!hover_.IsTrue())
            k = 1;
        else if (PressState_ == "down")
            k = 3;
        const std::int64_t index = std::int64_t{C_} * kPicturesPerScheme + k;
        if (index < INT16_MIN || index > INT16_MAX) platform::RaiseError(platform::err::Overflow);
        s.PaintPicture(*img(direction_, static_cast<int>(index)), 0, 0);
    } catch (...) {
        // A scheme without pictures (or any other failure here) shows the blue normal face.
        try {
            s.PaintPicture(*img(direction_, 1), 0, 0);
        } catch (...) {
        }
    }
}

void ScrollArrowButton::DrawArrow() {
    Procedure p{"DrawArrow", kUserControl, Module()};
    p.run([&] {
        p.step(10, [&] {
            platform::Surface& s = window().surface();
            resources::DrawChevron(s, direction_, s.ForeColor());
        });
    });
}

} // namespace dadaridoza
