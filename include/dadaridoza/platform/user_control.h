#pragma once
// UserControl: the base class of every control of the library (the list, the scroll bars and
// their parts, the wheel control, the text box). It owns the control's Window and plays the
// container-facing side: the extender, the ambient UserMode, PropertyChanged, the parent
// object's Font, child controls and the mouse pointer. The container (container.h) drives the
// lifecycle through the virtuals; the window's messages arrive as the mouse, key and focus
// virtuals with the argument conventions of input.h.
//
// Units: the extender's Left, Top, Width and Height are twips (15 per pixel) as the container
// sees them; ScaleWidth/ScaleHeight and the mouse coordinates are pixels of the control's own
// surface. Setting the size (through the extender or Size) resizes the window at once and calls
// Resize synchronously, also from inside Resize itself.
//
// A control sited on a form gets the form's ambient UserMode and font; a child control (a part
// inside another control) is always in user mode and gets its parent control's font.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dadaridoza/platform/mouse_pointer.h"
#include "dadaridoza/platform/variant.h"
#include "dadaridoza/platform/window.h"

namespace dadaridoza::platform {

class Font;
class Picture;
class PropertyBag;
class UserControl;

// Twips to whole pixels (15 twips per pixel), halves to the even neighbour.
std::int32_t TwipsToWholePixels(double twips);

// What the container offers a control sited on it.
class ControlSite {
public:
    virtual ~ControlSite() = default;
    virtual bool AmbientUserMode() const = 0;
    virtual void OnPropertyChanged(UserControl& control, const std::string& name) = 0;
    // The parent object's Font; fails (AutomationError) when it has none.
    virtual std::shared_ptr<Font> ParentFont() const = 0;
};

// The properties the container keeps for a control it holds.
class Extender {
public:
    explicit Extender(UserControl& owner) : owner_(owner) {}

    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }
    bool Visible() const;
    void Visible(bool on);
    // Twips; reading gives the whole pixels the window has, in twips.
    double Left() const;
    void Left(double twips);
    double Top() const;
    void Top(double twips);
    double Width() const;
    void Width(double twips);
    double Height() const;
    void Height(double twips);
    void Move(double left, double top, double width, double height);
    const std::string& Tag() const;
    void Tag(std::string tag);

private:
    UserControl& owner_;
    std::string name_;
};

class UserControl {
public:
    UserControl();
    virtual ~UserControl();
    UserControl(const UserControl&) = delete;
    UserControl& operator=(const UserControl&) = delete;

    Window& window() { return window_; }
    const Window& window() const { return window_; }
    Extender& extender() { return extender_; }
    const Extender& extender() const { return extender_; }

    // The container. A form sets itself here when it sites the control.
    void Site(ControlSite* site) { site_ = site; }
    ControlSite* site() const { return site_; }
    // Ambient UserMode: true at run time, false in design mode.
    bool AmbientUserMode() const;
    // Tells the container that a property changed (it marks the form as changed).
    void PropertyChanged(const std::string& name);
    // The parent object's Font (the container font); fails when there is none.
    std::shared_ptr<Font> ParentFont() const;

    // Child controls (the parts of a composite control). The child's window becomes a child
    // of this control's window; the child keeps its name in its extender.
    void AddChildControl(UserControl& child, const std::string& name);
    void RemoveChildControl(UserControl& child);
    UserControl* ParentControl() const { return parent_; }
    const std::vector<UserControl*>& ChildControls() const { return children_; }
    UserControl* ChildControl(const std::string& name) const;

    // The control's own outer size in twips; resizes at once and calls Resize.
    void Size(double widthTwips, double heightTwips);
    // The inner size in pixels.
    double ScaleWidth() const { return window_.Width(); }
    double ScaleHeight() const { return window_.Height(); }

    // The pointer shown over the control: MousePointer (vbDefault, vbSizeWE, vbCustom ...,
    // mouse_pointer.h) and, for vbCustom, the picture MouseIcon.
    std::int16_t MousePointer() const { return mousePointer_; }
    void MousePointer(std::int16_t pointer) { mousePointer_ = pointer; }
    const std::shared_ptr<Picture>& MouseIcon() const { return mouseIcon_; }
    void MouseIcon(std::shared_ptr<Picture> icon) { mouseIcon_ = std::move(icon); }
    // Both as one pointer, for the host that shows it.
    platform::MousePointer Pointer() const;

    // ---- lifecycle, called by the container ----
    virtual void InitProperties() {}
    virtual void ReadProperties(PropertyBag& bag) { (void)bag; }
    virtual void WriteProperties(PropertyBag& bag) { (void)bag; }
    virtual void Resize() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void Terminate() {}

    // ---- window input (input.h has the conventions) ----
    virtual void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Click() {}
    virtual void DblClick() {}
    virtual void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) { (void)KeyCode, (void)Shift; }
    virtual void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) { (void)KeyCode, (void)Shift; }
    virtual void KeyPress(std::int16_t& KeyAscii) { (void)KeyAscii; }
    virtual void GotFocus() {}
    virtual void LostFocus() {}

    // ---- in use: a handler or a yield of the control is on the stack ----
    // The container defers destroying a control while it is in use, so a host that closes
    // the form from inside one of the control's events never pulls it from under the code
    // that raised the event. Being in use is its window being entered (window.h): the
    // platform marks every way it enters the control; the control marks its own yields and
    // the events it raises with InUse.
    class InUse {
    public:
        explicit InUse(const UserControl& control) noexcept : entered_(control.window()) {}

    private:
        Window::Entry entered_;
    };
    // Whether this control, a window of its window's tree or one of its child controls is
    // in use.
    bool InUseInTree() const;
    // ---- drag and drop (drag_drop.h has the sessions), every argument by reference ----
    virtual void OLEDragOver(DispatchPtr& Data, std::int32_t& Effect, std::int16_t& Button,
                             std::int16_t& Shift, float& X, float& Y, std::int16_t& State) {
        (void)Data, (void)Effect, (void)Button, (void)Shift, (void)X, (void)Y, (void)State;
    }
    virtual void OLEDragDrop(DispatchPtr& Data, std::int32_t& Effect, std::int16_t& Button,
                             std::int16_t& Shift, float& X, float& Y) {
        (void)Data, (void)Effect, (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void OLEStartDrag(DispatchPtr& Data, std::int32_t& AllowedEffects) {
        (void)Data, (void)AllowedEffects;
    }
    virtual void OLESetData(DispatchPtr& Data, std::int16_t& DataFormat) {
        (void)Data, (void)DataFormat;
    }
    virtual void OLEGiveFeedback(std::int32_t& Effect, VBool& DefaultCursors) {
        (void)Effect, (void)DefaultCursors;
    }
    virtual void OLECompleteDrag(std::int32_t& Effect) { (void)Effect; }

protected:
    // The control's handling of its window's messages; overriders call the base for the rest.
    virtual bool HandleMessage(MessageId msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    // The drag-and-drop messages turned into the OLE virtuals (drag_drop.cpp).
    bool HandleOleMessage(MessageId msg, LPARAM lParam);

    Window window_;
    Extender extender_;
    ControlSite* site_ = nullptr;
    UserControl* parent_ = nullptr;
    std::vector<UserControl*> children_;
    std::int16_t mousePointer_ = vbDefault;
    std::shared_ptr<Picture> mouseIcon_;
    // Which buttons were pressed on this window, and whether by a double-click: a Click
    // follows a release only of a press that went here and was not the second of a double.
    std::int16_t pressedHere_ = 0;
    std::int16_t doublePressed_ = 0;
};

// The yields of a control (DoEvents, and the loop's Yield) with the control marked in use
// meanwhile.
void DoEvents(const UserControl& yielding);
void Yield(const UserControl& yielding);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
