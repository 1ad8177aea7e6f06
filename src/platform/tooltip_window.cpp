// The tooltip window: its tools, delays, colours, margins and width, answered through the
// TTM_ messages; the tools watched through the message loop's input; the popup that shows a
// tool's text.
#include "dadaridoza/platform/tooltip_window.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "dadaridoza/platform/codepage.h"
#include "dadaridoza/platform/color.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/screen.h"
#include "dadaridoza/platform/text_wrap.h"
#include "dadaridoza/platform/timer.h"

namespace dadaridoza::platform {

namespace {

constexpr std::int32_t kDefaultInitialMs = 500;
// Below the pointer, clear of the arrow.
constexpr std::int32_t kBelowPointer = 20;
// Between the frame and the margins.
constexpr std::int32_t kPadX = 2;
constexpr std::int32_t kPadY = 1;

// Keeps one tip's state and popup. Watch sets hot_ to the tool window under the pointer and
// restarts initial_ as the pointer moves; when that timer runs out, InitialElapsed shows the text
// and autoPop_ counts until it hides. suppressed_ then blocks a new wait until Leave clears it.
// The lambdas handed out in the constructor hold this, so the object must stay at one address: it
// lives behind a unique_ptr.
class ToolTipWindow {
  public:
    explicit ToolTipWindow(WindowHandle owner) : owner_(owner) {
        window_.Visible(false);
        // Never under the pointer for input: the tool beneath keeps getting the moves.
        window_.Enabled(false);
        MarkPopup(window_);
        window_.SetMessageHandler([this](MessageId msg, WPARAM wp, LPARAM lp, LRESULT& result) {
            return Handle(msg, wp, lp, result);
        });
        font_ = Font::Create("Tahoma", 8.25f);
        initial_.Enabled(false);
        autoPop_.Enabled(false);
        initial_.OnTick([this] { InitialElapsed(); });
        autoPop_.OnTick([this] {
            Hide();
            suppressed_ = true;
        });
        inputWatch_ = MessageLoop::Instance().AddInputWatcher(
            [this](const InputEvent& e, Window* target) { Watch(e, target); });
        destroyWatch_ = AddDestroyWatcher([this](WindowHandle h) { Destroyed(h); });
    }
    ~ToolTipWindow() {
        // Both watchers hold this, so they must be removed before the object ends; a later input
        // event would otherwise call into freed memory.
        MessageLoop::Instance().RemoveInputWatcher(inputWatch_);
        RemoveDestroyWatcher(destroyWatch_);
        window_.SetMessageHandler({});
    }

    WindowHandle Handle() const { return window_.Handle(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    WindowHandle ShownFor() const { return shown_ ? hot_ : 0; }

  private:
    struct Tool {
        std::uint32_t flags = 0;
        WindowHandle hwnd = 0;
        std::intptr_t uId = 0;
        std::string text; // UTF-8
    };

    Tool* FindTool(WindowHandle hwnd, std::intptr_t uId) {
        for (Tool& t : tools_)
            if (t.hwnd == hwnd && t.uId == uId) return &t;
        return nullptr;
    }
    // Only tools named by their window and flagged TTF_SUBCLASS react to the pointer; others are
    // stored and listed, but Watch passes over them.
    Tool* WatchedTool(WindowHandle window) {
        for (Tool& t : tools_)
            if ((t.flags & TTF_IDISHWND) && (t.flags & TTF_SUBCLASS) && t.uId == window) return &t;
        return nullptr;
    }

    bool Handle(MessageId msg, WPARAM wp, LPARAM lp, LRESULT& result) {
        // lp is a TOOLINFO pointer only for the tool messages; for the others info is left unread.
        // A null pointer counts as handled and leaves result at 0. Returning false means the
        // message is not one answered here.
        result = 0;
        auto* info = reinterpret_cast<TOOLINFO*>(lp);
        switch (msg) {
        case TTM_ADDTOOLA: {
            if (!info) return true;
            // A tool identified by its window must name an existing one; otherwise nothing is
            // added and the sender reads 0.
            if ((info->uFlags & TTF_IDISHWND) && !IsWindow(static_cast<WindowHandle>(info->uId)))
                return true;
            tools_.push_back(Tool{info->uFlags, info->hwnd, info->uId,
                                  Cp1252ToUtf8(info->lpszText ? info->lpszText : "")});
            result = 1;
            return true;
        }
        case TTM_DELTOOLA:
            if (!info) return true;
            // The tip comes down before its tool goes, so neither a popup nor a running wait is
            // left for a tool that is no longer listed.
            if (hot_ == info->uId) Leave();
            std::erase_if(tools_, [&](const Tool& t) { return t.hwnd == info->hwnd && t.uId == info->uId; });
            return true;
        case TTM_UPDATETIPTEXTA:
            if (!info) return true;
            if (Tool* t = FindTool(info->hwnd, info->uId)) {
                t->text = Cp1252ToUtf8(info->lpszText ? info->lpszText : "");
                // A tip on screen is wrapped, sized and painted again at once; otherwise the new
                // text waits for the next Show.
                if (shown_ && hot_ == t->uId) Show(*t);
            }
            return true;
        case TTM_GETTOOLCOUNT:
            result = static_cast<LRESULT>(tools_.size());
            return true;
        case TTM_ENUMTOOLSA: {
            if (!info || wp < 0 || static_cast<std::size_t>(wp) >= tools_.size()) return true;
            const Tool& t = tools_[static_cast<std::size_t>(wp)];
            info->uFlags = t.flags;
            info->hwnd = t.hwnd;
            info->uId = t.uId;
            if (info->lpszText && info->cchTextMax > 0) {
                const std::string ansi = Utf8ToCp1252(t.text);
                // cchTextMax counts the terminating zero: a buffer of 80 takes at most 79 bytes of
                // text, and longer text is cut.
                const std::size_t n =
                    std::min(ansi.size(), static_cast<std::size_t>(info->cchTextMax - 1));
                std::memcpy(info->lpszText, ansi.data(), n);
                info->lpszText[n] = '\0';
            }
            result = 1;
            return true;
        }
        case TTM_SETTIPBKCOLOR:
            back_ = static_cast<OLE_COLOR>(wp);
            Repaint();
            return true;
        case TTM_SETTIPTEXTCOLOR:
            text_ = static_cast<OLE_COLOR>(wp);
            Repaint();
            return true;
        case TTM_GETTIPBKCOLOR:
            result = static_cast<LRESULT>(back_);
            return true;
        case TTM_GETTIPTEXTCOLOR:
            result = static_cast<LRESULT>(text_);
            return true;
        case TTM_SETDELAYTIME:
            SetDelay(static_cast<std::int32_t>(wp), static_cast<std::int32_t>(lp));
            return true;
        case TTM_GETDELAYTIME:
            switch (wp) {
            case TTDT_RESHOW: result = reshowMs_; break;
            case TTDT_AUTOPOP: result = autoPopMs_; break;
            default: result = initialMs_; break;
            }
            return true;
        case TTM_SETMAXTIPWIDTH:
            result = maxWidth_;
            maxWidth_ = static_cast<std::int32_t>(lp);
            return true;
        case TTM_GETMAXTIPWIDTH:
            result = maxWidth_;
            return true;
        case TTM_SETMARGIN:
            if (auto* r = reinterpret_cast<const RECT*>(lp)) margin_ = *r;
            return true;
        case TTM_GETMARGIN:
            if (auto* r = reinterpret_cast<RECT*>(lp)) *r = margin_;
            return true;
        default:
            return false;
        }
    }

    void SetDelay(std::int32_t duration, std::int32_t value) {
        switch (duration) {
        case TTDT_AUTOMATIC: {
            // One value sets all three delays: 1000 gives 1000 ms to show, 10000 ms on screen and
            // 200 ms to reshow. A negative value restores 500, 5000 and 100.
            const std::int32_t v = value < 0 ? kDefaultInitialMs : value;
            initialMs_ = v;
            autoPopMs_ = v * 10;
            reshowMs_ = v / 5;
            break;
        }
        case TTDT_RESHOW: reshowMs_ = value < 0 ? kDefaultInitialMs / 5 : value; break;
        case TTDT_AUTOPOP: autoPopMs_ = value < 0 ? kDefaultInitialMs * 10 : value; break;
        case TTDT_INITIAL: initialMs_ = value < 0 ? kDefaultInitialMs : value; break;
        default: break;
        }
    }

    // ---- watching the tools ----

    void Watch(const InputEvent& e, Window* target) {
        if (e.kind == InputEvent::Kind::MouseMove) {
            Tool* tool = target ? WatchedTool(target->Handle()) : nullptr;
            if (!tool) {
                if (hot_) Leave();
                return;
            }
            if (hot_ != tool->uId) {
                // Moving straight from one tool to another passes through Leave, so the old tip
                // goes and suppression does not carry over to the new tool.
                Leave();
                hot_ = tool->uId;
            }
            // The pointer rests when it stops moving: each move starts the wait again.
            if (!shown_ && !suppressed_) Restart(initial_, std::max(initialMs_, 1));
            return;
        }
        // A press, the wheel or a key ends the tip until the pointer leaves the tool.
        if (hot_ && (e.kind == InputEvent::Kind::MouseDown || e.kind == InputEvent::Kind::Wheel ||
                     e.kind == InputEvent::Kind::KeyDown)) {
            // Leave would not do here: it clears hot_ and suppressed_, and the next small move
            // over the tool would start the wait again.
            Hide();
            initial_.Enabled(false);
            suppressed_ = true;
        }
    }

    void Leave() {
        Hide();
        initial_.Enabled(false);
        hot_ = 0;
        suppressed_ = false;
    }

    void Destroyed(WindowHandle h) {
        if (h == owner_) {
            // An owned window goes with its owner; not from inside the owner's end.
            Leave();
            tools_.clear();
            // The posted call captures the handle, not this: the tip may already be gone when it
            // runs, and DestroyWindow then finds no entry and returns false.
            const WindowHandle self = window_.Handle();
            MessageLoop::Instance().PostCall([self] { DestroyWindow(self); });
            return;
        }
        if (hot_ == h) Leave();
        std::erase_if(tools_, [h](const Tool& t) { return t.uId == h; });
    }

    // Timer::Enabled returns early when the state does not change, so the timer is switched off
    // first; switching it on then counts the new interval from now.
    static void Restart(Timer& t, std::int32_t ms) {
        t.Enabled(false);
        t.Interval(ms);
        t.Enabled(true);
    }

    void InitialElapsed() {
        initial_.Enabled(false);
        if (!hot_ || !IsWindow(static_cast<WindowHandle>(hot_))) return;
        Tool* tool = WatchedTool(static_cast<WindowHandle>(hot_));
        // Checked again at the end of the wait, since windows can move, close or be covered
        // without a mouse move.
        if (!tool || WindowFromPoint(GetCursorPos()) != hot_) return;
        Show(*tool);
        // An autopop delay of 0 leaves the tip up until the pointer leaves or a press, the wheel
        // or a key ends it.
        if (autoPopMs_ > 0) Restart(autoPop_, autoPopMs_);
    }

    // ---- the popup ----

    void Show(const Tool& tool) {
        Surface& s = window_.surface();
        s.Font(font_);
        lines_ = WrapText(s, tool.text, maxWidth_);
        int widest = 0;
        for (const std::string& l : lines_) widest = std::max(widest, static_cast<int>(s.TextWidth(l)));
        const int lineHeight = static_cast<int>(s.TextHeight("A"));
        const int width = 2 + 2 * kPadX + margin_.Left + margin_.Right + widest;
        const int height = 2 + 2 * kPadY + margin_.Top + margin_.Bottom +
                           lineHeight * static_cast<int>(lines_.size());
        WindowPoint at = GetCursorPos();
        at.Y += kBelowPointer;
        const ScreenSize screen = GetScreenSize();
        // Pushed left at the right edge: pointer x 1000 on a screen 1024 wide, with width 106,
        // gives 918. A tip wider than the screen starts at 0, so its beginning stays in view.
        if (screen.Width > 0) at.X = std::max(0, std::min(at.X, screen.Width - width));
        // Too low, it flips above the pointer: pointer y 750 on a screen 768 high starts as 770,
        // and with height 17 becomes 770 - 20 - 17 = 733, ending at the pointer.
        if (screen.Height > 0 && at.Y + height > screen.Height) at.Y = std::max(0, at.Y - kBelowPointer - height);
        window_.Move(at.X, at.Y, width, height);
        // Set before Repaint, which returns early while it is false; the move comes earlier still
        // because Repaint reads the window's size. The popup becomes visible last, already
        // painted.
        shown_ = true;
        Repaint();
        window_.BringToFront();
        window_.Visible(true);
    }

    void Repaint() {
        if (!shown_) return;
        Surface& s = window_.surface();
        s.Font(font_);
        s.BackColor(back_);
        const float w = static_cast<float>(window_.Width()), h = static_cast<float>(window_.Height());
        s.Box(0, 0, w - 1, h - 1, text_);
        s.ForeColor(text_);
        const int lineHeight = static_cast<int>(s.TextHeight("A"));
        int y = 1 + kPadY + margin_.Top;
        for (const std::string& l : lines_) {
            RECT r{1 + kPadX + margin_.Left, y, window_.Width() - 1 - kPadX - margin_.Right, y + lineHeight};
            // DT_NOPREFIX keeps an ampersand in the text as it is instead of turning it into an
            // underline.
            s.DrawText(l, r, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            y += lineHeight;
        }
    }

    void Hide() {
        autoPop_.Enabled(false);
        if (!shown_) return;
        shown_ = false;
        lines_.clear();
        window_.Visible(false);
    }

    Window window_;
    WindowHandle owner_;
    std::vector<Tool> tools_;
    std::shared_ptr<Font> font_;
    OLE_COLOR back_ = TranslateColor(vbInfoBackground);
    OLE_COLOR text_ = TranslateColor(vbInfoText);
    std::int32_t initialMs_ = kDefaultInitialMs;
    std::int32_t autoPopMs_ = kDefaultInitialMs * 10;
    std::int32_t reshowMs_ = kDefaultInitialMs / 5;
    std::int32_t maxWidth_ = -1;
    RECT margin_{};
    // Declared after window_, whose handle the timers take: members are built in this order and
    // destroyed in reverse, so the window is there for the timers' whole life.
    Timer initial_{window_};
    Timer autoPop_{window_};
    std::intptr_t hot_ = 0; // the tool window under the pointer
    bool shown_ = false;
    bool suppressed_ = false;
    std::vector<std::string> lines_;
    int inputWatch_ = 0;
    int destroyWatch_ = 0;
};

// Owns the tips by window handle; an entry lives until DestroyWindow takes it out or the program
// ends.
std::unordered_map<WindowHandle, std::unique_ptr<ToolTipWindow>>& TipWindows() {
    static std::unordered_map<WindowHandle, std::unique_ptr<ToolTipWindow>> tips;
    return tips;
}

ToolTipWindow* FindTip(WindowHandle h) {
    auto& tips = TipWindows();
    auto it = tips.find(h);
    return it == tips.end() ? nullptr : it->second.get();
}

} // namespace

void InitCommonControls() {}

WindowHandle CreateWindowExA(std::uint32_t, const char* className, const char*, std::uint32_t,
                             std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                             WindowHandle owner, std::intptr_t, std::intptr_t, void*) {
    // Any class name but the tooltip one, or a null name, gives 0. Of the remaining arguments only
    // the owner is used.
    if (!className || std::strcmp(className, TOOLTIPS_CLASS) != 0) return 0;
    auto tip = std::make_unique<ToolTipWindow>(owner);
    const WindowHandle h = tip->Handle();
    TipWindows().emplace(h, std::move(tip));
    return h;
}

// Knows only the windows in the tip table; another handle, or a second call for the same one,
// gives false.
bool DestroyWindow(WindowHandle hwnd) {
    auto& tips = TipWindows();
    auto it = tips.find(hwnd);
    if (it == tips.end()) return false;
    // Out of the table first: destroying the window calls the watchers.
    std::unique_ptr<ToolTipWindow> tip = std::move(it->second);
    tips.erase(it);
    tip.reset();
    return true;
}

// Empty for an unknown handle, and also while no tip is on screen, because Hide clears the lines.
std::vector<std::string> ToolTipLines(WindowHandle tip) {
    ToolTipWindow* t = FindTip(tip);
    return t ? t->Lines() : std::vector<std::string>{};
}

WindowHandle ToolTipShownFor(WindowHandle tip) {
    ToolTipWindow* t = FindTip(tip);
    return t ? t->ShownFor() : 0;
}

} // namespace dadaridoza::platform
