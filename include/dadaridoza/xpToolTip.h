#pragma once
// xpToolTip: one tooltip window of the platform with its tools (controls of the host, keyed
// by their window), colours, delays, margins and width. Every member but Create and hwnd does
// nothing and returns 0, "" or False while there is no tooltip window.
//
//   xpToolTip tips;
//   tips.Create(form);                 // the tooltip window, owned by the form
//   tips.AddTool(list, "The sample list");
//   tips.DelayTime(TTDT_INITIAL, 300);
//
// The tools' texts travel as ANSI text (Windows-1252), as the platform's window takes them.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dadaridoza/platform/tooltip_window.h"
#include "dadaridoza/platform/variant.h"

namespace dadaridoza {

namespace platform {
class Form;
class UserControl;
} // namespace platform

// A control as the tooltip classes take it: one of the library's controls (a UserControl) or
// an object reached by late binding, whose "hwnd" (and whose "Container"'s "hwnd", for the
// tool's container window) are read by name.
class ToolControl {
  public:
    ToolControl(platform::UserControl& control) : control_(&control) {}
    ToolControl(platform::DispatchPtr object) : control_(std::move(object)) {}
    // Fails as the object's members fail (438 without hwnd, 91 for no object).
    platform::WindowHandle hwnd() const;
    platform::WindowHandle ContainerHwnd() const;

  private:
    std::variant<platform::UserControl*, platform::DispatchPtr> control_;
};

// The parent that Create takes: a form, or a control of the library (the second kind of
// window object it accepts). Any other object, or none, is refused.
class ToolParent {
  public:
    ToolParent(platform::Form& form) : form_(&form) {}
    ToolParent(platform::UserControl& control) : control_(&control) {}
    ToolParent(platform::DispatchPtr other) : other_(std::move(other)) {}
    ToolParent(std::nullptr_t) {}
    bool IsWindowObject() const noexcept { return form_ || control_; }
    platform::WindowHandle hwnd() const;

  private:
    platform::Form* form_ = nullptr;
    platform::UserControl* control_ = nullptr;
    platform::DispatchPtr other_;
};

class xpToolTip {
  public:
    xpToolTip() = default;
    ~xpToolTip();
    xpToolTip(const xpToolTip&) = delete;
    xpToolTip& operator=(const xpToolTip&) = delete;

    // Makes the tooltip window once (a second call makes none); False for a parent that is
    // neither a form nor a control, and when no window could be made.
    platform::VBool Create(const ToolParent& Parent);
    // Destroys the tooltip window (the object's end does it too).
    void Class_Terminate();

    // False when the control has a tool already (its text stays: ToolText changes it).
    platform::VBool AddTool(const ToolControl& Control, std::string_view Text = {});
    // False when the control has no tool.
    platform::VBool RemoveTool(const ToolControl& Control);

    std::int32_t BackColor();
    void BackColor(std::int32_t colour);
    // Duration: TTDT_AUTOMATIC, TTDT_RESHOW, TTDT_AUTOPOP, TTDT_INITIAL (taken And 3); ms.
    std::int32_t DelayTime(std::int32_t Duration);
    void DelayTime(std::int32_t Duration, std::int32_t Value);
    std::int32_t ForeColor();
    void ForeColor(std::int32_t colour);
    std::int32_t hwnd() const noexcept { return TipWindow_; }
    // Index 0 left, 1 top, 2 right, 3 bottom, pixels; another Index reads 0 and sets none.
    std::int32_t Margin(std::int32_t Index);
    void Margin(std::int32_t Index, std::int32_t Value);
    // Pixels; a value below 1 removes the limit (-1).
    std::int16_t MaxTipWidth();
    void MaxTipWidth(std::int16_t Width);
    std::int16_t ToolCount();
    // At most TextBufferLength - 1 characters: the length of the longest text given so far.
    std::string ToolText(const ToolControl& Control);
    void ToolText(const ToolControl& Control, std::string_view Text);

    // The two fields: the window (0 until Create succeeds) and the size of the text buffer
    // that reading a tool's text prepares.
    std::int32_t TipWindow() const noexcept { return TipWindow_; }
    std::int32_t TextBufferLength() const noexcept { return TextBufferLength_; }

  private:
    // Finds the tool of a window among the tooltip window's tools; with WithText the record's
    // text comes back in `buffer`.
    bool GetToolInfo(platform::WindowHandle Control, platform::TOOLINFO& ti, bool WithText,
                     std::vector<char>& buffer);
    static std::int32_t Max(std::int32_t a, std::int32_t b) noexcept;
    static std::int16_t LoWord2(std::int32_t value) noexcept;
    static std::string GetStrFromBufferA(std::string_view buffer);
    platform::LRESULT Send(platform::MessageId msg, platform::WPARAM wp, platform::LPARAM lp);
    // The shape of the one-message properties: nothing without a tip window, else the message
    // under the property's own name (a getter's result is the message's answer).
    std::int32_t QueryTip(const char* name, platform::MessageId msg, platform::WPARAM wp);
    void CommandTip(const char* name, platform::MessageId msg, platform::WPARAM wp,
                    platform::LPARAM lp);

    std::int32_t TipWindow_ = 0;
    std::int32_t TextBufferLength_ = 0;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
