#pragma once
// The Shift and Ctrl flags that the list's selection reads belong to its keyboard handling.
// Until the list handles keys itself, the demo watches the keys that reach a list's window
// and leaves the two flags as that handling will: a key press sets ShiftDown for Shift (16)
// and CtrlDown for Ctrl (17), clearing the other; any key release clears both.

namespace dadaridoza {
class daDariDoza;
}

namespace dadaridoza::demo {

// Hooks the list's window once; the keys still go on to the list.
void PassModifierKeysOn(daDariDoza& list);

} // namespace dadaridoza::demo
