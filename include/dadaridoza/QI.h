#pragma once
// QI (quick info): one call sets up a tip for a control on its own xpToolTip, made on first
// use and kept for the life of the QI.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <memory>
#include <string_view>

#include "dadaridoza/xpToolTip.h"

namespace dadaridoza {

class QI {
  public:
    // Create(Parent), MaxTipWidth, DelayTime(TTDT_AUTOPOP), AddTool, ToolText, in this order;
    // their results are not looked at.
    void Create(const ToolParent& Parent, const ToolControl& Control, std::string_view Text,
                std::int16_t AutoPopDelay, std::int16_t MaxTipWidth);
    void Remove(const ToolControl& Control);
    // Shows the library's About box: shown, hidden, then shown modally. A failing showing
    // comes back as AutomationError.
    void About();

    // The tooltip object (nullptr until first use).
    xpToolTip* ToolTip() const noexcept { return tip_.get(); }

  private:
    xpToolTip& tip();
    std::unique_ptr<xpToolTip> tip_;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
