// The list's coupling to its two scroll bars: ranges, placement, colours.
// Not built yet: the members only count their calls so that callers can be tested.
#include "dadaridoza/daDariDoza.h"

namespace dadaridoza {

void daDariDoza::CheckScroll() { ++state_.EffectCalls.CheckScroll; }
void daDariDoza::CheckProperty() { ++state_.EffectCalls.CheckProperty; }

} // namespace dadaridoza
