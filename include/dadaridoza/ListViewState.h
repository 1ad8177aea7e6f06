#pragma once
// ListViewState: the instance fields of daDariDoza that several subsystems read and write
// (tables, current index, mouse and header state, edit position, sort state, redraw flags).

#include <cstdint>

namespace dadaridoza {

// How often the control's effect members ran; lets tests see that a change ended in the
// repaint or scroll update it owes without looking at pixels.
struct EffectCallCounts {
    std::uint32_t Redraw = 0;
    std::uint32_t CheckForRedraw = 0;
    std::uint32_t CheckScroll = 0;
    std::uint32_t CheckProperty = 0;
};

struct ListViewState {
    // ---- list core (core/) ----

    // ---- interaction state (interaction/) ----

    // ---- rendering (render/) ----

    // ---- scroll coupling (scrollbars/) ----

    EffectCallCounts EffectCalls;
};

} // namespace dadaridoza
