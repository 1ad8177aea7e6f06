// Packing of the mouse flags and the modifier and button state the message loop keeps.
#include "dadaridoza/platform/input.h"

#include <cstring>

#include "dadaridoza/platform/keys.h"

namespace dadaridoza::platform {

namespace {
// State shared by CurrentShiftState and SetCurrentShiftState; the mouse flag converters and the
// key name lookup work from their arguments alone.
std::int16_t g_shift = 0;
}

// Bits of `shift` other than shift and ctrl are dropped, so the full shift state cannot be rebuilt
// from the result.
std::int32_t MouseKeyFlags(std::int16_t buttons, std::int16_t shift) {
    std::int32_t flags = 0;
    if (buttons & vbLeftButton) flags |= MK_LBUTTON;
    if (buttons & vbRightButton) flags |= MK_RBUTTON;
    if (buttons & vbMiddleButton) flags |= MK_MBUTTON;
    if (shift & vbShiftMask) flags |= MK_SHIFT;
    if (shift & vbCtrlMask) flags |= MK_CONTROL;
    return flags;
}

// Undoes the button half of MouseKeyFlags; MK_SHIFT and MK_CONTROL are ignored.
std::int16_t ButtonsFromMouseKeyFlags(std::int32_t flags) {
    std::int16_t b = 0;
    if (flags & MK_LBUTTON) b |= vbLeftButton;
    if (flags & MK_RBUTTON) b |= vbRightButton;
    if (flags & MK_MBUTTON) b |= vbMiddleButton;
    return b;
}

std::int16_t CurrentShiftState() { return g_shift; }
// The mask keeps the stored state within 0 to 7: 0x0B is kept as 3.
void SetCurrentShiftState(std::int16_t shift) { g_shift = static_cast<std::int16_t>(shift & 7); }

// Tries the table, then a single letter or digit, then a function key; 0 means no key, also for a
// null or empty name.
KeyCode KeyCodeFromName(const char* name) {
    if (!name || !*name) return 0;
    struct Named {
        const char* name;
        KeyCode code;
    };
    static constexpr Named kNames[] = {
        {"Back", vbKeyBack},         {"Backspace", vbKeyBack}, {"Tab", vbKeyTab},
        {"Return", vbKeyReturn},     {"Enter", vbKeyReturn},   {"Shift", vbKeyShift},
        {"Control", vbKeyControl},   {"Ctrl", vbKeyControl},   {"Alt", vbKeyMenu},
        {"Menu", vbKeyMenu},         {"Pause", vbKeyPause},    {"CapsLock", vbKeyCapital},
        {"Escape", vbKeyEscape},     {"Esc", vbKeyEscape},     {"Space", vbKeySpace},
        {"PageUp", vbKeyPageUp},     {"PageDown", vbKeyPageDown}, {"End", vbKeyEnd},
        {"Home", vbKeyHome},         {"Left", vbKeyLeft},      {"Up", vbKeyUp},
        {"Right", vbKeyRight},       {"Down", vbKeyDown},      {"Insert", vbKeyInsert},
        {"Delete", vbKeyDelete},     {"Del", vbKeyDelete},     {"Help", vbKeyHelp},
        {"Multiply", vbKeyMultiply}, {"Add", vbKeyAdd},        {"Subtract", vbKeySubtract},
        {"Decimal", vbKeyDecimal},   {"Divide", vbKeyDivide},  {"NumLock", vbKeyNumlock},
        {"ScrollLock", vbKeyScrollLock},
    };
    // The match is case-sensitive: "Enter" is found, "enter" ends as 0.
    for (const auto& n : kNames)
        if (std::strcmp(n.name, name) == 0) return n.code;
    const std::size_t len = std::strlen(name);
    if (len == 1) {
        char c = name[0];
        // Letters are folded because the character itself is the code returned: "a" and "A" both
        // give 65.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    }
    // A lone "F" has already returned as a letter. At most two digits follow, so `n` cannot
    // overflow.
    if ((name[0] == 'F' || name[0] == 'f') && len <= 3) {
        int n = 0;
        for (std::size_t i = 1; i < len; ++i) {
            if (name[i] < '0' || name[i] > '9') return 0;
            n = n * 10 + (name[i] - '0');
        }
        // "F12" gives vbKeyF1 + 11; "F0" and "F17" fall through to 0.
        if (n >= 1 && n <= 16) return static_cast<KeyCode>(vbKeyF1 + n - 1);
    }
    return 0;
}

} // namespace dadaridoza::platform
