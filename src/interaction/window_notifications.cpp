// The list's window notifications, each handed to the handler of the same name. The platform
// delivers a click as press, release, click and a double-click as press, release, click,
// double-click, release (input.h); the release, the pointer moves and the keys join here with
// their handlers (MouseUp -> UserControl_MouseUp, MouseMove -> UserControl_MouseMove,
// KeyDown -> UserControl_KeyDown ...), overriding the platform's virtuals the same way.
#include "dadaridoza/daDariDoza.h"

namespace dadaridoza {

void daDariDoza::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    UserControl_MouseDown(Button, Shift, X, Y);
}

void daDariDoza::DblClick() { UserControl_DblClick(); }

void daDariDoza::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    UserControl_MouseMove(Button, Shift, X, Y);
}

void daDariDoza::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    UserControl_MouseUp(Button, Shift, X, Y);
}

} // namespace dadaridoza
