#pragma once
// __daDariDoza: the events that the list raises to its host. The host derives from this
// interface, overrides the events it cares about and installs its object with
// daDariDoza::SetEventSink; the control calls it synchronously from inside its handlers.
//
// The members are in the order of their dispatch identifiers (1 to 27). Arguments passed by
// reference belong to the raiser: what the host's handler leaves in them is what the raiser
// goes on with. Row and Column are counted from 1, X and Y are pixels of the control's
// surface, Button and Shift carry the platform's masks.
//
// Raising, inside the control (see daDariDoza::RaiseEvent):
//   RaiseEvent(&__daDariDoza::ItemCheck, row, column, newValue, cancel);
// With no sink installed nothing happens. An exception thrown by the host's handler leaves
// the handler and fails the statement that raised the event, under the raiser's own error
// handling.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/platform/variant.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace dadaridoza {

// The data object of a container's drag and drop, reached by late binding.
using DataObject = platform::DispatchPtr;

// The interface identifier under which hosts connect to these events.
inline constexpr std::string_view kDaDariDozaEventsIID = "{EE10154F-8B5F-489E-A8FC-CD03079FEA75}";

class __daDariDoza {
public:
    virtual ~__daDariDoza() = default;

    virtual void Click() {}                                               // 1
    virtual void DblClick() {}                                            // 2
    virtual void ItemCheck(std::int32_t /*Row*/, std::int32_t /*Column*/, // 3
                           platform::VBool /*NewValue*/, platform::VBool& /*Cancel*/) {}
    virtual void ItemChecked(std::int32_t /*Row*/, std::int32_t /*Column*/, // 4
                             platform::VBool /*NewValue*/) {}
    virtual void MouseUp(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, // 5
                         float& /*X*/, float& /*Y*/) {}
    virtual void MouseMove(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, // 6
                           float& /*X*/, float& /*Y*/) {}
    virtual void MouseDown(std::int16_t& /*Button*/, std::int16_t& /*Shift*/, // 7
                           float& /*X*/, float& /*Y*/) {}
    virtual void ColumnClick(std::int32_t& /*Column*/) {}                       // 8
    virtual void Scroll() {}                                                    // 9
    virtual void KeyDown(std::int16_t& /*KeyCode*/, std::int16_t& /*Shift*/) {} // 10
    virtual void KeyPress(std::int16_t& /*KeyAscii*/) {}                        // 11
    virtual void KeyUp(std::int16_t& /*KeyCode*/, std::int16_t& /*Shift*/) {}   // 12
    virtual void OLECompleteDrag(std::int32_t& /*Effect*/) {}                   // 13
    virtual void OLEDragDrop(DataObject& /*Data*/, std::int32_t& /*Effect*/,    // 14
                             std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& /*X*/,
                             float& /*Y*/) {}
    virtual void OLEDragOver(DataObject& /*Data*/, std::int32_t& /*Effect*/, // 15
                             std::int16_t& /*Button*/, std::int16_t& /*Shift*/, float& /*X*/,
                             float& /*Y*/, std::int16_t& /*State*/) {}
    virtual void OLEGiveFeedback(std::int32_t& /*Effect*/, // 16
                                 platform::VBool& /*DefaultCursors*/) {}
    virtual void OLESetData(DataObject& /*Data*/, std::int16_t& /*DataFormat*/) {} // 17
    virtual void OLEStartDrag(DataObject& /*Data*/,                                // 18
                              std::int32_t& /*AllowedEffects*/) {}
    virtual void ErrorWrongIndex(platform::Variant& /*Index*/) {} // 19
    virtual void SortDone() {}                                    // 20
    virtual void ListViewError(const std::string& /*eSub*/,       // 21
                               std::int32_t /*eNumber*/, const std::string& /*eDescription*/) {}
    virtual void ItemClick(std::int32_t /*Row*/, std::int32_t /*Column*/) {}    // 22
    virtual void ItemDblClick(std::int32_t /*Row*/, std::int32_t /*Column*/) {} // 23
    virtual void ItemDown(std::int32_t /*Row*/, std::int32_t /*Column*/) {}     // 24
    virtual void ItemUp(std::int32_t /*Row*/, std::int32_t /*Column*/) {}       // 25
    virtual void ItemChanged(std::int32_t /*Row*/, std::int32_t /*Column*/,     // 26
                             const std::string& /*NewValue*/) {}
    // Declared for hosts written against the interface; the control never raises it.
    virtual void ItemOver(std::int32_t /*Row*/, std::int32_t /*Column*/, // 27
                          platform::VBool /*bOverItem*/) {}
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
