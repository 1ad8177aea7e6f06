// Drag and drop: the drop-target setting kept with each window, the sessions that deliver
// the notifications, and the UserControl side that turns them into its OLE virtuals.
#include "dadaridoza/platform/drag_drop.h"

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/message_loop.h"
#include "dadaridoza/platform/user_control.h"

namespace dadaridoza::platform {

namespace {

// The window property that holds the setting; the window's end takes it along.
constexpr const char* kDropTargetProp = "dadaridoza.OLEDropMode";

// The send returns only after the handler has run, so args can live on the caller's stack and
// carry the handler's answers back in its fields.
LRESULT Notify(WindowHandle hwnd, MessageId msg, OleDragArgs& args) {
    return SendMessage(hwnd, msg, 0, reinterpret_cast<LPARAM>(&args));
}

} // namespace

void SetDropTarget(WindowHandle hwnd, std::int16_t mode) {
    Window* w = Window::FromHandle(hwnd);
    // A handle without a window raises the same error as a mode other than none or manual.
    if (!w || (mode != static_cast<std::int16_t>(vbOLEDropNone) && mode != static_cast<std::int16_t>(vbOLEDropManual)))
        RaiseError(err::InvalidPropertyValue);
    w->SetProp(kDropTargetProp, mode);
}

std::int16_t GetDropTarget(WindowHandle hwnd) {
    Window* w = Window::FromHandle(hwnd);
    return w ? static_cast<std::int16_t>(w->GetProp(kDropTargetProp)) : std::int16_t{0};
}

// ---- sessions ----

DragSession::DragSession(DataObjectPtr data, std::int32_t allowedEffects)
    : data_(data ? std::move(data) : std::make_shared<OleDataObject>()), allowed_(allowedEffects) {}

// Tells the source first, so that it can offer its formats and change the allowed effects before
// any target is asked.
std::unique_ptr<DragSession> DragSession::Start(WindowHandle source, std::int32_t allowedEffects) {
    auto session = std::make_unique<DragSession>(std::make_shared<OleDataObject>(), allowedEffects);
    session->source_ = source;
    OleDragArgs args;
    args.Data = session->data_;
    args.AllowedEffects = allowedEffects;
    Notify(source, WM_OLESTARTDRAG, args);
    session->allowed_ = args.AllowedEffects;
    // The source may have refused, or its window may have ended while it handled the message. The
    // caller still gets a session, but an inactive one, on which MoveTo, Drop and Cancel do
    // nothing.
    if (session->allowed_ == vbDropEffectNone || !IsWindow(source)) {
        session->active_ = false;
        return session;
    }
    // Promised formats are asked of the source while the drag lasts.
    DragSession* self = session.get();
    // The callback holds a plain pointer to the session, which stays good when the unique_ptr is
    // moved. The data object can outlive the session, so Complete and the destructor must remove
    // the callback.
    session->data_->SetDataRequest([self](OleDataObject&, std::int16_t format) {
        if (!IsWindow(self->source_)) return;
        OleDragArgs request;
        request.Data = self->data_;
        request.DataFormat = format;
        Notify(self->source_, WM_OLESETDATA, request);
    });
    return session;
}

DragSession::~DragSession() {
    // Covers a session let go without Drop or Cancel. One without a source installed no callback,
    // so the data object's own is left alone.
    if (active_ && source_) data_->SetDataRequest({});
}

// Climbs from the window under the point through its parents and takes the first that accepts
// drops, so a plain child inside an accepting control leads to that control. Gives 0 if there is
// none.
WindowHandle DragSession::FindTarget(WindowPoint screen) const {
    for (Window* w = Window::FromHandle(WindowFromPoint(screen)); w; w = w->Parent())
        if (GetDropTarget(w->Handle()) == vbOLEDropManual) return w->Handle();
    return 0;
}

OleDragArgs DragSession::TargetArgs(Window& target, WindowPoint screen, std::int16_t button,
                                    std::int16_t shift, std::int32_t effect) const {
    // Targets get the point relative to their own client area: with its origin at (100, 50) on
    // screen, (130, 70) arrives as (30, 20).
    const WindowPoint p = target.ScreenToClient(screen);
    OleDragArgs args;
    args.Data = data_;
    args.Effect = effect;
    args.Button = button;
    args.Shift = shift;
    args.X = static_cast<float>(p.X);
    args.Y = static_cast<float>(p.Y);
    return args;
}

void DragSession::SendOver(WindowHandle target, WindowPoint screen, std::int16_t button,
                           std::int16_t shift, std::int16_t state, std::int32_t& effect) {
    Window* w = Window::FromHandle(target);
    if (!w) return;
    // The effect starts as everything the source allows, so a handler that leaves it alone accepts
    // all of it.
    OleDragArgs args = TargetArgs(*w, screen, button, shift, allowed_);
    args.State = state;
    Notify(target, WM_OLEDRAGOVER, args);
    // An effect the source does not allow is none (the scroll bit may come with either).
    effect = args.Effect & (allowed_ | vbDropEffectScroll);
    // If only copy is allowed and the target answers move with scroll, the mask leaves just the
    // scroll bit, which alone counts as no effect.
    if ((effect & ~vbDropEffectScroll) == 0) effect = vbDropEffectNone;
}

std::int32_t DragSession::MoveTo(WindowPoint screen, std::int16_t button, std::int16_t shift) {
    if (!active_) return vbDropEffectNone;
    lastButton_ = button;
    lastShift_ = shift;
    const WindowHandle target = FindTarget(screen);
    std::int32_t effect = vbDropEffectNone;
    // The old target is told of the leave before the new one gets its enter.
    if (target_ && target_ != target) {
        std::int32_t ignored = 0;
        SendOver(target_, screen, button, shift, vbLeave, ignored);
    }
    // target_ still holds the previous target here, which is how enter is told from over; it must
    // not be updated before this line.
    if (target) SendOver(target, screen, button, shift, target == target_ ? vbOver : vbEnter, effect);
    target_ = target;
    lastEffect_ = effect;
    if (source_ && IsWindow(source_)) {
        OleDragArgs feedback;
        feedback.Effect = effect;
        feedback.DefaultCursors = VBool(true);
        Notify(source_, WM_OLEGIVEFEEDBACK, feedback);
    }
    return effect;
}

std::int32_t DragSession::Drop(WindowPoint screen, std::int16_t button, std::int16_t shift) {
    if (!active_) return vbDropEffectNone;
    // Brings the target and its effect up to date, so a drop with no earlier move still gives the
    // target its enter first.
    MoveTo(screen, button, shift);
    std::int32_t result = vbDropEffectNone;
    if (target_ && lastEffect_ != vbDropEffectNone) {
        // A handler run during the move may have ended the target window; the result then stays
        // none.
        if (Window* w = Window::FromHandle(target_)) {
            OleDragArgs args = TargetArgs(*w, screen, button, shift, lastEffect_);
            Notify(target_, WM_OLEDRAGDROP, args);
            // The target may change the effect while taking the drop, so its answer is masked
            // again before the source hears of it.
            result = args.Effect & allowed_;
        }
    } else if (target_) {
        // A target that refuses the data gets a leave in place of the drop, which closes the enter
        // it was sent.
        std::int32_t ignored = 0;
        SendOver(target_, screen, button, shift, vbLeave, ignored);
    }
    target_ = 0;
    Complete(result);
    return result;
}

void DragSession::Cancel() {
    if (!active_) return;
    if (target_) {
        std::int32_t ignored = 0;
        SendOver(target_, GetCursorPos(), lastButton_, lastShift_, vbLeave, ignored);
        target_ = 0;
    }
    Complete(vbDropEffectNone);
}

// Clearing active_ first makes a Drop or Cancel called from inside the notification do nothing, so
// the source is told of the end once. The data request goes before that message too, so later
// reads no longer reach this session.
void DragSession::Complete(std::int32_t effect) {
    active_ = false;
    if (!source_) return;
    data_->SetDataRequest({});
    if (!IsWindow(source_)) return;
    OleDragArgs args;
    args.Effect = effect;
    Notify(source_, WM_OLECOMPLETEDRAG, args);
}

void PostExternalDrop(DataObjectPtr data, WindowPoint screen, std::int32_t allowedEffects) {
    // The drop runs later from the message loop, and the captured pointer keeps the data alive
    // until then. This session has no source, so no feedback or completion is sent.
    MessageLoop::Instance().PostCall([data = std::move(data), screen, allowedEffects] {
        DragSession session(data, allowedEffects);
        session.Drop(screen);
    });
}

// ---- the control side ----

bool UserControl::HandleOleMessage(MessageId msg, LPARAM lParam) {
    // Other messages and a zero lParam are turned away before the cast, as the next line reads
    // lParam as a pointer to OleDragArgs.
    if (msg < WM_OLEDRAGOVER || msg > WM_OLECOMPLETEDRAG || lParam == 0) return false;
    OleDragArgs& a = *reinterpret_cast<OleDragArgs*>(lParam);
    switch (msg) {
    case WM_OLEDRAGOVER: OLEDragOver(a.Data, a.Effect, a.Button, a.Shift, a.X, a.Y, a.State); break;
    case WM_OLEDRAGDROP: OLEDragDrop(a.Data, a.Effect, a.Button, a.Shift, a.X, a.Y); break;
    case WM_OLESTARTDRAG: OLEStartDrag(a.Data, a.AllowedEffects); break;
    case WM_OLESETDATA: OLESetData(a.Data, a.DataFormat); break;
    case WM_OLEGIVEFEEDBACK: OLEGiveFeedback(a.Effect, a.DefaultCursors); break;
    case WM_OLECOMPLETEDRAG: OLECompleteDrag(a.Effect); break;
    default: return false;
    }
    return true;
}

} // namespace dadaridoza::platform
