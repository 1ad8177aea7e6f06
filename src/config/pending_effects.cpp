// Stand-ins for members that the settings call or persist but whose owners come later: the
// two hover timers of the mouse handling. The effects only count their calls
// (state_.PendingEffects); the mouse handling replaces this file.
#include "config/settings_support.h"
#include "dadaridoza/daDariDoza.h"

namespace dadaridoza {

void daDariDoza::tmrMouseIn_Enabled(bool on) {
    if (!on) ++state_.PendingEffects.tmrMouseIn_Disabled;
}
void daDariDoza::tmrMouseAction_Enabled(bool on) {
    if (!on) ++state_.PendingEffects.tmrMouseAction_Disabled;
}


} // namespace dadaridoza
