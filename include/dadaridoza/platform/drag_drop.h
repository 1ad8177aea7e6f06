#pragma once
// Drag and drop between windows: the drop-target setting of a window, and drag sessions that
// carry a data object over the windows and deliver the notifications of both sides.
//
// Target side: a window whose drop-target setting is manual (vbOLEDropManual) gets
// OLEDragOver as a drag enters it (State vbEnter), moves over it (vbOver) and leaves it
// (vbLeave), and OLEDragDrop when the data are dropped on it. A point over a window that is no
// drop target goes to the first window up its parents that is one. X and Y are pixels of the
// target window; Effect arrives holding the effects the source allows and the target leaves
// in it the one it would take. A drop where the target's last answer was vbDropEffectNone is
// no drop: the target gets vbLeave instead.
//
// Source side: a drag that a window of ours starts (DragSession::Start) first gives that
// window OLEStartDrag with a new data object and the allowed effects (none: no drag), then,
// after every move, OLEGiveFeedback with the effect the target chose, OLESetData when a
// target asks for a promised format, and OLECompleteDrag with the final effect at the end.
//
// The notifications reach the windows as messages through their procedure chains; a
// UserControl turns them into its OLE virtuals, arguments by reference (OleDragArgs).
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <memory>

#include "dadaridoza/platform/data_object.h"
#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/variant.h"
#include "dadaridoza/platform/window.h"

namespace dadaridoza::platform {

// Drop-target settings (OLEDropConstants).
enum OLEDropConstants : std::int32_t {
    vbOLEDropNone = 0,
    vbOLEDropManual = 1,
    vbOLEDropAutomatic = 2,
};

// Drag settings (OLEDragConstants).
enum OLEDragConstants : std::int32_t {
    vbOLEDragManual = 0,
    vbOLEDragAutomatic = 1,
};

// Effects.
inline constexpr std::int32_t vbDropEffectNone = 0;
inline constexpr std::int32_t vbDropEffectCopy = 1;
inline constexpr std::int32_t vbDropEffectMove = 2;
inline constexpr std::int32_t vbDropEffectScroll = static_cast<std::int32_t>(0x80000000u);

// State of OLEDragOver.
inline constexpr std::int16_t vbEnter = 0;
inline constexpr std::int16_t vbLeave = 1;
inline constexpr std::int16_t vbOver = 2;

// The notification messages; lParam points to an OleDragArgs.
inline constexpr MessageId WM_OLEDRAGOVER = 0x7F01;
inline constexpr MessageId WM_OLEDRAGDROP = 0x7F02;
inline constexpr MessageId WM_OLESTARTDRAG = 0x7F03;
inline constexpr MessageId WM_OLESETDATA = 0x7F04;
inline constexpr MessageId WM_OLEGIVEFEEDBACK = 0x7F05;
inline constexpr MessageId WM_OLECOMPLETEDRAG = 0x7F06;

// The arguments of every notification; each message uses the fields its virtual takes, and
// what the window leaves in them goes back to the session.
struct OleDragArgs {
    DispatchPtr Data;
    std::int32_t Effect = vbDropEffectNone;
    std::int16_t Button = 0;
    std::int16_t Shift = 0;
    float X = 0;
    float Y = 0;
    std::int16_t State = vbOver;
    std::int16_t DataFormat = 0;
    std::int32_t AllowedEffects = vbDropEffectNone;
    VBool DefaultCursors{true};
};

// The drop-target setting of a window. Only none and manual exist for the windows of this
// platform: any other value is refused with 380 and changes nothing; 0 for a handle that names
// no window, which cannot be set either (380).
void SetDropTarget(WindowHandle hwnd, std::int16_t mode);
std::int16_t GetDropTarget(WindowHandle hwnd);

class DragSession {
  public:
    // A drag from outside the application (the desktop, a test) with its data and the
    // effects its source allows.
    DragSession(DataObjectPtr data, std::int32_t allowedEffects);
    // A drag started by one of our windows: OLEStartDrag goes to it first; when it leaves no
    // allowed effect the session is not Active and does nothing.
    static std::unique_ptr<DragSession> Start(WindowHandle source,
                                              std::int32_t allowedEffects = vbDropEffectCopy |
                                                                            vbDropEffectMove);
    ~DragSession();
    DragSession(const DragSession&) = delete;
    DragSession& operator=(const DragSession&) = delete;

    bool Active() const noexcept { return active_; }
    const DataObjectPtr& Data() const noexcept { return data_; }
    std::int32_t AllowedEffects() const noexcept { return allowed_; }
    // The window that the last move reached (0: none) and the effect it chose.
    WindowHandle Target() const noexcept { return target_; }
    std::int32_t LastEffect() const noexcept { return lastEffect_; }

    // The pointer at a screen point, with the buttons and modifier keys held: leave, enter
    // and over notifications, then the source's feedback. Returns the chosen effect.
    std::int32_t MoveTo(WindowPoint screen, std::int16_t button = vbLeftButton,
                        std::int16_t shift = 0);
    // The drop at a screen point (a move there first). Returns the final effect; the session
    // ends.
    std::int32_t Drop(WindowPoint screen, std::int16_t button = vbLeftButton,
                      std::int16_t shift = 0);
    // Ends the drag without a drop (the target gets vbLeave, the source effect none).
    void Cancel();

  private:
    WindowHandle FindTarget(WindowPoint screen) const;
    // The arguments of a target notification at a screen point, in the target's pixels.
    OleDragArgs TargetArgs(Window& target, WindowPoint screen, std::int16_t button,
                           std::int16_t shift, std::int32_t effect) const;
    void SendOver(WindowHandle target, WindowPoint screen, std::int16_t button,
                  std::int16_t shift, std::int16_t state, std::int32_t& effect);
    void Complete(std::int32_t effect);

    DataObjectPtr data_;
    std::int32_t allowed_ = vbDropEffectNone;
    WindowHandle source_ = 0;
    WindowHandle target_ = 0;
    std::int32_t lastEffect_ = vbDropEffectNone;
    std::int16_t lastButton_ = vbLeftButton;
    std::int16_t lastShift_ = 0;
    bool active_ = true;
};

// A drop from the desktop at a screen point, run on the message loop in its turn with the
// input: the drag enters there and drops. copy is the effect the desktop allows.
void PostExternalDrop(DataObjectPtr data, WindowPoint screen,
                      std::int32_t allowedEffects = vbDropEffectCopy);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
