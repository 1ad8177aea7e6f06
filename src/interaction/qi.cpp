// QI: a tip for one control in one call, on an xpToolTip of its own; and the About box.
#include "dadaridoza/QI.h"

#include "config/about_box.h"
#include "core/procedure.h"

namespace dadaridoza {

namespace {
constexpr std::string_view kQIModule = "QI";
} // namespace

xpToolTip& QI::tip() {
    if (!tip_) tip_ = std::make_unique<xpToolTip>();
    return *tip_;
}

void QI::Create(const ToolParent& Parent, const ToolControl& Control, std::string_view Text,
                std::int16_t AutoPopDelay, std::int16_t MaxTipWidth) {
    Procedure p{"Create", kClassModule, kQIModule};
    p.run([&] {
        p.step(10, [&] { tip().Create(Parent); });
        p.step(20, [&] { tip().MaxTipWidth(MaxTipWidth); });
        p.step(30, [&] { tip().DelayTime(platform::TTDT_AUTOPOP, AutoPopDelay); });
        p.step(40, [&] { tip().AddTool(Control, Text); });
        p.step(50, [&] { tip().ToolText(Control, Text); });
    });
}

void QI::Remove(const ToolControl& Control) {
    Procedure p{"Remove", kClassModule, kQIModule};
    p.run([&] { p.step(10, [&] { tip().RemoveTool(Control); }); });
}

void QI::About() {
    // No handler of its own: a failing showing goes to the caller.
    VandrelAbout& about = VandrelAbout::Instance();
    about.Show(false);
    about.Hide();
    about.Show(true);
}

} // namespace dadaridoza
