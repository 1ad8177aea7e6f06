// The container: forms that site controls and drive their lifecycle, the notices they send,
// their persistence in form files, the composed pixels, and input and time for tests and the
// scripted host.
#include "dadaridoza/platform/container.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza::platform {

// ---- class registry of controls ----

namespace {
// One creatable control. The ProgID leads to the factory for creation, and the type leads back to
// the ProgID when a form is saved.
struct ControlClass {
    std::string progId;
    ControlFactory factory;
    std::type_index type;
};
// The list is built on the first call, so classes can be registered from static initialisers in
// any order.
std::vector<ControlClass>& ControlClasses() {
    static std::vector<ControlClass> classes;
    return classes;
}

// The character that a key press types, or 0 for none. Letter key codes equal the capital letters,
// so 65 gives 97 ('a') without Shift. Shifted digits give 0 because their characters depend on the
// keyboard layout, while the numeric pad gives digits either way.
std::int16_t CharOfKey(std::int16_t key, std::int16_t shift) {
    const bool upper = (shift & vbShiftMask) != 0;
    if (key >= vbKeyA && key <= vbKeyZ) return upper ? key : static_cast<std::int16_t>(key + 32);
    if (key >= vbKey0 && key <= vbKey9 && !upper) return key;
    if (key >= vbKeyNumpad0 && key <= vbKeyNumpad9) return static_cast<std::int16_t>(key - vbKeyNumpad0 + '0');
    switch (key) {
    case vbKeyReturn: return 13;
    case vbKeyBack: return 8;
    case vbKeyTab: return 9;
    case vbKeyEscape: return 27;
    case vbKeySpace: return 32;
    default: return 0;
    }
}
} // namespace

// A ProgID registered again takes over the old entry in place, factory and type together, so
// creation and the lookup by type stay in step.
void RegisterControlClass(const std::string& progId, ControlFactory factory, std::type_index type) {
    auto& classes = ControlClasses();
    for (auto& c : classes) {
        if (EqualsIgnoreCase(c.progId, progId)) {
            c.factory = std::move(factory);
            c.type = type;
            return;
        }
    }
    classes.push_back(ControlClass{progId, std::move(factory), type});
}

std::unique_ptr<UserControl> CreateControlByProgId(const std::string& progId) {
    for (const auto& c : ControlClasses())
        if (EqualsIgnoreCase(c.progId, progId) && c.factory) return c.factory();
    throw AutomationError(err::CannotCreateObject, "ActiveX component can't create object: " + progId);
}

// Matches the exact runtime type: a class derived from a registered one isn't found and gives an
// empty string. If a type has several ProgIDs, the first in the list is returned.
std::string ProgIdOf(const UserControl& control) {
    const std::type_index type = typeid(control);
    for (const auto& c : ControlClasses())
        if (c.type == type) return c.progId;
    return {};
}

// ---- Form ----

Form::Form(Container& host, std::string name, std::int32_t widthPx, std::int32_t heightPx)
    : host_(host), name_(std::move(name)), font_(Font::Create("MS Sans Serif", 8.25F)) {
    Caption = name_;
    window_.Move(0, 0, widthPx, heightPx);
    PaintBackground();
}

Form::~Form() {
    // Controls end in the reverse order of their creation.
    while (!retired_.empty()) {
        // The control leaves the list before it is terminated, so code run by Terminate no longer
        // finds it on the form, while `last` keeps it alive until the call has returned.
        Sited last = std::move(retired_.back());
        retired_.pop_back();
        last.control->Terminate();
    }
    while (!controls_.empty()) {
        Sited last = std::move(controls_.back());
        controls_.pop_back();
        last.control->Terminate();
    }
}

void Form::PaintBackground() {
    if (window_.Width() > 0 && window_.Height() > 0) window_.surface().BackColor(BackColor);
}

// Puts a control on the form and takes it through its start: sited, named and given a parent
// window first, then its properties, then position and size, and Show last. The order counts,
// because a control may ask its site or its extender for things while it reads properties. A bag
// means a saved control, no bag a new one. Names are unique on a form without regard to case.
UserControl& Form::AddControl(std::unique_ptr<UserControl> control, const std::string& name,
                              double left, double top, double width, double height,
                              PropertyBag* bag) {
    if (!control) throw AutomationError::FromNumber(err::InvalidProcedureCall);
    if (Control(name))
        throw AutomationError(err::InvalidProcedureCall, "A control named " + name + " is already on " + name_);
    // The reference stays good when the pointer moves into the list below, since the control
    // itself doesn't move.
    UserControl& c = *control;
    const std::string progId = ProgIdOf(c);
    controls_.push_back(Sited{name, progId, std::move(control)});
    c.Site(this);
    c.extender().Name(name);
    c.window().SetParent(&window_);
    c.window().CanFocus(true);
    if (bag)
        c.ReadProperties(*bag);
    else
        c.InitProperties();
    const WindowRect before = c.window().Rect();
    c.extender().Move(left, top, width, height);
    // When the move leaves the pixel size as it was, Resize is called by hand, so a control whose
    // size already matched can still lay itself out before it is shown.
    if (c.window().Width() == before.Width() && c.window().Height() == before.Height()) c.Resize();
    c.Show();
    return c;
}

UserControl& Form::CreateControl(const std::string& progId, const std::string& name, double left,
                                 double top, double width, double height, PropertyBag* bag) {
    UserControl& c = AddControl(CreateControlByProgId(progId), name, left, top, width, height, bag);
    // AddControl finds the ProgID by type, which may be another name of the same class. The one
    // asked for is put in its place, so that Save writes it back.
    for (auto& s : controls_)
        if (s.control.get() == &c) s.progId = progId;
    return c;
}

void Form::RemoveControl(const std::string& name) {
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        if (it->name == name) {
            Sited gone = std::move(*it);
            // The entry is gone from the list before Retire, which may run the control's
            // Terminate; the iterator isn't used after that, so it doesn't matter if the list
            // changes then.
            controls_.erase(it);
            Retire(std::move(gone));
            return;
        }
    }
}

// Ends a control that has left the list. One with code still running in its tree, such as a
// control removed from its own event handler, can't be destroyed under that code; it is hidden and
// kept until a later round of the loop finds it idle.
void Form::Retire(Sited gone) {
    if (!gone.control->InUseInTree()) {
        gone.control->Terminate();
        return;
    }
    // Gone for the user at once: no more input, no pixels, off the form's list.
    gone.control->window().Visible(false);
    retired_.push_back(std::move(gone));
    ScheduleEndOfRetired();
}

// Keeps at most one such call waiting, however many controls retire.
void Form::ScheduleEndOfRetired() {
    if (endScheduled_) return;
    endScheduled_ = true;
    // The posted call may outlive the form. It holds a weak pointer to the form's `alive_` and
    // does nothing once that has gone, before it touches `this`.
    host_.loop().PostCall([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        // Cleared before the sweep, so that the sweep can schedule another round if something is
        // still in use.
        endScheduled_ = false;
        EndIdleRetired();
    });
}

// Terminates the retired controls that have become idle. After an erase the index stays, as the
// next entry has moved into its place: with busy, idle, busy, the second is removed and index 1 is
// looked at again.
void Form::EndIdleRetired() {
    for (std::size_t i = 0; i < retired_.size();) {
        if (retired_[i].control->InUseInTree()) {
            ++i;
            continue;
        }
        Sited gone = std::move(retired_[i]);
        retired_.erase(retired_.begin() + static_cast<std::ptrdiff_t>(i));
        gone.control->Terminate();
    }
    // Still in use (a yield deeper down is running): look again on the next round.
    if (!retired_.empty()) ScheduleEndOfRetired();
}

// Retired controls count too, because destroying the form would destroy them as well. Container
// uses this to decide whether a removed form can go at once.
bool Form::InUse() const {
    for (const auto& s : controls_)
        if (s.control->InUseInTree()) return true;
    for (const auto& s : retired_)
        if (s.control->InUseInTree()) return true;
    return false;
}

// Null when there is no such name. The form keeps ownership, so the pointer is good until the
// control is removed; retired controls are not found.
UserControl* Form::Control(const std::string& name) const {
    for (const auto& s : controls_)
        if (EqualsIgnoreCase(s.name, name)) return s.control.get();
    return nullptr;
}

std::vector<UserControl*> Form::Controls() const {
    std::vector<UserControl*> out;
    for (const auto& s : controls_) out.push_back(s.control.get());
    return out;
}

void Form::OnPropertyChanged(UserControl& control, const std::string& name) {
    changes_.push_back(PropertyChange{control.extender().Name(), name});
}

std::shared_ptr<platform::Font> Form::ParentFont() const {
    if (!font_) throw AutomationError::FromNumber(err::MemberNotSupported);
    return font_;
}

// Gathers the form's settings and those of its controls, in their order on the form. Sizes are
// stored in twips, 15 to a pixel, so a window 200 pixels wide is saved as 3000.
FormFileForm Form::Save() {
    FormFileForm out{name_, {}, {}};
    out.properties.Store("Caption", Variant(Caption));
    out.properties.Store("ClientWidth", Variant(static_cast<std::int32_t>(window_.Width() * 15)));
    out.properties.Store("ClientHeight", Variant(static_cast<std::int32_t>(window_.Height() * 15)));
    out.properties.Store("BackColor", Variant(static_cast<std::int32_t>(BackColor)));
    if (font_) out.properties.Store("Font", font_);
    for (const auto& s : controls_) {
        FormFileControl fc{s.name, s.progId.empty() ? ProgIdOf(*s.control) : s.progId, {}};
        // Without a ProgID, Load could not create the control again, so saving fails here and not
        // later.
        if (fc.progId.empty())
            throw AutomationError(err::InvalidProcedureCall, "No ProgID is registered for " + s.name);
        const Extender& e = s.control->extender();
        fc.bag.Store("Left", Variant(static_cast<std::int32_t>(e.Left())));
        fc.bag.Store("Top", Variant(static_cast<std::int32_t>(e.Top())));
        fc.bag.Store("Width", Variant(static_cast<std::int32_t>(e.Width())));
        fc.bag.Store("Height", Variant(static_cast<std::int32_t>(e.Height())));
        fc.bag.WriteProperty("Visible", Variant(VBool(e.Visible())), Variant(VTrue));
        fc.bag.WriteProperty("Tag", Variant(e.Tag()), Variant(std::string()));
        // The control adds its own settings to the bag that already holds its position, visibility
        // and tag.
        s.control->WriteProperties(fc.bag);
        out.controls.push_back(std::move(fc));
    }
    return out;
}

namespace {

// A value of the form file converted for the form: a failure names the key, its owner and
// its line, as the form file's own faults do.
template <class Convert>
auto ReadChecked(const FormFileLines& lines, const std::string& owner, const std::string& key,
                 Convert convert) {
    // Replaces the number of a conversion error with the one for an invalid property value and
    // keeps its description at the end of the message.
    try {
        return convert();
    } catch (const AutomationError& e) {
        throw AutomationError(err::InvalidPropertyValue,
                              lines.Where(key) + key + " of " + owner + ": " + e.description);
    }
}

// A position or size in twips that a window can hold: a Long, whose pixels are within
// kMaxWindowCoordinate.
double TwipsChecked(const PropertyBag& bag, const FormFileLines& lines, const std::string& owner,
                    const std::string& key, double defaultTwips, bool isSize) {
    const double twips = ReadChecked(lines, owner, key, [&] {
        return bag.ReadProperty(key, Variant(defaultTwips)).ToDouble();
    });
    // Written as a negated range test so that NaN, for which each comparison is false, is turned
    // down too. A size may not be negative, a position may.
    if (!(twips >= (isSize ? 0.0 : -2147483648.0) && twips <= 2147483647.0)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", twips);
        throw AutomationError(err::InvalidPropertyValue,
                              lines.Where(key) + key + " of " + owner + ": " + text +
                                  " twips is not a window " + (isSize ? "size" : "position"));
    }
    return twips;
}

} // namespace

// Replaces the form's content with the saved one in two stages: first values and controls are
// prepared on the side, then the form is changed. The controls read their own settings in the
// second stage, when AddControl hands them their bag.
void Form::Load(const FormFileForm& saved) {
    // Everything is read, checked and created before the form changes: a bad value or class
    // fails naming its key and line, and leaves the form as it was.
    struct Prepared {
        std::unique_ptr<UserControl> control;
        double left, top, width, height;
        bool visible;
        std::string tag;
    };
    const PropertyBag& props = saved.properties;
    const FormFileLines& formLines = saved.lines;
    const std::string formOwner = "form " + saved.name;
    // A key that isn't in the file keeps the form's present value, which is passed as the default
    // here and for the other form settings below.
    const std::string caption = ReadChecked(formLines, formOwner, "Caption", [&] {
        return props.ReadProperty("Caption", Variant(Caption)).ToString();
    });
    const auto backColor = ReadChecked(formLines, formOwner, "BackColor", [&] {
        return static_cast<std::uint32_t>(
            props.ReadProperty("BackColor", Variant(static_cast<std::int32_t>(BackColor))).ToLong());
    });
    const auto font = ReadChecked(formLines, formOwner, "Font", [&] {
        return props.ReadProperty("Font", font_);
    });
    const double w = TwipsChecked(props, formLines, formOwner, "ClientWidth", window_.Width() * 15.0, true);
    const double h = TwipsChecked(props, formLines, formOwner, "ClientHeight", window_.Height() * 15.0, true);

    std::vector<Prepared> prepared;
    for (std::size_t i = 0; i < saved.controls.size(); ++i) {
        const FormFileControl& fc = saved.controls[i];
        const std::string owner = "control " + fc.name;
        // Looks for repeated names now, ignoring case as Control() does; otherwise AddControl
        // would throw halfway, with the old controls already gone.
        for (std::size_t j = 0; j < i; ++j)
            if (EqualsIgnoreCase(saved.controls[j].name, fc.name))
                throw AutomationError(err::InvalidPropertyValue,
                                      fc.lines.Where() + "a second control named " + fc.name);
        const PropertyBag& bag = fc.bag;
        Prepared p{nullptr,
                   TwipsChecked(bag, fc.lines, owner, "Left", 0, false),
                   TwipsChecked(bag, fc.lines, owner, "Top", 0, false),
                   TwipsChecked(bag, fc.lines, owner, "Width", 1200, true),
                   TwipsChecked(bag, fc.lines, owner, "Height", 900, true),
                   ReadChecked(fc.lines, owner, "Visible", [&] {
                       return bag.ReadProperty("Visible", Variant(VTrue)).ToBoolean().IsTrue();
                   }),
                   ReadChecked(fc.lines, owner, "Tag", [&] {
                       return bag.ReadProperty("Tag", Variant(std::string())).ToString();
                   })};
        prepared.push_back(std::move(p));
    }
    // Creating may fail too (an unknown ProgID); the controls' own settings are theirs to read.
    for (std::size_t i = 0; i < saved.controls.size(); ++i) {
        const FormFileControl& fc = saved.controls[i];
        try {
            prepared[i].control = CreateControlByProgId(fc.progId);
        } catch (const AutomationError& e) {
            // Keeps the original error number and puts the line in the file in front of the text.
            throw AutomationError(e.number, fc.lines.Where() + e.description);
        }
    }

    Caption = caption;
    BackColor = backColor;
    font_ = font;
    // The old controls go last to first, through Retire, because Load may be called from one of
    // their own handlers.
    while (!controls_.empty()) {
        Sited last = std::move(controls_.back());
        controls_.pop_back();
        Retire(std::move(last));
    }
    window_.Move(window_.Left(), window_.Top(), TwipsToWholePixels(w), TwipsToWholePixels(h));
    PaintBackground();
    // Drops the changes noted for the old controls, whose names may now belong to new ones.
    changes_.clear();
    for (std::size_t i = 0; i < saved.controls.size(); ++i) {
        const FormFileControl& fc = saved.controls[i];
        Prepared& p = prepared[i];
        // A copy, as AddControl takes a bag it may change and `saved` must stay as it is.
        PropertyBag bag = fc.bag;
        UserControl& c = AddControl(std::move(p.control), fc.name, p.left, p.top, p.width, p.height, &bag);
        // AddControl has just put this control at the end of the list. The file's ProgID is kept
        // even if the type is registered under another one as well.
        controls_.back().progId = fc.progId;
        c.extender().Visible(p.visible);
        c.extender().Tag(std::move(p.tag));
    }
}

// Draws the form and what its window contains into a new surface of the form's size, leaving the
// window's own surface as it is.
Surface Form::Snapshot() {
    const Surface& own = window_.surface();
    Surface out(own.Width(), own.Height());
    const WindowRect all{0, 0, own.Width(), own.Height()};
    ComposeWindow(window_, out, 0, 0, all);
    return out;
}

// ---- Container ----

Container::Container(bool manualClock) {
    // The message loop is shared by the process, so whatever an earlier container left in it is
    // dropped before this one starts, and the focus is cleared.
    MessageLoop::Instance().Reset();
    SetFocus(0);
    if (manualClock) {
        manual_ = std::make_unique<ManualClock>(0);
        // Remembers the clock that was installed before, possibly none, for the destructor to put
        // back.
        previousClock_ = InstallClock(manual_.get());
    }
}

Container::~Container() {
    // Forms end first, while the loop and the manual clock still exist for their controls. The
    // reset then removes what they posted on the way out.
    forms_.clear();
    retiredForms_.clear();
    MessageLoop::Instance().Reset();
    // The old clock returns only if ours is still the current one; a clock installed later by
    // someone else stays.
    if (manual_ && &CurrentClock() == manual_.get()) InstallClock(previousClock_);
}

Form& Container::AddForm(const std::string& name, std::int32_t widthPx, std::int32_t heightPx) {
    forms_.push_back(std::make_unique<Form>(*this, name, widthPx, heightPx));
    Form& f = *forms_.back();
    // Forms sit side by side on the screen so that none hides another.
    f.window().Move(nextFormX_, 0, widthPx, heightPx);
    // The next form starts 16 pixels past the right edge of this one: after a form 320 pixels
    // wide, 336 further on.
    nextFormX_ += widthPx + 16;
    return f;
}

Form* Container::FindForm(const std::string& name) const {
    for (const auto& f : forms_)
        if (EqualsIgnoreCase(f->Name(), name)) return f.get();
    return nullptr;
}

// Takes the form off the list, so FindForm no longer sees it, and destroys it on return if it is
// idle. A form with code still running is hidden and kept, by the same scheme that forms use for
// their controls. An unknown name does nothing.
void Container::RemoveForm(const std::string& name) {
    for (auto it = forms_.begin(); it != forms_.end(); ++it) {
        if (EqualsIgnoreCase((*it)->Name(), name)) {
            std::unique_ptr<Form> gone = std::move(*it);
            forms_.erase(it);
            if (!gone->InUse()) return; // destroyed here
            gone->window().Visible(false);
            retiredForms_.push_back(std::move(gone));
            if (!endScheduled_) {
                endScheduled_ = true;
                loop().PostCall([this, alive = std::weak_ptr<bool>(alive_)] {
                    if (alive.expired()) return;
                    endScheduled_ = false;
                    EndIdleRetiredForms();
                });
            }
            return;
        }
    }
}

void Container::EndIdleRetiredForms() {
    for (std::size_t i = 0; i < retiredForms_.size();) {
        if (retiredForms_[i]->InUse()) {
            ++i;
            continue;
        }
        // Taken out of the list before it is destroyed at the end of this pass, so that code run
        // by its controls' Terminate sees a list without it.
        std::unique_ptr<Form> gone = std::move(retiredForms_[i]);
        retiredForms_.erase(retiredForms_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // A form's end may itself have removed another form and posted the next round, so the flag is
    // looked at again before posting.
    if (retiredForms_.empty() || endScheduled_) return;
    endScheduled_ = true;
    loop().PostCall([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        endScheduled_ = false;
        EndIdleRetiredForms();
    });
}

// Input helpers take a point in the window's own coordinates, post it in screen coordinates as the
// loop expects, and run the loop, so the handlers have had their turn when the call returns.
void Container::MouseMove(Window& window, std::int32_t x, std::int32_t y, std::int16_t shift) {
    loop().PostMouseMove(window.ClientToScreen({x, y}), shift);
    DoEvents();
}

void Container::MouseDown(Window& window, std::int16_t button, std::int32_t x, std::int32_t y,
                          std::int16_t shift) {
    loop().PostMouseDown(button, window.ClientToScreen({x, y}), shift);
    DoEvents();
}

void Container::MouseUp(Window& window, std::int16_t button, std::int32_t x, std::int32_t y,
                        std::int16_t shift) {
    loop().PostMouseUp(button, window.ClientToScreen({x, y}), shift);
    DoEvents();
}

// Each step's handlers may end the window (the host closes the form from MouseDown): the
// next step looks for it by its handle first and stops when it is gone.
void Container::Click(Window& window, std::int16_t button, std::int32_t x, std::int32_t y,
                      std::int16_t shift) {
    // The handle is taken before the first step because `window` may be a dangling reference
    // afterwards; a number can still be checked.
    const WindowHandle handle = window.Handle();
    MouseDown(window, button, x, y, shift);
    if (IsWindow(handle)) MouseUp(window, button, x, y, shift);
}

void Container::DoubleClick(Window& window, std::int16_t button, std::int32_t x, std::int32_t y,
                            std::int16_t shift) {
    const WindowHandle handle = window.Handle();
    Click(window, button, x, y, shift);
    // The second click is made only if the window outlived the first one.
    if (IsWindow(handle)) Click(window, button, x, y, shift);
}

void Container::Wheel(Window& window, std::int32_t delta, std::int32_t x, std::int32_t y,
                      std::int16_t shift) {
    loop().PostWheel(delta, window.ClientToScreen({x, y}), shift);
    DoEvents();
}

void Container::KeyDown(std::int16_t keyCode, std::int16_t shift) {
    loop().PostKeyDown(keyCode, shift);
    DoEvents();
}

void Container::KeyUp(std::int16_t keyCode, std::int16_t shift) {
    loop().PostKeyUp(keyCode, shift);
    DoEvents();
}

// Posts the character alone, without the key down and key up that Key() puts around it.
void Container::KeyPress(std::int16_t keyAscii, std::int16_t shift) {
    loop().PostChar(keyAscii, shift);
    DoEvents();
}

// A full key stroke: down, character, up, all queued before the handlers run. The A key without
// Shift posts 65 down, character 97, 65 up. With Ctrl or Alt held, or for a key that types
// nothing, the character is left out.
void Container::Key(std::int16_t keyCode, std::int16_t shift) {
    loop().PostKeyDown(keyCode, shift);
    if (const std::int16_t c = CharOfKey(keyCode, shift); c != 0 && !(shift & (vbCtrlMask | vbAltMask)))
        loop().PostChar(c, shift);
    loop().PostKeyUp(keyCode, shift);
    DoEvents();
}

void Container::Type(const std::string& utf8) {
    loop().PostText(utf8);
    DoEvents();
}

void Container::Advance(std::int64_t ms) { loop().AdvanceTime(ms); }

} // namespace dadaridoza::platform
