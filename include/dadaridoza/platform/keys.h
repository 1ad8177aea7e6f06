#pragma once
// Key codes of the KeyDown/KeyUp handlers (the virtual-key numbers hosts of the controls know).
// Letters and digits use their upper-case ASCII codes.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>

namespace dadaridoza::platform {

using KeyCode = std::int16_t;

inline constexpr KeyCode vbKeyLButton = 1;
inline constexpr KeyCode vbKeyRButton = 2;
inline constexpr KeyCode vbKeyCancel = 3;
inline constexpr KeyCode vbKeyMButton = 4;
inline constexpr KeyCode vbKeyBack = 8;
inline constexpr KeyCode vbKeyTab = 9;
inline constexpr KeyCode vbKeyClear = 12;
inline constexpr KeyCode vbKeyReturn = 13;
inline constexpr KeyCode vbKeyShift = 16;
inline constexpr KeyCode vbKeyControl = 17;
inline constexpr KeyCode vbKeyMenu = 18; // Alt
inline constexpr KeyCode vbKeyPause = 19;
inline constexpr KeyCode vbKeyCapital = 20;
inline constexpr KeyCode vbKeyEscape = 27;
inline constexpr KeyCode vbKeySpace = 32;
inline constexpr KeyCode vbKeyPageUp = 33;
inline constexpr KeyCode vbKeyPageDown = 34;
inline constexpr KeyCode vbKeyEnd = 35;
inline constexpr KeyCode vbKeyHome = 36;
inline constexpr KeyCode vbKeyLeft = 37;
inline constexpr KeyCode vbKeyUp = 38;
inline constexpr KeyCode vbKeyRight = 39;
inline constexpr KeyCode vbKeyDown = 40;
inline constexpr KeyCode vbKeySelect = 41;
inline constexpr KeyCode vbKeyPrint = 42;
inline constexpr KeyCode vbKeyExecute = 43;
inline constexpr KeyCode vbKeySnapshot = 44;
inline constexpr KeyCode vbKeyInsert = 45;
inline constexpr KeyCode vbKeyDelete = 46;
inline constexpr KeyCode vbKeyHelp = 47;
inline constexpr KeyCode vbKey0 = 48; // ... vbKey9 = 57
inline constexpr KeyCode vbKey9 = 57;
inline constexpr KeyCode vbKeyA = 65; // ... vbKeyZ = 90
inline constexpr KeyCode vbKeyZ = 90;
inline constexpr KeyCode vbKeyNumpad0 = 96; // ... vbKeyNumpad9 = 105
inline constexpr KeyCode vbKeyNumpad9 = 105;
inline constexpr KeyCode vbKeyMultiply = 106;
inline constexpr KeyCode vbKeyAdd = 107;
inline constexpr KeyCode vbKeySeparator = 108;
inline constexpr KeyCode vbKeySubtract = 109;
inline constexpr KeyCode vbKeyDecimal = 110;
inline constexpr KeyCode vbKeyDivide = 111;
inline constexpr KeyCode vbKeyF1 = 112; // ... vbKeyF16 = 127
inline constexpr KeyCode vbKeyF16 = 127;
inline constexpr KeyCode vbKeyNumlock = 144;
inline constexpr KeyCode vbKeyScrollLock = 145;

// The key code for a key name as scripts and tests write it ("Return", "Down", "A", "F5").
// Returns 0 for an unknown name.
KeyCode KeyCodeFromName(const char* name);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
