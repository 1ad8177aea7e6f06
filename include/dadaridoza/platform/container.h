#pragma once
// The host program's API: a Container holds forms, a Form sites controls on its window. The
// form drives the controls' lifecycle (InitProperties or ReadProperties, Resize, Show;
// WriteProperties on saving; Terminate on removal), answers the ambient UserMode and the
// parent Font, records their PropertyChanged notices, keeps its controls in a form file
// (Save, Load) and composes the pixels of everything it shows (Snapshot).
//
// A host creates one Container, adds a form, sites controls on it (positions and sizes in
// twips, 15 to a pixel), sets them up through their members and gives them its event sinks
// (daDariDoza::SetEventSink):
//
//   platform::Container host(/*manualClock=*/false);  // the real clock
//   auto& form = host.AddForm("Form1", 320, 200);     // pixels
//   auto& list = form.AddControl<daDariDoza>("List1", 0, 0, 4800, 3000);
//   list.ColumnsAdd("Name");  list.RowsAdd(-1, ",", "Adler");
//
// Then it shows the form: in a real window through dadaridoza/frontend/window.h, whose
// RunWindow runs the message loop, feeds it the window's input and paints the form until the
// window closes; or headless, running the loop itself. The input members below post to the
// message loop (message_loop.h, where a front end of one's own posts too) and dispatch at
// once, so their effects are in place when they return; DoEvents dispatches what is waiting.
// Coordinates are pixels of the window or control named.
//
// With the manual clock (the default: tests, scripted sessions) time moves only through
// Advance, timers firing on the way, so every run is the same:
//
//   platform::Container host;                       // a stepped clock, a fresh message loop
//   host.Click(list, vbLeftButton, 10, 30);         // control pixels; pumps the loop
//   host.Advance(350);                              // timers fire on the way
//   form.PropertyChanges();  form.Snapshot();
//
// Stand-ins for message boxes, started programs and sounds, and a recorder for event sinks,
// are in recording.h.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "dadaridoza/platform/clock.h"
#include "dadaridoza/platform/form_file.h"
#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/user_control.h"

namespace dadaridoza::platform {

class Container;
class Surface;

// Creates controls by ProgID for forms loaded from a form file. A host registers its classes.
using ControlFactory = std::function<std::unique_ptr<UserControl>()>;
void RegisterControlClass(const std::string& progId, ControlFactory factory,
                          std::type_index type = typeid(void));
// Registers T under progId: forms create it by that name and save it under it.
template <class T>
    requires std::is_base_of_v<UserControl, T>
void RegisterControlClass(const std::string& progId) {
    RegisterControlClass(progId, [] { return std::unique_ptr<UserControl>(std::make_unique<T>()); },
                         typeid(T));
}
std::unique_ptr<UserControl> CreateControlByProgId(const std::string& progId); // 429 if unknown
// The ProgID registered for a control's class, "" when none is.
std::string ProgIdOf(const UserControl& control);

class Form : public ControlSite {
public:
    struct PropertyChange {
        std::string control;
        std::string property;
        friend bool operator==(const PropertyChange&, const PropertyChange&) = default;
    };

    Form(Container& host, std::string name, std::int32_t widthPx, std::int32_t heightPx);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    Window& window() { return window_; }
    const Window& window() const { return window_; }
    Container& host() { return host_; }

    std::string Caption;
    std::uint32_t BackColor = 0x8000000F; // button face
    std::shared_ptr<platform::Font> Font() const { return font_; }
    void Font(std::shared_ptr<platform::Font> font) { font_ = std::move(font); }

    // Ambient UserMode of the controls sited here (true: run mode).
    bool UserMode() const { return userMode_; }
    void UserMode(bool on) { userMode_ = on; }

    // Sites a control: names it, parents its window, calls InitProperties (or ReadProperties
    // when a bag is given), moves it (twips, which calls Resize) and calls Show.
    UserControl& AddControl(std::unique_ptr<UserControl> control, const std::string& name,
                            double left, double top, double width, double height,
                            PropertyBag* bag = nullptr);
    template <class T, class... Args>
        requires std::is_base_of_v<UserControl, T>
    T& AddControl(const std::string& name, double left, double top, double width,
                  double height, Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *control;
        AddControl(std::move(control), name, left, top, width, height);
        return ref;
    }
    UserControl& CreateControl(const std::string& progId, const std::string& name, double left,
                               double top, double width, double height,
                               PropertyBag* bag = nullptr);
    // Terminate, then destroy. A control in use (one of its handlers, events or yields is on
    // the stack: the host closes it from inside its own event) is taken off the form and
    // hidden at once, and ended once the loop finds it idle.
    void RemoveControl(const std::string& name);
    UserControl* Control(const std::string& name) const;
    std::vector<UserControl*> Controls() const;

    // PropertyChanged notices in the order they came.
    // Whether one of the form's controls (also one removed but not yet ended) is in use.
    bool InUse() const;

    const std::vector<PropertyChange>& PropertyChanges() const { return changes_; }
    void ClearPropertyChanges() { changes_.clear(); }
    bool Dirty() const { return !changes_.empty(); }

    // Persistence: Save asks every control for its bag (WriteProperties) and adds the
    // extender's Left, Top, Width, Height, Visible and Tag; Load removes the controls and
    // creates those of the form file by ProgID with ReadProperties. Load first reads and
    // checks every value it takes itself (the form's Caption, BackColor, Font, ClientWidth,
    // ClientHeight; each control's name, class, Left, Top, Width, Height, Visible and Tag):
    // a value of the wrong type, a position or size outside a Long of twips, a negative
    // size, a repeated control name or an unknown class fails with an error naming the key
    // and its line (380; 429 for the class) and leaves the form as it was.
    FormFileForm Save();
    void Load(const FormFileForm& saved);

    // The form's pixels with every shown child window drawn over it in z-order.
    Surface Snapshot();
    // Paints the form's own background (BackColor) into its window's surface.
    void PaintBackground();

    // ControlSite
    bool AmbientUserMode() const override { return userMode_; }
    void OnPropertyChanged(UserControl& control, const std::string& name) override;
    std::shared_ptr<platform::Font> ParentFont() const override;

private:
    struct Sited {
        std::string name;
        std::string progId;
        std::unique_ptr<UserControl> control;
    };
    Container& host_;
    std::string name_;
    Window window_;
    std::shared_ptr<platform::Font> font_;
    bool userMode_ = true;
    // Ends a control taken off the form: now when it is idle, else once it is.
    void Retire(Sited gone);
    void EndIdleRetired();
    void ScheduleEndOfRetired();

    std::vector<Sited> controls_;
    std::vector<Sited> retired_;
    bool endScheduled_ = false;
    // Lets a scheduled end notice that the form itself is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<PropertyChange> changes_;
};

class Container {
public:
    // With a manual clock (tests, the scripted front end) time moves only through Advance;
    // otherwise the real clock runs. Either way the message loop starts empty.
    explicit Container(bool manualClock = true);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Form& AddForm(const std::string& name, std::int32_t widthPx, std::int32_t heightPx);
    Form* FindForm(const std::string& name) const;
    // A form with a control in use is hidden and taken off the list at once, and destroyed
    // once the loop finds it idle (see Form::RemoveControl).
    void RemoveForm(const std::string& name);
    const std::vector<std::unique_ptr<Form>>& Forms() const { return forms_; }

    ManualClock* manualClock() { return manual_.get(); }
    MessageLoop& loop() { return MessageLoop::Instance(); }

    // ---- input in pixels of the given window, dispatched at once ----
    void MouseMove(Window& window, std::int32_t x, std::int32_t y, std::int16_t shift = 0);
    void MouseDown(Window& window, std::int16_t button, std::int32_t x, std::int32_t y,
                   std::int16_t shift = 0);
    void MouseUp(Window& window, std::int16_t button, std::int32_t x, std::int32_t y,
                 std::int16_t shift = 0);
    // Press and release at one point; two clicks for DoubleClick. Each stops at the step
    // whose handlers ended the window (the host closed the form from MouseDown).
    void Click(Window& window, std::int16_t button, std::int32_t x, std::int32_t y,
               std::int16_t shift = 0);
    void DoubleClick(Window& window, std::int16_t button, std::int32_t x, std::int32_t y,
                     std::int16_t shift = 0);
    void Wheel(Window& window, std::int32_t delta, std::int32_t x, std::int32_t y,
               std::int16_t shift = 0);
    template <class W>
        requires std::is_base_of_v<UserControl, W>
    void MouseMove(W& c, std::int32_t x, std::int32_t y, std::int16_t shift = 0) {
        MouseMove(c.window(), x, y, shift);
    }
    template <class W>
        requires std::is_base_of_v<UserControl, W>
    void MouseDown(W& c, std::int16_t b, std::int32_t x, std::int32_t y, std::int16_t shift = 0) {
        MouseDown(c.window(), b, x, y, shift);
    }
    template <class W>
        requires std::is_base_of_v<UserControl, W>
    void MouseUp(W& c, std::int16_t b, std::int32_t x, std::int32_t y, std::int16_t shift = 0) {
        MouseUp(c.window(), b, x, y, shift);
    }
    template <class W>
        requires std::is_base_of_v<UserControl, W>
    void Click(W& c, std::int16_t b, std::int32_t x, std::int32_t y, std::int16_t shift = 0) {
        Click(c.window(), b, x, y, shift);
    }
    template <class W>
        requires std::is_base_of_v<UserControl, W>
    void DoubleClick(W& c, std::int16_t b, std::int32_t x, std::int32_t y,
                     std::int16_t shift = 0) {
        DoubleClick(c.window(), b, x, y, shift);
    }
    template <class W>
        requires std::is_base_of_v<UserControl, W>
    void Wheel(W& c, std::int32_t delta, std::int32_t x, std::int32_t y, std::int16_t shift = 0) {
        Wheel(c.window(), delta, x, y, shift);
    }

    // ---- keys, to the focus window ----
    void KeyDown(std::int16_t keyCode, std::int16_t shift = 0);
    void KeyUp(std::int16_t keyCode, std::int16_t shift = 0);
    void KeyPress(std::int16_t keyAscii, std::int16_t shift = 0);
    // Down, the character the key types (Enter, Backspace, Tab, Escape, Space, letters and
    // digits), up.
    void Key(std::int16_t keyCode, std::int16_t shift = 0);
    // The characters of UTF-8 text, each as a KeyPress.
    void Type(const std::string& utf8);

    // ---- time ----
    // Steps the manual clock, firing timers at their due times (needs a manual clock).
    void Advance(std::int64_t ms);
    void DoEvents() { platform::DoEvents(); }

private:
    std::unique_ptr<ManualClock> manual_;
    Clock* previousClock_ = nullptr;
    void EndIdleRetiredForms();

    std::vector<std::unique_ptr<Form>> forms_;
    std::vector<std::unique_ptr<Form>> retiredForms_;
    bool endScheduled_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::int32_t nextFormX_ = 0;
};

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
