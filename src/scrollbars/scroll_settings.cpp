// The list's settings of its two bars: their colour scheme, the arrow step of the vertical
// one, and the ten custom colours, which travel to both bars together in a ScrollColorBag.
#include <cstdint>

#include "config/settings_support.h"
#include "core/list_core_internal.h"
#include "core/procedure.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/property_bag.h"

namespace dadaridoza {

namespace {

// Colours travel in a bag as Longs (system colours negative), as the bars read them.
platform::Variant AsLong(platform::OLE_COLOR c) {
    return platform::Variant(static_cast<std::int32_t>(c));
}

} // namespace

cScrollColorStyle daDariDoza::ScrollColorStyle() const {
    return core::GuardedRead<cScrollColorStyle>("ScrollColorStyle",
                                                [&] { return scroll_.ScrollColorStyle; });
}

void daDariDoza::ScrollColorStyle(cScrollColorStyle value) {
    // Any number is taken; the bars pass it on to their parts and repaint themselves, the
    // list does not repaint.
    Procedure p{"ScrollColorStyle", kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { scroll_.ScrollColorStyle = value; });
        p.step(20, [&] { VS.ColorStyle(value); });
        p.step(30, [&] { HS.ColorStyle(value); });
        p.step(40, [&] { PropertyChanged("ScrollColorStyle"); });
    });
}

std::int32_t daDariDoza::ScrollButtonJumpLines() const {
    return core::GuardedRead<std::int32_t>("ScrollButtonJumpLines",
                                           [&] { return scroll_.ScrollButtonJumpLines; });
}

void daDariDoza::ScrollButtonJumpLines(std::int32_t value) {
    Procedure p{"ScrollButtonJumpLines", kUserControl, kListModule};
    p.run([&] {
        // A step below one row is ignored: field, bar and container stay as they are.
        if (p.test(10, [&] { return value < 1; })) p.leave();
        p.step(20, [&] { scroll_.ScrollButtonJumpLines = value; });
        p.step(30, [&] { VS.ScrollButtonJumpLines(value); });
        p.step(40, [&] { PropertyChanged("ScrollButtonJumpLines"); });
    });
}

void daDariDoza::CheckProperty() {
    NoteEffect(Effect::CheckProperty);
    Procedure p{"CheckProperty", kUserControl, kListModule};
    p.run([&] {
        platform::PropertyBag ScrollColorBag;
        constexpr platform::OLE_COLOR kFace = platform::vbButtonFace;
        // Writer and reader share the defaults, so a value equal to its default that the bag
        // leaves out still reaches the bars as that value.
        p.step(10, [&] {
            const struct {
                const char* key;
                platform::OLE_COLOR value;
                platform::OLE_COLOR bagDefault;
            } colours[] = {
                {"ScrollBackColor", ScrollBackColor(), platform::kWhite},
                {"ScrollArrows", ScrollArrows(), 0},
                {"ScrollButtons", ScrollButtons(), kFace},
                {"ScrollBar", ScrollBar(), kFace},
                {"ScrollArrowsDown", ScrollArrowsDown(), 0},
                {"ScrollButtonsDown", ScrollButtonsDown(), kFace},
                {"ScrollBarDown", ScrollBarDown(), kFace},
                {"ScrollArrowsHover", ScrollArrowsHover(), 0},
                {"ScrollButtonsHover", ScrollButtonsHover(), kFace},
                {"ScrollBarHover", ScrollBarHover(), kFace},
            };
            for (const auto& c : colours)
                ScrollColorBag.WriteProperty(c.key, AsLong(c.value), AsLong(c.bagDefault));
        });
        p.step(20, [&] { HS.SetNewProperty(ScrollColorBag); });
        p.step(30, [&] { VS.SetNewProperty(ScrollColorBag); });
        p.step(40, [&] { CheckForRedraw(); });
    });
}

} // namespace dadaridoza
