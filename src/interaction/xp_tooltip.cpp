// xpToolTip: the tooltip window's tools and settings through its messages, each member under
// the library's error handling.
#include "dadaridoza/xpToolTip.h"

#include "dadaridoza/platform/input.h"

#include "core/procedure.h"
#include "dadaridoza/platform/codepage.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/user_control.h"

namespace dadaridoza {

using namespace platform;

namespace {
// Tools and settings live in one tooltip window, kept in TipWindow_: Create makes it, and the
// destructor takes it down through Class_Terminate. A tool is known by its control's window
// handle; GetToolInfo walks the window's tools to find it, and adding, removing and reading or
// changing a text all start from that search. AddTool and the ToolText setter raise the shared
// TextBufferLength_ to fit the longest text so far, and the ToolText getter sizes its buffer by
// it. Until Create has made the window, settings are dropped and queries give zero or an empty
// text.
constexpr std::string_view kToolTipModule = "xpToolTip";
// TTF_IDISHWND makes uId a window handle, which the comparison in GetToolInfo relies on.
// TTF_SUBCLASS has the tooltip watch that window's mouse messages itself, so nothing here relays
// them.
constexpr std::uint32_t kToolFlags = TTF_IDISHWND | TTF_SUBCLASS; // 17

template <class T> LPARAM Ptr(T* p) { return reinterpret_cast<LPARAM>(p); }
} // namespace

// ---- the objects the members take ----

WindowHandle ToolControl::hwnd() const {
    // A UserControl answers from its own window; any other object is asked for "hwnd" by name, and
    // an empty reference raises ObjectNotSet.
    if (auto* c = std::get_if<UserControl*>(&control_)) return (*c)->window().Handle();
    const DispatchPtr& o = std::get<DispatchPtr>(control_);
    if (!o) RaiseError(err::ObjectNotSet);
    return o->Get("hwnd").ToLong();
}

// Raises ObjectNotSet when there is no parent window or no Container; AddTool catches that and
// goes on with 0.
WindowHandle ToolControl::ContainerHwnd() const {
    if (auto* c = std::get_if<UserControl*>(&control_)) {
        Window* parent = (*c)->window().Parent();
        if (!parent) RaiseError(err::ObjectNotSet);
        return parent->Handle();
    }
    const DispatchPtr& o = std::get<DispatchPtr>(control_);
    if (!o) RaiseError(err::ObjectNotSet);
    const DispatchPtr container = o->Get("Container").ToObject();
    if (!container) RaiseError(err::ObjectNotSet);
    return container->Get("hwnd").ToLong();
}

// A form takes precedence over a control; with neither, the call raises TypeMismatch.
WindowHandle ToolParent::hwnd() const {
    if (form_) return form_->window().Handle();
    if (control_) return control_->window().Handle();
    RaiseError(err::TypeMismatch);
}

// ---- xpToolTip ----

xpToolTip::~xpToolTip() {
    // Destructors are noexcept by default, so an exception let out of here would end the process.
    try {
        Class_Terminate();
    } catch (...) {
        // The end of the object reports nothing.
    }
}

LRESULT xpToolTip::Send(MessageId msg, WPARAM wp, LPARAM lp) {
    return SendMessage(TipWindow_, msg, wp, lp);
}

VBool xpToolTip::Create(const ToolParent& Parent) {
    Procedure p{"Create", kClassModule, kToolTipModule};
    VBool result;
    p.run([&] {
        if (p.test(10, [&] { return !Parent.IsWindowObject(); })) p.leave();
        // A further Create keeps the existing window, its tools and its first parent, and still
        // reports success; QI::Create relies on this by calling it for each tip.
        if (p.test(20, [&] { return TipWindow_ == 0; })) {
            p.step(30, [&] { InitCommonControls(); });
            p.step(40, [&] {
                TipWindow_ = CreateWindowExA(0, TOOLTIPS_CLASS, nullptr, TTS_ALWAYSTIP, 0, 0, 0, 0,
                                             Parent.hwnd(), 0, 0, nullptr);
            });
        }
        p.step(50, [&] { result = VBool(TipWindow_ != 0); });
    });
    return result;
}

void xpToolTip::Class_Terminate() {
    Procedure p{"Class_Terminate", kClassModule, kToolTipModule};
    p.run([&] {
        if (p.test(10, [&] { return TipWindow_ != 0; })) {
            p.step(20, [&] { DestroyWindow(TipWindow_); });
            // Zeroing the handle makes a second call do nothing and stops later members from
            // sending to a destroyed window.
            p.step(30, [&] { TipWindow_ = 0; });
        }
    });
}

// On true, ti describes the tool found. On false it may hold the last tool enumerated, so it must
// be reset before reuse. With WithText, ti.lpszText points into buffer, which must outlive ti and
// keep its size.
bool xpToolTip::GetToolInfo(WindowHandle Control, TOOLINFO& ti, bool WithText,
                            std::vector<char>& buffer) {
    ti = TOOLINFO{};
    ti.cbSize = 40;
    if (WithText) {
        // The length already counts the terminating zero: once "Save" is the longest text, the
        // buffer is 5 bytes. At length 0 the text pointer stays null.
        buffer.assign(static_cast<std::size_t>(std::max(TextBufferLength_, 0)), '\0');
        ti.lpszText = buffer.empty() ? nullptr : buffer.data();
        ti.cchTextMax = static_cast<std::int32_t>(buffer.size());
    }
    const std::int16_t count = ToolCount();
    for (std::int16_t i = 0; i < count; ++i) {
        if (Send(TTM_ENUMTOOLSA, i, Ptr(&ti)) != 0 && ti.uId == Control) return true;
    }
    return false;
}

// A control that already has a tool is left as it is, old text included, and the result stays at
// its default. That is why QI::Create follows AddTool with ToolText.
VBool xpToolTip::AddTool(const ToolControl& Control, std::string_view Text) {
    Procedure p{"AddTool", kClassModule, kToolTipModule};
    VBool result;
    p.run([&] {
        if (p.test(10, [&] { return TipWindow_ == 0; })) p.leave();
        WindowHandle h = 0;
        TOOLINFO ti;
        std::vector<char> unused;
        p.step(20, [&] { h = Control.hwnd(); });
        if (p.test(30, [&] { return GetToolInfo(h, ti, false, unused); })) p.leave();
        // The failed search may have filled ti with another tool's data, so the new tool starts
        // from a cleared structure.
        ti = TOOLINFO{};
        ti.cbSize = 40;
        ti.uFlags = kToolFlags;
        try {
            ti.hwnd = Control.ContainerHwnd();
        } catch (...) {
            ti.hwnd = 0; // a control without a readable container adds a tool all the same
        }
        ti.uId = h;
        // Declared outside the step because ti.lpszText points into it until the message has been
        // sent.
        std::string ansi;
        p.step(40, [&] { ansi = Utf8ToCp1252(Text); });
        ti.lpszText = ansi.data();
        p.step(50, [&] {
            // The length only grows, so the getter's buffer fits every text set so far: after
            // "Open" (5 with its zero) and then "Go" (3), it stays 5.
            TextBufferLength_ = Max(TextBufferLength_, static_cast<std::int32_t>(ansi.size()) + 1);
        });
        p.step(60, [&] { result = VBool(Send(TTM_ADDTOOLA, 0, Ptr(&ti)) != 0); });
    });
    return result;
}

VBool xpToolTip::RemoveTool(const ToolControl& Control) {
    Procedure p{"RemoveTool", kClassModule, kToolTipModule};
    VBool result;
    p.run([&] {
        if (p.test(10, [&] { return TipWindow_ == 0; })) p.leave();
        TOOLINFO ti;
        std::vector<char> unused;
        if (p.test(20, [&] { return GetToolInfo(Control.hwnd(), ti, false, unused); })) {
            // The search left the tool's own hwnd and uId in ti, the pair by which the window
            // identifies the tool to delete. The message returns nothing, so having found the tool
            // is what counts as success.
            p.step(30, [&] { Send(TTM_DELTOOLA, 0, Ptr(&ti)); });
            p.step(40, [&] { result = VBool(true); });
        }
    });
    return result;
}

// The caller passes its own name, so the Procedure runs under the public member and not under this
// helper. A result of 0 can mean either no window or a true zero.
std::int32_t xpToolTip::QueryTip(const char* name, MessageId msg, WPARAM wp) {
    Procedure p{name, kClassModule, kToolTipModule};
    std::int32_t result = 0;
    p.run([&] {
        if (TipWindow_ == 0) return;
        p.step(10, [&] { result = static_cast<std::int32_t>(Send(msg, wp, 0)); });
    });
    return result;
}

void xpToolTip::CommandTip(const char* name, MessageId msg, WPARAM wp, LPARAM lp) {
    Procedure p{name, kClassModule, kToolTipModule};
    p.run([&] {
        if (TipWindow_ == 0) return;
        p.step(10, [&] { Send(msg, wp, lp); });
    });
}

std::int32_t xpToolTip::BackColor() { return QueryTip("BackColor", TTM_GETTIPBKCOLOR, 0); }

void xpToolTip::BackColor(std::int32_t colour) {
    // Going through an unsigned 32-bit value keeps a negative colour from being sign-extended
    // where WPARAM is wider: -1 is sent as 0xFFFFFFFF.
    CommandTip("BackColor", TTM_SETTIPBKCOLOR, static_cast<std::uint32_t>(colour), 0);
}

std::int32_t xpToolTip::DelayTime(std::int32_t Duration) {
    // The mask keeps the selector within the four TTDT_ values, 0 to 3; a Duration of 5 is read as
    // 1.
    return QueryTip("DelayTime", TTM_GETDELAYTIME, Duration & 3);
}

void xpToolTip::DelayTime(std::int32_t Duration, std::int32_t Value) {
    CommandTip("DelayTime", TTM_SETDELAYTIME, Duration & 3, Value);
}

std::int32_t xpToolTip::ForeColor() { return QueryTip("ForeColor", TTM_GETTIPTEXTCOLOR, 0); }

void xpToolTip::ForeColor(std::int32_t colour) {
    CommandTip("ForeColor", TTM_SETTIPTEXTCOLOR, static_cast<std::uint32_t>(colour), 0);
}

std::int32_t xpToolTip::Margin(std::int32_t Index) {
    Procedure p{"Margin", kClassModule, kToolTipModule};
    std::int32_t result = 0;
    p.run([&] {
        if (TipWindow_ == 0) return;
        RECT r;
        p.step(10, [&] { Send(TTM_GETMARGIN, 0, Ptr(&r)); });
        p.step(20, [&] {
            switch (Index) {
            case 0: result = r.Left; break;
            case 1: result = r.Top; break;
            case 2: result = r.Right; break;
            case 3: result = r.Bottom; break;
            default: result = 0; break;
            }
        });
    });
    return result;
}

// The message sets all four sides at once, so the current margins are read first and one is
// replaced: with 2, 2, 2, 2, Index 1 and Value 5 send 2, 5, 2, 2. An Index outside 0 to 3 sends
// them back unchanged.
void xpToolTip::Margin(std::int32_t Index, std::int32_t Value) {
    Procedure p{"Margin", kClassModule, kToolTipModule};
    p.run([&] {
        if (TipWindow_ == 0) return;
        RECT r;
        p.step(10, [&] { Send(TTM_GETMARGIN, 0, Ptr(&r)); });
        p.step(20, [&] {
            switch (Index) {
            case 0: r.Left = Value; break;
            case 1: r.Top = Value; break;
            case 2: r.Right = Value; break;
            case 3: r.Bottom = Value; break;
            default: break;
            }
        });
        p.step(30, [&] { Send(TTM_SETMARGIN, 0, Ptr(&r)); });
    });
}

std::int16_t xpToolTip::MaxTipWidth() {
    return LoWord2(QueryTip("MaxTipWidth", TTM_GETMAXTIPWIDTH, 0));
}

void xpToolTip::MaxTipWidth(std::int16_t Width) {
    // A width below 1 becomes -1, which lifts the limit; a positive width makes longer texts wrap
    // onto further lines.
    CommandTip("MaxTipWidth", TTM_SETMAXTIPWIDTH, 0, Width < 1 ? -1 : Width);
}

std::int16_t xpToolTip::ToolCount() { return LoWord2(QueryTip("ToolCount", TTM_GETTOOLCOUNT, 0)); }

std::string xpToolTip::ToolText(const ToolControl& Control) {
    Procedure p{"ToolText", kClassModule, kToolTipModule};
    std::string result;
    p.run([&] {
        if (TipWindow_ == 0) return;
        TOOLINFO ti;
        std::vector<char> buffer;
        if (p.test(10, [&] { return GetToolInfo(Control.hwnd(), ti, true, buffer); })) {
            p.step(20, [&] {
                result = Cp1252ToUtf8(GetStrFromBufferA(std::string_view(buffer.data(), buffer.size())));
            });
        }
    });
    return result;
}

// A control without a tool is ignored, not added. For a known one, the enumerated ti is reused and
// only its text pointer changes.
void xpToolTip::ToolText(const ToolControl& Control, std::string_view Text) {
    Procedure p{"ToolText", kClassModule, kToolTipModule};
    p.run([&] {
        if (TipWindow_ == 0) return;
        TOOLINFO ti;
        std::vector<char> unused;
        if (p.test(10, [&] { return GetToolInfo(Control.hwnd(), ti, false, unused); })) {
            std::string ansi;
            p.step(20, [&] { ansi = Utf8ToCp1252(Text); });
            ti.lpszText = ansi.data();
            p.step(30, [&] {
                TextBufferLength_ = Max(TextBufferLength_, static_cast<std::int32_t>(ansi.size()) + 1);
            });
            p.step(40, [&] { Send(TTM_UPDATETIPTEXTA, 0, Ptr(&ti)); });
        }
    });
}

std::int32_t xpToolTip::Max(std::int32_t a, std::int32_t b) noexcept { return std::max(a, b); }

std::int16_t xpToolTip::LoWord2(std::int32_t value) noexcept { return platform::LowWord(value); }

// Keeps what precedes the first zero byte, so "Hi" in a 5-byte buffer comes back as 2 characters;
// without a zero the whole buffer is taken.
std::string xpToolTip::GetStrFromBufferA(std::string_view buffer) {
    const std::size_t zero = buffer.find('\0');
    return std::string(zero == std::string_view::npos ? buffer : buffer.substr(0, zero));
}

} // namespace dadaridoza
