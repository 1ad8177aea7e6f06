#pragma once
// ListViewTestAccess: how the tests and benchmarks reach the control's private state and
// count the effect members a change ends in (through the control's effect observer, which
// nothing installs outside them). Header only, so the benchmarks use it as well.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "dadaridoza/daDariDoza.h"

namespace dadaridoza {

// How often each effect member ran since the counter was installed or last cleared.
struct EffectCallCounts {
    std::uint32_t Redraw = 0;
    std::uint32_t CheckForRedraw = 0;
    std::uint32_t CheckScroll = 0;
    std::uint32_t CheckProperty = 0;
    std::uint32_t CheckScrollPlacement = 0;
};

struct ListViewTestAccess {
    static ListViewState& State(daDariDoza& list) { return list.state_; }
    static const ListViewState& State(const daDariDoza& list) { return list.state_; }
    // The settings' fields, for values that no setter takes.
    static auto& Settings(daDariDoza& list) { return list.settings_; }

    // The counts of the list's effect members; the first call installs the counter.
    static EffectCallCounts& Effects(daDariDoza& list) {
        if (!list.effectObserver_) list.effectObserver_ = std::make_unique<Counter>();
        return static_cast<Counter&>(*list.effectObserver_).counts;
    }

  private:
    struct Counter : daDariDoza::EffectObserver {
        EffectCallCounts counts;
        void Ran(daDariDoza::Effect effect) override {
            // In the order of daDariDoza::Effect.
            static constexpr std::uint32_t EffectCallCounts::*kField[] = {
                &EffectCallCounts::Redraw, &EffectCallCounts::CheckForRedraw,
                &EffectCallCounts::CheckScroll, &EffectCallCounts::CheckProperty,
                &EffectCallCounts::CheckScrollPlacement};
            ++(counts.*kField[static_cast<std::size_t>(effect)]);
        }
    };
};

inline ListViewState& State(daDariDoza& list) {
    return ListViewTestAccess::State(list);
}
inline const ListViewState& State(const daDariDoza& list) {
    return ListViewTestAccess::State(list);
}
inline EffectCallCounts& EffectCallsOf(daDariDoza& list) {
    return ListViewTestAccess::Effects(list);
}

} // namespace dadaridoza
