// The window front end on SDL2. Only this component's files include SDL; its public header
// does not, so a host needs no SDL headers of its own.
#include "dadaridoza/frontend/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/data_object.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/drag_drop.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/png_writer.h"
#include "dadaridoza/platform/screen.h"
#include "dadaridoza/platform/sound.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/window.h"
#include "sound.h"

namespace dadaridoza::frontend {

using namespace platform;

namespace {

// The KMOD masks cover the left and the right key alike, and held keys add up: Ctrl with Shift
// gives vbCtrlMask | vbShiftMask.
std::int16_t ShiftOf(Uint16 mod) {
    std::int16_t s = 0;
    if (mod & KMOD_SHIFT) s |= vbShiftMask;
    if (mod & KMOD_CTRL) s |= vbCtrlMask;
    if (mod & KMOD_ALT) s |= vbAltMask;
    return s;
}

// Returns 0 for other buttons, such as the side buttons of a mouse, and Translate then drops the
// event.
std::int16_t ButtonOf(Uint8 b) {
    if (b == SDL_BUTTON_RIGHT) return vbRightButton;
    if (b == SDL_BUTTON_MIDDLE) return vbMiddleButton;
    return b == SDL_BUTTON_LEFT ? vbLeftButton : 0;
}

// The ranges rely on consecutive codes on both sides: SDLK_c is SDLK_a + 2 and so becomes vbKeyA +
// 2. A key without a counterpart gives 0, which Translate takes as no key at all.
KeyCode KeyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(vbKeyA + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(vbKey0 + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(vbKeyF1 + (k - SDLK_F1));
    // SDL numbers keypad 1 to 9 first and puts 0 after 9, so 0 is not in this range and has its
    // own case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<KeyCode>(vbKeyNumpad0 + 1 + (k - SDLK_KP_1));
    switch (k) {
    case SDLK_KP_0: return vbKeyNumpad0;
    case SDLK_RETURN: case SDLK_KP_ENTER: return vbKeyReturn;
    case SDLK_BACKSPACE: return vbKeyBack;
    case SDLK_TAB: return vbKeyTab;
    case SDLK_ESCAPE: return vbKeyEscape;
    case SDLK_SPACE: return vbKeySpace;
    case SDLK_PAGEUP: return vbKeyPageUp;
    case SDLK_PAGEDOWN: return vbKeyPageDown;
    case SDLK_END: return vbKeyEnd;
    case SDLK_HOME: return vbKeyHome;
    case SDLK_LEFT: return vbKeyLeft;
    case SDLK_UP: return vbKeyUp;
    case SDLK_RIGHT: return vbKeyRight;
    case SDLK_DOWN: return vbKeyDown;
    case SDLK_INSERT: return vbKeyInsert;
    case SDLK_DELETE: return vbKeyDelete;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return vbKeyShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return vbKeyControl;
    case SDLK_LALT: case SDLK_RALT: return vbKeyMenu;
    default: return 0;
    }
}

// The characters the platform types for keys that produce no text input.
std::int16_t ControlCharOf(KeyCode k) {
    switch (k) {
    case vbKeyReturn: return 13;
    case vbKeyBack: return 8;
    case vbKeyTab: return 9;
    case vbKeyEscape: return 27;
    default: return 0;
    }
}

SDL_SystemCursor CursorOf(std::int16_t pointer) {
    switch (pointer) {
    case vbCrosshair: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case vbIbeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case vbSizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case vbSizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case vbSizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case vbSizeWE: case vbCustom: return SDL_SYSTEM_CURSOR_SIZEWE;
    case vbHourglass: return SDL_SYSTEM_CURSOR_WAIT;
    case vbSizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

class SdlWindow {
public:
    SdlWindow(Form& form, const WindowOptions& options)
        : form_(form), formHandle_(form.window().Handle()), options_(options) {}
    ~SdlWindow() {
        for (SDL_Cursor* c : cursors_)
            if (c) SDL_FreeCursor(c);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool Open() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        // With no desktop reachable SDL falls back to a driver that shows nothing, and the
        // loop would run for ever with no one to close the window. Those drivers count only
        // when the host or the user asked for one by name.
        const char* chosen = SDL_GetHint("SDL_VIDEODRIVER"); // the hint or the variable
        const char* driver = SDL_GetCurrentVideoDriver();
        if ((!chosen || !*chosen) && driver &&
            (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
            SDL_SetError("no display (neither X11 nor Wayland could be reached; "
                         "SDL_VIDEODRIVER chooses a driver)");
            return false;
        }
        Form& form = form_;
        window_ = SDL_CreateWindow(form.Caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   form.window().Width(), form.window().Height(), SDL_WINDOW_SHOWN);
        if (!window_) return false;
        // The software renderer works the same on every display, Xvfb included.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return false;
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     form.window().Width(), form.window().Height());
        SDL_StartTextInput();
        SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
        SDL_EventState(SDL_DROPTEXT, SDL_ENABLE);
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(0, &mode) == 0) SetScreenSize(mode.w, mode.h);
        // The form's window stands where SDL put it, so popups land where they belong.
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        form.window().Move(x, y, form.window().Width(), form.window().Height());
        return texture_ != nullptr;
    }

    // Whether the form is still there: the host may end it from any of its events (closing
    // its main window from a button or a menu), and then nothing of it may be touched.
    bool FormAlive() const { return IsWindow(formHandle_); }

    // Takes the SDL events that are there (waiting up to timeoutMs for the first) into the
    // message loop. False when the window was closed or the form is gone.
    bool TakeEvents(int timeoutMs) {
        if (!FormAlive()) return false;
        SDL_Event e;
        if (!SDL_WaitEventTimeout(&e, timeoutMs)) return !quit_;
        // The host's own keys run in Translate and may end the form.
        do Translate(e);
        while (FormAlive() && SDL_PollEvent(&e));
        return !quit_ && FormAlive();
    }

    // Changes whenever a window of the form paints, moves, resizes or shows or hides, so
    // that unchanged frames are not composed again.
    static std::uint64_t FrameStamp(Window& w) {
        // Painting changes the generation, and a window moved one pixel to the right adds 7 + 17 =
        // 24 to the sum below. Children are folded in recursively, so a change deep in the tree
        // reaches the form's stamp.
        std::uint64_t stamp = w.surface().Generation() * 31u + (w.Visible() ? 1u : 2u);
        const WindowRect r = w.Rect();
        stamp = stamp * 131u + static_cast<std::uint64_t>(r.Left * 7 + r.Top * 13 + r.Right * 17 + r.Bottom * 19);
        for (Window* c : w.Children()) stamp = stamp * 1000003u + FrameStamp(*c);
        return stamp;
    }

    void PresentIfChanged() {
        // Popups are composed over the form in Present, so their stamp has to count as well.
        const std::uint64_t stamp = FrameStamp(form_.window()) * 31u + PopupsStamp();
        // The first frame, and any frame after a window event, is drawn even with an unchanged
        // stamp, because presented_ is false then.
        if (stamp != lastStamp_ || !presented_) Present();
        lastStamp_ = stamp;
        // The pointer can move onto another control without anything being painted, so this runs
        // on every pass.
        UpdateCursor();
    }

    void Present() {
        presented_ = true;
        Form& form = form_;
        Surface frame = form.Snapshot();
        // Popups are drawn into the snapshot, not into the form's own surface.
        ComposePopups(form.window(), frame);
        // The last argument is the length of a row in bytes: 640 pixels make 2560.
        SDL_UpdateTexture(texture_, nullptr, frame.Pixels().data(), frame.Width() * 4);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    // Reads back what the renderer holds, popups included, instead of taking a new snapshot, so
    // RunWindow calls Present just before. A PNG that cannot be written arrives as an
    // AutomationError and becomes false.
    bool Screenshot(const std::string& path) {
        const int w = form_.window().Width(), h = form_.window().Height();
        try {
            Surface shown(w, h);
            if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                     shown.MutablePixels().data(), w * 4) != 0)
                return false;
            WritePng(shown, path);
        } catch (const AutomationError&) {
            return false;
        }
        return true;
    }

private:
    // SDL gives mouse positions relative to its window, while the message loop is given screen
    // positions; this relies on the form's window having been moved in Open.
    WindowPoint ToScreen(int x, int y) { return form_.window().ClientToScreen({x, y}); }

    void Translate(const SDL_Event& e) {
        MessageLoop& loop = MessageLoop::Instance();
        // SDL's mouse events carry no modifier keys, so the current state is asked for once for
        // all cases.
        const std::int16_t shift = ShiftOf(static_cast<Uint16>(SDL_GetModState()));
        switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: presented_ = false; break; // exposed or resized: draw again
        case SDL_MOUSEMOTION: loop.PostMouseMove(ToScreen(e.motion.x, e.motion.y), shift); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const std::int16_t b = ButtonOf(e.button.button);
            if (!b) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                loop.PostMouseDown(b, ToScreen(e.button.x, e.button.y), shift);
            else
                loop.PostMouseUp(b, ToScreen(e.button.x, e.button.y), shift);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // The raw movement, so that a touchpad's small steps gather into notches in the
            // list instead of each counting as a whole one.
#if SDL_VERSION_ATLEAST(2, 0, 18)
            int delta = static_cast<int>(std::lround(e.wheel.preciseY * WHEEL_DELTA));
#else
            int delta = e.wheel.y * WHEEL_DELTA;
#endif
            // A flipped wheel reports the opposite sign; turning it back gives the same direction
            // on every system.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            // A movement so small that it rounds to 0 is not posted.
            if (delta != 0) loop.PostWheel(delta, GetCursorPos(), shift);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode k = KeyOf(e.key.keysym.sym);
            // Characters typed with an unmapped key still arrive, through SDL_TEXTINPUT.
            if (!k) break;
            // The host's own keys come first, once per press.
            if (e.type == SDL_KEYDOWN && !e.key.repeat && options_.onKeyDown)
                options_.onKeyDown(k, shift);
            if (e.type == SDL_KEYDOWN) {
                // Repeats from a held key are posted too; only the host's callback is limited to
                // the first press.
                loop.PostKeyDown(k, shift);
                // Just Return, Backspace, Tab and Escape give a character here. The space bar, for
                // one, comes as text input and would otherwise be typed twice.
                if (const std::int16_t c = ControlCharOf(k)) loop.PostChar(c, shift);
            } else {
                loop.PostKeyUp(k, shift);
            }
            break;
        }
        case SDL_TEXTINPUT: loop.PostText(e.text.text, shift); break;
        // The desktop's drop: the files and texts of one drop go together, at the pointer.
        case SDL_DROPBEGIN: drop_ = std::make_shared<OleDataObject>(); break;
        case SDL_DROPFILE:
        case SDL_DROPTEXT: {
            // Covers an item that arrives without a begin event before it.
            if (!drop_) drop_ = std::make_shared<OleDataObject>();
            if (e.drop.file) {
                if (e.type == SDL_DROPFILE)
                    drop_->Files().Add(e.drop.file);
                else
                    drop_->SetData(Variant(std::string(e.drop.file)), Variant(vbCFText));
                // SDL 2 leaves freeing the dropped string to the program.
                SDL_free(e.drop.file);
            }
            break;
        }
        case SDL_DROPCOMPLETE: {
            if (!drop_) break;
            int x = 0, y = 0;
            // Drop events hold no position, so the mouse is asked for it.
            SDL_GetMouseState(&x, &y);
            PostExternalDrop(std::move(drop_), ToScreen(x, y));
            // A null drop_ means that no drop is under way, which the cases above test for.
            drop_.reset();
            break;
        }
        default: break;
        }
    }

    // Starts at the innermost window under the pointer and climbs through its parents until a
    // control on the way has a pointer other than vbDefault; without one the arrow is shown.
    void UpdateCursor() {
        std::int16_t pointer = vbDefault;
        for (Window* w = Window::FromHandle(WindowFromPoint(GetCursorPos())); w; w = w->Parent()) {
            for (UserControl* c : form_.Controls()) {
                if (&c->window() == w && c->MousePointer() != vbDefault) pointer = c->MousePointer();
            }
            if (pointer != vbDefault) break;
        }
        const SDL_SystemCursor id = CursorOf(pointer);
        // Each cursor is made on first use and kept for the destructor to free.
        if (!cursors_[id]) cursors_[id] = SDL_CreateSystemCursor(id);
        // Setting the cursor only on a change spares a call per frame; current_ starts at -1,
        // which equals no id, so the first one is always set.
        if (cursors_[id] && current_ != id) {
            SDL_SetCursor(cursors_[id]);
            current_ = id;
        }
    }

    Form& form_;
    const WindowHandle formHandle_;
    const WindowOptions& options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* cursors_[SDL_NUM_SYSTEM_CURSORS] = {};
    int current_ = -1;
    bool quit_ = false;
    bool presented_ = false;
    DataObjectPtr drop_;
    std::uint64_t lastStamp_ = 0;
};

} // namespace

int RunWindow(Form& form, const WindowOptions& options) {
    SdlWindow window(form, options);
    if (!window.Open()) {
        std::fprintf(stderr, "cannot open a window: %s\n",
                     SDL_GetError());
        return 3;
    }
    // The host's own output comes back when the window goes (before SDL shuts down).
    const std::shared_ptr<SoundOutput> hostSound = CurrentSoundOutput();
    if (options.sound) InstallSdlSound();
    MessageLoop& loop = MessageLoop::Instance();
    // A modal loop (message box, modal form) keeps the window alive by pulling SDL events;
    // once the form is gone it ends, as when the window is closed.
    loop.SetWaitForInput([&](std::int64_t timeoutMs) {
        const bool open = window.TakeEvents(static_cast<int>(timeoutMs));
        if (!window.FormAlive()) return false;
        window.PresentIfChanged();
        return open;
    });
    SetMessageBoxHandler([](const std::string& prompt, std::uint32_t style, const std::string& title) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), prompt.c_str(),
                                     nullptr) != 0)
            // No box can be shown (no window manager, a driver without dialogs): the
            // message goes where the headless host puts it.
            return MessageBoxToStandardError(prompt, style, title);
        return DefaultMessageBoxAnswer(style);
    });
    const Uint64 start = SDL_GetTicks64();
    int quitAfter = options.quitAfterMs;
    if (!options.screenshot.empty() && quitAfter < 0) quitAfter = 0;
    bool open = true;
    while (open) {
        const std::int64_t untilTimer = loop.MsUntilNextTimer();
        const int wait = untilTimer < 0 ? 16 : static_cast<int>(std::min<std::int64_t>(untilTimer, 16));
        open = window.TakeEvents(wait);
        DoEvents();
        // The host closed the form from one of its events: the window closes with it.
        if (!window.FormAlive()) break;
        window.PresentIfChanged();
        if (quitAfter >= 0 && SDL_GetTicks64() - start >= static_cast<Uint64>(quitAfter)) break;
    }
    loop.SetWaitForInput({});
    SetMessageBoxHandler({});
    SetSoundOutput(hostSound);
    // A form that is gone has nothing left to take a screenshot of.
    if (!options.screenshot.empty() && window.FormAlive()) {
        window.Present();
        if (!window.Screenshot(options.screenshot)) {
            std::fprintf(stderr, "cannot write %s\n", options.screenshot.c_str());
            return 1;
        }
        std::printf("window screenshot written to %s\n", options.screenshot.c_str());
    }
    return 0;
}

} // namespace dadaridoza::frontend
