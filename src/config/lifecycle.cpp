// The life of a list instance as its container drives it: creation, the defaults of a new
// instance, resizing and the end. Loading and saving the property bag are in
// property_bag.cpp; the design-mode test and the container font are here because every
// start-up path and the repaint use them.
#include "config/settings_support.h"
#include "core/procedure.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/class_registry.h"
#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/font.h"

namespace dadaridoza {

daDariDoza::daDariDoza() {
    // The label's own font, kept when the container offers none.
    lblFont.Font = platform::Font::Create("Verdana", 9.75f);
}

daDariDoza::~daDariDoza() = default;

void daDariDoza::RegisterControlClass() {
    platform::RegisterControlClass<daDariDoza>(std::string(platform::classids::daDariDozaProgID));
}

void daDariDoza::InitProperties() {
    UserControl_InitProperties();
}
void daDariDoza::Resize() {
    UserControl_Resize();
}
void daDariDoza::Terminate() {
    UserControl_Terminate();
}

bool daDariDoza::InDesignMode() const {
    try {
        return !AmbientUserMode();
    } catch (...) {
        return true; // a container that cannot answer is treated as a form being designed
    }
}

void daDariDoza::TakeContainerFont() {
    // No parent, a parent without a Font, or no font at all: the label keeps its own.
    try {
        if (auto font = ParentFont()) lblFont.Font = std::move(font);
    } catch (...) {
    }
}

void daDariDoza::UserControl_Resize() {
    Procedure p{"UserControl_Resize", kUserControl, kListModule};
    p.run([&] {
        p.step(10, [&] { CheckScrollPlacement(); });
        p.step(20, [&] { Redraw(); });
    });
}

void daDariDoza::UserControl_Terminate() {
    // No error handling of its own: a failure goes to the container that ends the list.
    if (!InDesignMode()) Wheel1.DisableWheel();
}

} // namespace dadaridoza
