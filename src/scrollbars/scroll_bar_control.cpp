// The mechanics the two scroll bars share along their axis: range, value mapping, thumb drag,
// track paging, arrow steps, track painting, colour intake and the property bag.
#include <algorithm>
#include <cmath>
#include <limits>

#include "config/about_box.h"
#include "core/procedure.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/property_bag.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/xpVScroll.h"
#include "scrollbars/gradient.h"
#include "scrollbars/long_math.h"
#include "scrollbars/part_input.h"

namespace dadaridoza {

namespace {

using platform::OLE_COLOR;
using platform::Variant;
using platform::VBool;

using platform::kWhite;
constexpr double kShortestTrackWithThumb = 12;
constexpr double kShortestThumb = 8;
// The thumb follows a drag only while the pointer stays within this many pixels beside it.
constexpr float kDragBand = 130;

// A position or length in the container's whole pixels.
int ToPixel(double v) {
    if (!std::isfinite(v)) platform::RaiseError(platform::err::Overflow);
    const double r = platform::RoundHalfEven(v);
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        platform::RaiseError(platform::err::Overflow);
    return static_cast<int>(r);
}

Variant AsLong(OLE_COLOR c) {
    return Variant(static_cast<std::int32_t>(c));
}
// Colours are Longs in a bag (system colours negative), but a host may hand the unsigned
// value, which only a Double holds: take both.
OLE_COLOR ColorOf(const Variant& v) {
    if (v.Type() == platform::VarType::Double) {
        const double d = v.ToDouble();
        if (d >= 0 && d <= 4294967295.0 && d == std::floor(d))
            return static_cast<OLE_COLOR>(static_cast<std::uint32_t>(d));
    }
    return static_cast<OLE_COLOR>(v.ToLong());
}

// Runs a statement whose failure is ignored whatever SilentError says (the layout steps).
template <class F> void Quietly(F&& statement) {
    try {
        statement();
    } catch (...) {
    }
}

} // namespace

ScrollBarControl::ScrollBarControl(const BarShape& shape, ScrollArrowButton& towardMin,
                                   ScrollThumb& thumb, ScrollArrowButton& towardMax)
    : shape_(shape), towardMin_(towardMin), thumb_(thumb), towardMax_(towardMax),
      trackPaint_(window(), [this] {
          Procedure p{"Redraw", kUserControl, shape_.module};
          p.run([&] {
              platform::Surface& s = window().surface();
              p.step(10, [&] { s.Cls(); });
              PaintTrack(p, s);
          });
      }) {}

void ScrollBarControl::Assemble() {
    // The parts' names are those of the vertical or horizontal bar.
    AddChildControl(towardMin_, shape_.vertical ? "VBtnUp1" : "VBtnLeft1");
    AddChildControl(thumb_, shape_.vertical ? "VScrollBar1" : "HScrollBar1");
    AddChildControl(towardMax_, shape_.vertical ? "VBtnDown1" : "VBtnRight1");
    // A bar is made by the list, which no container initialises: come up as a new bar.
    InitProperties();
}

// ---- geometry along and across the axis ----

int ScrollBarControl::Along(const platform::UserControl& part) const {
    return shape_.vertical ? part.window().Top() : part.window().Left();
}

int ScrollBarControl::LengthOf(const platform::UserControl& part) const {
    return shape_.vertical ? part.window().Height() : part.window().Width();
}

// A part already where (or as long as) it is asked to be is left alone: a range or value
// change that keeps the thumb as it was neither moves nor repaints it.
void ScrollBarControl::PlaceAlong(platform::UserControl& part, double along) {
    platform::Window& w = part.window();
    const int v = ToPixel(along);
    if (Along(part) == v) return;
    if (shape_.vertical)
        w.Move(w.Left(), v, w.Width(), w.Height());
    else
        w.Move(v, w.Top(), w.Width(), w.Height());
}

void ScrollBarControl::SizeAlong(platform::UserControl& part, double length) {
    platform::Window& w = part.window();
    const int v = std::max(0, ToPixel(length));
    if (LengthOf(part) == v) return;
    if (shape_.vertical)
        w.Move(w.Left(), w.Top(), w.Width(), v);
    else
        w.Move(w.Left(), w.Top(), v, w.Height());
}

double ScrollBarControl::ScaleAlong() const {
    return shape_.vertical ? ScaleHeight() : ScaleWidth();
}

double ScrollBarControl::ScaleAcross() const {
    return shape_.vertical ? ScaleWidth() : ScaleHeight();
}

// ---- the first six properties ----

void ScrollBarControl::Min(std::int32_t v) {
    Procedure p{"Min", kUserControl, shape_.module};
    p.run([&] {
        if (p.test(10, [&] { return v > Max_; })) {
            p.step(20, [&] {
                platform::MsgBox("Min darf nicht größer sein als Max!", platform::mb::Critical);
            });
            p.leave();
        }
        p.step(30, [&] { Min_ = v; });
        p.step(40, [&] { PropertyChanged("Min"); });
        p.step(50, [&] { ÜberprüfeLength(); });
        p.step(60, [&] { Redraw(); });
    });
}

void ScrollBarControl::Max(std::int32_t v) {
    Procedure p{"Max", kUserControl, shape_.module};
    p.run([&] {
        if (p.test(10, [&] { return v < Min_; })) {
            p.step(20, [&] {
                platform::MsgBox("Max darf nicht kleiner sein als Min!", platform::mb::Critical);
            });
            p.leave();
        }
        p.step(30, [&] { Max_ = v; });
        p.step(40, [&] { PropertyChanged("Max"); });
        p.step(50, [&] { ÜberprüfeLength(); });
        p.step(60, [&] { Redraw(); });
    });
}

namespace {
template <class T> void CheckBarValue(const T&) {}
void CheckBarValue(OLE_COLOR v) { platform::CheckedPropertyColor(v); }
} // namespace

// Stores, notifies the container and repaints the bar. A colour that does not resolve would
// fail every repaint: it is refused and nothing is stored.
#define DADARIDOZA_BAR_REDRAWN_PROPERTY(Name, Type)                                                \
    void ScrollBarControl::Name(Type v) {                                                          \
        Procedure p{#Name, kUserControl, shape_.module};                                           \
        p.run([&] {                                                                                \
            if (!p.step(5, [&] { CheckBarValue(v); })) p.leave();                                  \
            p.step(10, [&] { Name##_ = v; });                                                      \
            p.step(20, [&] { PropertyChanged(#Name); });                                           \
            p.step(30, [&] { Redraw(); });                                                         \
        });                                                                                        \
    }

// The value is not kept inside the range, and raises no event.
DADARIDOZA_BAR_REDRAWN_PROPERTY(Value, std::int32_t)
DADARIDOZA_BAR_REDRAWN_PROPERTY(BackColor, OLE_COLOR)
DADARIDOZA_BAR_REDRAWN_PROPERTY(Gradient, VBool)
DADARIDOZA_BAR_REDRAWN_PROPERTY(ActiveScrolling, VBool)

#undef DADARIDOZA_BAR_REDRAWN_PROPERTY

void ScrollBarControl::ColorStyle(cScrollColorStyle v) {
    Procedure p{"ColorStyle", kUserControl, shape_.module};
    p.run([&] {
        p.step(10, [&] { ColorStyle_ = v; });
        p.step(20, [&] { PropertyChanged("ColorStyle"); });
        p.step(30, [&] { thumb_.C(v); });
        p.step(40, [&] { towardMin_.C(v); });
        p.step(50, [&] { towardMax_.C(v); });
        p.step(60, [&] { Redraw(); });
    });
}

// Stored and persisted only.
void ScrollBarControl::SmallChange(std::int32_t v) {
    Procedure p{"SmallChange", kUserControl, shape_.module};
    p.run([&] {
        p.step(10, [&] { SmallChange_ = v; });
        p.step(20, [&] { PropertyChanged("SmallChange"); });
    });
}

void ScrollBarControl::LargeChange(std::int32_t v) {
    Procedure p{"LargeChange", kUserControl, shape_.module};
    p.run([&] {
        p.step(10, [&] { LargeChange_ = v; });
        p.step(20, [&] { PropertyChanged("LargeChange"); });
    });
}

void ScrollBarControl::Enabled(VBool v) {
    Procedure p{"Enabled", kUserControl, shape_.module};
    p.run([&] {
        p.step(10, [&] { Enabled_ = v; });
        // A disabled bar takes no mouse input; its thumb hides.
        p.step(20, [&] { window().Enabled(v.IsTrue()); });
        p.step(30, [&] { thumb_.En(v); });
        p.step(40, [&] { thumb_.window().Visible(v.IsTrue()); });
        p.step(50, [&] { towardMin_.En(v); });
        p.step(60, [&] { towardMax_.En(v); });
        p.step(70, [&] { PropertyChanged("Enabled"); });
        p.step(80, [&] { Redraw(); });
    });
}

void ScrollBarControl::About() {
    // No handler of its own: a failing showing goes to the caller.
    VandrelAbout::Instance().Show(true);
}

void ScrollBarControl::Visible(bool on) {
    const bool was = window().Visible();
    window().Visible(on);
    if (on && !was) Show();
}

void ScrollBarControl::SetNewProperty(platform::PropertyBag& PropBag) {
    Procedure p{"SetNewProperty", kUserControl, shape_.module};
    p.run([&] {
        const auto read = [&](const char* key, OLE_COLOR def) {
            return ColorOf(PropBag.ReadProperty(key, AsLong(def)));
        };
        constexpr OLE_COLOR kFace = platform::vbButtonFace;
        p.step(10, [&] { BackColor(read("ScrollBackColor", kWhite)); });
        p.step(20, [&] { thumb_.Bar(read("ScrollBar", kFace)); });
        p.step(30, [&] { thumb_.BarDown(read("ScrollBarDown", kFace)); });
        p.step(40, [&] { thumb_.BarHover(read("ScrollBarHover", kFace)); });
        int line = 50;
        for (ScrollArrowButton* button : {&towardMin_, &towardMax_}) {
            p.step(line, [&] { button->Arrow(read("ScrollArrows", 0)); });
            p.step(line + 10, [&] { button->ArrowDown(read("ScrollArrowsDown", 0)); });
            p.step(line + 20, [&] { button->ArrowHover(read("ScrollArrowsHover", 0)); });
            p.step(line + 30, [&] { button->Button(read("ScrollButtons", kFace)); });
            p.step(line + 40, [&] { button->ButtonDown(read("ScrollButtonsDown", kFace)); });
            p.step(line + 50, [&] { button->ButtonHover(read("ScrollButtonsHover", kFace)); });
            line += 60;
        }
    });
}

// ---- value mapping ----

double ScrollBarControl::GetIMX() {
    Procedure p{"GetIMX", kUserControl, shape_.module};
    double result = 0;
    p.run([&] {
        p.step(10, [&] {
            const float free = static_cast<float>(ScaleAlong() - LengthOf(towardMin_) -
                                                  LengthOf(towardMax_) - LengthOf(thumb_));
            const std::int32_t d = CheckedLong(std::int64_t{Max_} - Min_);
            result = d != 0 ? double{free} / d : double{free} / (d + 1);
            if (result == 0) result = 1;
        });
    });
    return result;
}

void ScrollBarControl::ÜberprüfeLength() {
    Procedure p{shape_.lengthCheck, kUserControl, shape_.module};
    p.run([&] {
        p.step(10, [&] {
            ThumbLength_ = static_cast<float>(ScaleAlong() - Max_ - LengthOf(towardMin_) -
                                              LengthOf(towardMax_));
        });
        p.step(20, [&] {
            double length = ThumbLength_ <= kShortestThumb ? kShortestThumb : ThumbLength_;
            // A range below 0 would make the thumb longer than its track (and, far enough
            // below, larger than any surface could be).
            const double track = ScaleAlong() - LengthOf(towardMin_) - LengthOf(towardMax_);
            length = std::min(length, std::max(track, kShortestThumb));
            SizeAlong(thumb_, length);
        });
    });
}

void ScrollBarControl::ÜberprüfeValue() {
    Procedure p{"ÜberprüfeValue", kUserControl, shape_.module};
    p.run([&] {
        std::int32_t v = Value_;
        bool changed = false;
        p.step(10, [&] { IMX_ = GetIMX(); });
        p.step(20, [&] { v = CLng((Along(thumb_) - LengthOf(towardMin_)) / IMX_ + Min_); });
        if (p.test(30, [&] { return v > Max_; }))
            v = Max_;
        else if (p.test(40, [&] { return v < Min_; }))
            v = Min_;
        changed = Value_ != v;
        p.step(50, [&] { Value(v); });
        if (changed) p.step(60, [&] { RaiseScroll(); });
    });
}

// ---- painting ----

void ScrollBarControl::Redraw() {
    // Pressed, the bar paints at once: its paging and dragging read and tint what is on it.
    const bool now = Paging_ || Dragging_;
    if (now) trackPaint_.Cancel();
    Procedure p{"Redraw", kUserControl, shape_.module};
    p.run([&] {
        platform::Surface* s = nullptr;
        if (now) {
            s = &window().surface();
            p.step(10, [&] { s->Cls(); });
        }

        // Paging ends at the first repaint that finds the thumb at or past the press point,
        // judged where the previous repaint left the thumb.
        if (Paging_) {
            if (p.test(20, [&] {
                    return (pagingSide_ == shape_.sideTowardMin && Along(thumb_) <= press_) ||
                           (pagingSide_ == shape_.sideTowardMax &&
                            Along(thumb_) + LengthOf(thumb_) >= press_);
                })) {
                p.step(30, [&] {
                    std::int16_t button = platform::vbLeftButton, shift = 0;
                    float x = 0, y = 0;
                    MouseUp(button, shift, x, y);
                });
            }
        }

        // While dragging the thumb stays where the mouse put it.
        if (!Dragging_) {
            p.step(40, [&] { IMX_ = GetIMX(); });
            p.step(50, [&] {
                const double lowest = Along(towardMin_) + LengthOf(towardMin_);
                const double highest = Along(towardMax_) - LengthOf(thumb_);
                double at;
                if (Value_ == Min_)
                    at = lowest;
                else if (Value_ == Max_)
                    at = highest;
                else
                    at = static_cast<float>(LengthOf(towardMin_) +
                                            CheckedLong(std::int64_t{Value_} - Min_) * IMX_);
                // The thumb never leaves its track, whatever the value or the bar's length.
                at = std::max(lowest, std::min(at, highest));
                PlaceAlong(thumb_, at);
            });
        }

        if (now) {
            PaintTrack(p, *s);
            trackPaint_.Cancel(); // what an ended paging asked for is painted now
        } else {
            trackPaint_.Request();
        }
    });
}

void ScrollBarControl::PaintTrack(Procedure& p, platform::Surface& s) {
    if (p.test(60, [&] { return ColorStyle_ == cScrollCustom; })) {
        p.step(70, [&] { s.BackColor(BackColor_); });
    } else if (p.test(80, [&] { return Gradient_.IsTrue() && Enabled_.IsTrue(); })) {
        const auto rect = [&](double from, double to) {
            const int a = ToPixel(from), b = ToPixel(to);
            const int across = ToPixel(ScaleAcross());
            return shape_.vertical ? platform::RECT{0, a, across, b}
                                   : platform::RECT{a, 0, b, across};
        };
        p.step(90, [&] {
            DrawGradient(s, rect(0, ScaleAlong()), shape_.trackColor1, shape_.trackColor2,
                         shape_.gradientDirection);
        });
        if (Paging_) {
            // The tint covers the whole stretch from the thumb to the paging side's button.
            p.step(100, [&] {
                const double thumbStart = Along(thumb_);
                const double thumbEnd = thumbStart + LengthOf(thumb_);
                if (pagingSide_ == shape_.sideTowardMin && thumbStart > press_)
                    DrawGradient(s, rect(Along(towardMin_) + LengthOf(towardMin_), thumbStart),
                                 shape_.tintColor1, shape_.tintColor2,
                                 shape_.gradientDirection);
                else if (pagingSide_ == shape_.sideTowardMax && thumbEnd < press_)
                    DrawGradient(s, rect(thumbEnd, ScaleAlong()), shape_.tintColor1,
                                 shape_.tintColor2, shape_.gradientDirection);
            });
        }
    } else {
        p.step(110, [&] { s.BackColor(kWhite); });
    }
}

// ---- thumb drag ----

void ScrollBarControl::MoveScroll(std::string_view Action, ScrollThumb& Ctl, std::int16_t Button,
                                  float& pos) {
    Procedure p{"MoveScroll", kUserControl, shape_.module};
    p.run([&] {
        if (Action == "mousedown") {
            // Any mouse button starts a drag.
            p.step(10, [&] {
                Dragging_ = true;
                grab_ = CLng(pos);
            });
        } else if (Action == "mouseup") {
            p.step(20, [&] { Dragging_ = false; });
        } else if (Action == "mousemove") {
            // Only the left button alone moves the thumb.
            if (!Dragging_ || Button != platform::vbLeftButton) p.leave();
            // Keeps the grabbed point under the pointer.
            const double d = grab_ - double{pos};
            p.step(30, [&] {
                const float next = static_cast<float>(Along(Ctl) - d);
                if (d > 0) {
                    const double lowest = LengthOf(towardMin_);
                    PlaceAlong(Ctl, next >= lowest ? next : lowest);
                } else {
                    const double highest = Along(towardMax_) - LengthOf(Ctl);
                    PlaceAlong(Ctl, next + LengthOf(Ctl) <= Along(towardMax_) ? next : highest);
                }
            });
            if (ActiveScrolling_.IsTrue()) p.step(40, [&] { ÜberprüfeValue(); });
        }
    });
}

void ScrollBarControl::ThumbMouseDown(std::int16_t& Button, float& X, float& Y) {
    Procedure p{shape_.thumbDown, kUserControl, shape_.module};
    p.run([&] {
        p.step(10, [&] { MoveScroll("mousedown", thumb_, Button, shape_.vertical ? Y : X); });
    });
}

void ScrollBarControl::ThumbMouseMove(std::int16_t& Button, float& X, float& Y) {
    Procedure p{shape_.thumbMove, kUserControl, shape_.module};
    p.run([&] {
        // Far beside the thumb the drag freezes; coming back into the band moves it again.
        const float across = shape_.vertical ? X : Y;
        const float thickness = static_cast<float>(shape_.vertical ? thumb_.window().Width()
                                                                   : thumb_.window().Height());
        if (p.test(10, [&] { return across > -kDragBand && across < thickness + kDragBand; }))
            p.step(20, [&] { MoveScroll("mousemove", thumb_, Button, shape_.vertical ? Y : X); });
    });
}

void ScrollBarControl::ThumbMouseUp() {
    Procedure p{shape_.thumbUp, kUserControl, shape_.module};
    p.run([&] {
        float zero = 0;
        p.step(10, [&] { MoveScroll("mouseup", thumb_, 0, zero); });
        p.step(20, [&] { ÜberprüfeValue(); });
        p.step(30, [&] { RaiseChange(); });
    });
}

// ---- arrow steps ----

void ScrollBarControl::StepTowardMax() {
    ArrowStep(shape_.stepTowardMax, +1);
}

void ScrollBarControl::StepTowardMin() {
    ArrowStep(shape_.stepTowardMin, -1);
}

// One step of an arrow button (or of paging through it): toward Max for +1, toward Min for -1.
void ScrollBarControl::ArrowStep(const char* name, int sign) {
    Procedure p{name, kUserControl, shape_.module};
    p.run([&] {
        // A paging whose press is gone ends here instead of stepping on.
        if (p.test(10, [&] { return Paging_ && !PagingPressAlive(); })) {
            p.step(20, [&] {
                std::int16_t button = platform::vbLeftButton, shift = 0;
                float x = 0, y = 0;
                MouseUp(button, shift, x, y);
            });
            p.leave();
        }
        const std::int32_t limit = sign > 0 ? Max_ : Min_;
        // Whether `v` lies short of the limit on the side the step moves from.
        const auto shortOfLimit = [&](std::int32_t v) { return sign > 0 ? v < limit : v > limit; };
        if (shape_.stepAssignsLimit) {
            std::int32_t next = Value_;
            p.step(30, [&] {
                next = CheckedLong(std::int64_t{Value_} + sign * std::int64_t{stepSize_});
            });
            if (p.test(40, [&] { return shortOfLimit(next); }))
                p.step(50, [&] { Value(next); });
            else
                p.step(60, [&] { Value(limit); });
        } else if (p.test(70, [&] { return shortOfLimit(Value_); })) {
            p.step(80, [&] { Value(CheckedLong(std::int64_t{Value_} + sign)); });
        }
        p.step(90, [&] { RaiseChange(); });
    });
}

// ---- track paging ----

bool ScrollBarControl::PagingPressAlive() const {
    if (pagingHolder_ == 0 && !pagingHadButtons_)
        return window().IsShown() && window().IsEnabledInTree();
    return PressWatch{pagingHolder_, pagingHadButtons_}.Alive(window());
}

void ScrollBarControl::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    (void)Button, (void)Shift;
    Procedure p{"UserControl_MouseDown", kUserControl, shape_.module};
    p.run([&] {
        const float at = shape_.vertical ? Y : X;
        p.step(10, [&] {
            const PressWatch watch = PressWatch::Begin();
            pagingHolder_ = watch.holder;
            pagingHadButtons_ = watch.hadButtons;
        });
        // Any button pages. The button's first step runs before the paging state is set.
        if (p.test(20, [&] { return Along(thumb_) + LengthOf(thumb_) < at; })) {
            p.step(30, [&] { towardMax_.UC_MDown(); });
            p.step(40, [&] {
                press_ = at;
                Paging_ = true;
                pagingSide_ = shape_.sideTowardMax;
            });
        }
        if (p.test(50, [&] { return Along(thumb_) > at; })) {
            p.step(60, [&] { towardMin_.UC_MDown(); });
            p.step(70, [&] {
                press_ = at;
                Paging_ = true;
                pagingSide_ = shape_.sideTowardMin;
            });
        }
        p.step(80, [&] { Redraw(); });
    });
}

void ScrollBarControl::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
    Procedure p{"UserControl_MouseUp", kUserControl, shape_.module};
    p.run([&] {
        p.step(10, [&] { towardMin_.UC_MUp(); });
        p.step(20, [&] { towardMax_.UC_MUp(); });
        p.step(30, [&] {
            Paging_ = false;
            pagingSide_ = 0;
        });
        p.step(40, [&] { Redraw(); });
    });
}

// ---- layout and lifecycle ----

void ScrollBarControl::LayOut(bool withVisibility) {
    // The bar is as thick as its arrow buttons, whatever its container gives it.
    Quietly([&] {
        const int thickness =
            shape_.vertical ? towardMin_.window().Width() : towardMin_.window().Height();
        const double twips = platform::PixelsToTwips(thickness);
        if (shape_.vertical && window().Width() != thickness)
            Size(twips, platform::PixelsToTwips(window().Height()));
        else if (!shape_.vertical && window().Height() != thickness)
            Size(platform::PixelsToTwips(window().Width()), twips);
    });
    Quietly([&] { PlaceAlong(towardMax_, ScaleAlong() - LengthOf(towardMax_)); });
    // A strip one pixel wide stays free beside the thumb.
    Quietly([&] {
        platform::Window& w = thumb_.window();
        const int across = ToPixel(ScaleAcross() - 1);
        if (shape_.vertical)
            w.Move(1, w.Top(), across, w.Height());
        else
            w.Move(w.Left(), 1, w.Width(), across);
    });
    if (withVisibility) {
        Quietly([&] {
            const double track = ScaleAlong() - LengthOf(towardMax_) - LengthOf(towardMin_);
            thumb_.window().Visible(track >= kShortestTrackWithThumb);
        });
    }
}

void ScrollBarControl::Resize() {
    LayOut(true);
    // The thumb length follows the bar's new length, so a bar sized after its range was set
    // gets the right thumb, and a shrunk one keeps its thumb inside the track.
    ÜberprüfeLength();
    Procedure p{"UserControl_Resize", kUserControl, shape_.module};
    p.run([&] { p.step(10, [&] { Redraw(); }); });
}

void ScrollBarControl::Show() {
    Procedure p{"UserControl_Show", kUserControl, shape_.module};
    p.run([&] { p.step(10, [&] { ÜberprüfeLength(); }); });
}

void ScrollBarControl::InitProperties() {
    Procedure p{"UserControl_InitProperties", kUserControl, shape_.module};
    p.run([&] {
        p.step(10, [&] { Min(0); });
        p.step(20, [&] { Max(100); });
        p.step(30, [&] { Value(0); });
        p.step(40, [&] { Gradient(platform::VTrue); });
        p.step(50, [&] { ColorStyle(cXPScrollBlue); });
        p.step(60, [&] { ActiveScrolling(platform::VTrue); });
        p.step(70, [&] { LargeChange(1); });
        p.step(80, [&] { SmallChange(1); });
        pagingSide_ = 0;
        p.step(90, [&] { BackColor(kWhite); });
        p.step(100, [&] { Enabled(platform::VTrue); });
        if (shape_.persistsJumpLines) {
            p.step(110, [&] {
                stepSize_ = 4;
                PropertyChanged("ScrollButtonJumpLines");
            });
        }
    });
    LayOut(false);
}

void ScrollBarControl::ReadProperties(platform::PropertyBag& bag) {
    Procedure p{"UserControl_ReadProperties", kUserControl, shape_.module};
    p.run([&] {
        std::int32_t min = 0, max = 100;
        p.step(10, [&] { min = bag.ReadProperty("Min", Variant(0)).ToLong(); });
        p.step(20, [&] { max = bag.ReadProperty("Max", Variant(100)).ToLong(); });
        // A stored range that is valid in itself is never refused: when its Min lies above
        // the range the bar has now, Max goes first so that Min <= Max holds at every step.
        if (min <= max && min > Max_) {
            p.step(30, [&] { Max(max); });
            p.step(40, [&] { Min(min); });
        } else {
            p.step(50, [&] { Min(min); });
            p.step(60, [&] { Max(max); });
        }
        p.step(70, [&] { Value(bag.ReadProperty("Value", Variant(0)).ToLong()); });
        p.step(80, [&] { Gradient(bag.ReadProperty("Gradient", Variant(true)).ToBoolean()); });
        p.step(90, [&] {
            ColorStyle(static_cast<cScrollColorStyle>(
                bag.ReadProperty("ColorStyle", Variant(0)).ToLong()));
        });
        p.step(100, [&] {
            ActiveScrolling(bag.ReadProperty("ActiveScrolling", Variant(true)).ToBoolean());
        });
        p.step(110, [&] { LargeChange(bag.ReadProperty("LargeChange", Variant(1)).ToLong()); });
        p.step(120, [&] { SmallChange(bag.ReadProperty("SmallChange", Variant(1)).ToLong()); });
        p.step(130, [&] { Enabled(bag.ReadProperty("Enabled", Variant(true)).ToBoolean()); });
        p.step(140, [&] { BackColor(ColorOf(bag.ReadProperty("BackColor", AsLong(kWhite)))); });
        if (shape_.persistsJumpLines) {
            p.step(150, [&] {
                stepSize_ = bag.ReadProperty("ScrollButtonJumpLines", Variant(4)).ToLong();
                PropertyChanged("ScrollButtonJumpLines");
            });
        }
    });
}

void ScrollBarControl::WriteProperties(platform::PropertyBag& bag) {
    Procedure p{"UserControl_WriteProperties", kUserControl, shape_.module};
    p.run([&] {
        p.step(10, [&] { bag.WriteProperty("Min", Variant(Min_), Variant(0)); });
        p.step(20, [&] { bag.WriteProperty("Max", Variant(Max_), Variant(100)); });
        p.step(30, [&] { bag.WriteProperty("Value", Variant(Value_), Variant(0)); });
        p.step(40, [&] { bag.WriteProperty("Gradient", Variant(Gradient_), Variant(true)); });
        p.step(50, [&] {
            bag.WriteProperty("ColorStyle", Variant(static_cast<std::int32_t>(ColorStyle_)),
                              Variant(0));
        });
        p.step(60, [&] {
            bag.WriteProperty("ActiveScrolling", Variant(ActiveScrolling_), Variant(true));
        });
        p.step(70, [&] { bag.WriteProperty("LargeChange", Variant(LargeChange_), Variant(1)); });
        p.step(80, [&] { bag.WriteProperty("SmallChange", Variant(SmallChange_), Variant(1)); });
        p.step(90, [&] { bag.WriteProperty("Enabled", Variant(Enabled_), Variant(true)); });
        p.step(100, [&] { bag.WriteProperty("BackColor", AsLong(BackColor_), AsLong(kWhite)); });
        if (shape_.persistsJumpLines) {
            p.step(110, [&] {
                bag.WriteProperty("ScrollButtonJumpLines", Variant(stepSize_), Variant(4));
            });
        }
    });
}

} // namespace dadaridoza
