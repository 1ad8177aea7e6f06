// Message boxes: the host's handler, or standard error and the default button when headless.
#include "dadaridoza/platform/message_box.h"

#include "dadaridoza/platform/application.h"
#include "dadaridoza/platform/recording.h"

#include <cstdio>

namespace dadaridoza::platform {

namespace {
// Shows message boxes through one process-wide handler slot and falls back to standard error when
// the slot is empty. MsgBox fills in a missing title and passes the call on; the fallback prints
// the text and returns the button that the style makes the default. RecordingMessageBox occupies
// the slot for its lifetime, noting each call, and puts the earlier handler back when destroyed.
MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}
} // namespace

int DefaultMessageBoxAnswer(std::uint32_t style) noexcept {
    static constexpr int kButtons[6][3] = {
        {mbr::OK, mbr::OK, mbr::OK},           {mbr::OK, mbr::Cancel, mbr::Cancel},
        {mbr::Abort, mbr::Retry, mbr::Ignore}, {mbr::Yes, mbr::No, mbr::Cancel},
        {mbr::Yes, mbr::No, mbr::No},          {mbr::Retry, mbr::Cancel, mbr::Cancel},
    };
    // The low three bits pick the button row and bits 8 and 9 the default column. Style 0x104
    // gives row 4, column 1, so the answer is No.
    std::uint32_t set = style & 0x7;
    std::uint32_t def = (style >> 8) & 0x3;
    if (set > 5) set = 0;
    if (def > 2) def = 0;
    return kButtons[set][def];
}

int MsgBox(const std::string& prompt, std::uint32_t style, const std::string& title) {
    std::string shownTitle = title.empty() ? std::string(kLibraryName) : title;
    // Copy: the handler may install another one while it runs.
    MessageBoxHandler handler = Handler();
    if (handler) return handler(prompt, style, shownTitle);
    return MessageBoxToStandardError(prompt, style, shownTitle);
}

int MessageBoxToStandardError(const std::string& prompt, std::uint32_t style,
                              const std::string& title) {
    std::string text;
    for (char c : prompt)
        if (c != '\r') text += c;
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    return DefaultMessageBoxAnswer(style);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    // The slot is left moved-from here, so the next line must fill it before anyone reads it.
    MessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

RecordingMessageBox::RecordingMessageBox(int answer) : answer_(answer) {
    previous_ = SetMessageBoxHandler(
        [this](const std::string& prompt, std::uint32_t style, const std::string& title) {
            calls_.push_back({prompt, style, title});
            // An answer of 0 means none was fixed, so the style decides.
            return answer_ != 0 ? answer_ : DefaultMessageBoxAnswer(style);
        });
}

RecordingMessageBox::~RecordingMessageBox() {
    // Nested recorders must end in reverse order, as each restores what it found.
    SetMessageBoxHandler(std::move(previous_));
}

} // namespace dadaridoza::platform
