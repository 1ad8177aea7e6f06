// The list's drag-and-drop relay: its window is a drop target as the host chooses, and every
// notification of the platform's drag and drop goes on to the host as the event of the same
// name, with the same variables, so what the host writes goes back to the platform.
#include "config/settings_support.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/drag_drop.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

using platform::DispatchPtr;
using platform::VBool;

std::int32_t daDariDoza::OLEDropMode() const {
    return ReadSetting("OLEDropMode", ole_.OLEDropMode);
}

void daDariDoza::OLEDropMode(std::int32_t value) {
    Procedure p{"OLEDropMode", kUserControl, kListModule};
    p.run([&] {
        // The field takes the value only once the window accepted it, so that it always says
        // what the window is.
        p.step(10, [&] {
            platform::SetDropTarget(window().Handle(), platform::Variant(value).ToInteger());
        });
        p.step(20, [&] { ole_.OLEDropMode = value; });
        p.step(30, [&] { PropertyChanged("OLEDropMode"); });
    });
}

std::int32_t daDariDoza::OLEDragMode() const {
    return ReadSetting("OLEDragMode", ole_.OLEDragMode);
}

void daDariDoza::OLEDragMode(std::int32_t value) {
    StoreSetting("OLEDragMode", ole_.OLEDragMode, value, SettingEffect::None);
}

// ---- the platform's notifications ----

void daDariDoza::OLEDragOver(DispatchPtr& Data, std::int32_t& Effect, std::int16_t& Button,
                             std::int16_t& Shift, float& X, float& Y, std::int16_t& State) {
    UserControl_OLEDragOver(Data, Effect, Button, Shift, X, Y, State);
}
void daDariDoza::OLEDragDrop(DispatchPtr& Data, std::int32_t& Effect, std::int16_t& Button,
                             std::int16_t& Shift, float& X, float& Y) {
    UserControl_OLEDragDrop(Data, Effect, Button, Shift, X, Y);
}
void daDariDoza::OLEStartDrag(DispatchPtr& Data, std::int32_t& AllowedEffects) {
    UserControl_OLEStartDrag(Data, AllowedEffects);
}
void daDariDoza::OLESetData(DispatchPtr& Data, std::int16_t& DataFormat) {
    UserControl_OLESetData(Data, DataFormat);
}
void daDariDoza::OLEGiveFeedback(std::int32_t& Effect, VBool& DefaultCursors) {
    UserControl_OLEGiveFeedback(Effect, DefaultCursors);
}
void daDariDoza::OLECompleteDrag(std::int32_t& Effect) { UserControl_OLECompleteDrag(Effect); }

// ---- the six handlers ----

void daDariDoza::UserControl_OLECompleteDrag(std::int32_t& Effect) {
    Procedure p{"UserControl_OLECompleteDrag", kUserControl, kListModule};
    p.run([&] { p.step(10, [&] { RaiseEvent(&__daDariDoza::OLECompleteDrag, Effect); }); });
}

void daDariDoza::UserControl_OLEDragDrop(DispatchPtr& Data, std::int32_t& Effect,
                                         std::int16_t& Button, std::int16_t& Shift, float& X,
                                         float& Y) {
    Procedure p{"UserControl_OLEDragDrop", kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { RaiseEvent(&__daDariDoza::OLEDragDrop, Data, Effect, Button, Shift, X, Y); });
    });
}

void daDariDoza::UserControl_OLEDragOver(DispatchPtr& Data, std::int32_t& Effect,
                                         std::int16_t& Button, std::int16_t& Shift, float& X,
                                         float& Y, std::int16_t& State) {
    Procedure p{"UserControl_OLEDragOver", kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] {
            RaiseEvent(&__daDariDoza::OLEDragOver, Data, Effect, Button, Shift, X, Y, State);
        });
    });
}

void daDariDoza::UserControl_OLEGiveFeedback(std::int32_t& Effect, VBool& DefaultCursors) {
    Procedure p{"UserControl_OLEGiveFeedback", kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { RaiseEvent(&__daDariDoza::OLEGiveFeedback, Effect, DefaultCursors); });
    });
}

void daDariDoza::UserControl_OLESetData(DispatchPtr& Data, std::int16_t& DataFormat) {
    Procedure p{"UserControl_OLESetData", kUserControl, kListModule};
    p.run([&] { p.step(10, [&] { RaiseEvent(&__daDariDoza::OLESetData, Data, DataFormat); }); });
}

void daDariDoza::UserControl_OLEStartDrag(DispatchPtr& Data, std::int32_t& AllowedEffects) {
    Procedure p{"UserControl_OLEStartDrag", kUserControl, kListModule};
    p.run([&] {
        // 2 is neither of the two drag modes; a list holding it offers copy and move.
        if (p.test(10, [&] { return ole_.OLEDragMode == 2; })) {
            p.step(20, [&] { AllowedEffects = platform::vbDropEffectCopy | platform::vbDropEffectMove; });
        }
        p.step(30, [&] { RaiseEvent(&__daDariDoza::OLEStartDrag, Data, AllowedEffects); });
    });
}

} // namespace dadaridoza
