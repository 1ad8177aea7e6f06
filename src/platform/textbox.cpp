// TextBox: a single-line editor over UTF-8 text with a selection, painted on its own surface.
#include "dadaridoza/platform/textbox.h"

#include <algorithm>

#include "dadaridoza/platform/codepage.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/surface.h"

namespace dadaridoza::platform {

namespace {

constexpr std::int32_t kTextInset = 2;       // pixels between the border and the text
constexpr OLE_COLOR kBorderColor = 0xB99D7F; // the blue-grey frame of the XP field

// Byte offset of character index `chars` (clamped to the end).
std::size_t ByteOffset(const std::string& text, std::int32_t chars) {
    std::size_t pos = 0;
    // DecodeUtf8 moves pos past one character, so the result is a place where the text can be cut.
    // In "aéb", index 2 gives byte 3, since é takes two bytes; a count of 0 or less gives 0.
    for (std::int32_t i = 0; i < chars && pos < text.size(); ++i) DecodeUtf8(text, pos);
    return pos;
}

} // namespace

TextBox::TextBox() {
    window().CanFocus(true);
    Paint();
}

TextBox::~TextBox() = default;

// Counted in characters, not bytes: caret_ and anchor_ use this unit too, and ByteOffset converts
// wherever text_ itself is cut.
std::int32_t TextBox::Length() const { return static_cast<std::int32_t>(Utf8Length(text_)); }

// Ends an edit. The text is painted before OnChange runs, so a handler finds text, caret and
// picture in step. It is called through a copy, so it may assign OnChange while it runs.
void TextBox::Changed() {
    Paint();
    if (auto handler = OnChange) handler();
}

void TextBox::Text(std::string text) {
    // Compared before the move, which empties the parameter of any known value. Equal text still
    // resets caret and scroll but raises no OnChange.
    const bool differs = text != text_;
    text_ = std::move(text);
    caret_ = anchor_ = 0;
    scrollX_ = 0;
    if (differs)
        Changed();
    else
        Paint();
}

void TextBox::SelStart(std::int32_t start) {
    caret_ = anchor_ = std::clamp(start, 0, Length());
    Paint();
}

// Selects forward from the present start, with the caret at the far end; a negative length counts
// as 0. In ten characters with the start at 4, a length of 2147483647 sums to 2147483651 and is
// clamped to 10.
void TextBox::SelLength(std::int32_t length) {
    const std::int32_t start = SelStart();
    anchor_ = start;
    // In 64 bits: a length up to the largest Long selects to the end without overflowing.
    caret_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{start} + std::max(length, 0), start, Length()));
    Paint();
}

std::string TextBox::SelText() const {
    const std::size_t from = ByteOffset(text_, SelStart());
    const std::size_t to = ByteOffset(text_, SelStart() + SelLength());
    return text_.substr(from, to - from);
}

void TextBox::SelText(const std::string& text) { ReplaceSelection(text); }

// Typing, deleting and assigning SelText all write through here. An empty selection makes it an
// insertion, empty text a deletion. The new caret is worked out in characters: two characters put
// in at start 3 leave it at 5, however many bytes they take.
void TextBox::ReplaceSelection(const std::string& utf8) {
    const std::int32_t start = SelStart();
    const std::size_t from = ByteOffset(text_, start);
    const std::size_t to = ByteOffset(text_, start + SelLength());
    text_.replace(from, to - from, utf8);
    caret_ = anchor_ = start + static_cast<std::int32_t>(Utf8Length(utf8));
    Changed();
}

// Key and mouse movements end here, so callers may pass caret_ - 1 at 0 or caret_ + 1 at the end
// and rely on the clamp. With extend, anchor_ stays and the selection stretches between the two.
void TextBox::MoveCaret(std::int32_t to, bool extend) {
    caret_ = std::clamp(to, 0, Length());
    if (!extend) anchor_ = caret_;
    Paint();
}

void TextBox::Left(std::int32_t px) { Move(px, Top(), Width(), Height()); }
void TextBox::Top(std::int32_t px) { Move(Left(), px, Width(), Height()); }
void TextBox::Width(std::int32_t px) { Move(Left(), Top(), px, Height()); }
void TextBox::Height(std::int32_t px) { Move(Left(), Top(), Width(), px); }
void TextBox::Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    window().Move(left, top, width, height);
}

void TextBox::Visible(bool on) {
    // A box that hides while it has the keyboard focus hands it to the control that holds
    // it, so keys and the wheel still reach a control. The focus moves first: the box's
    // LostFocus handler may hide it itself.
    if (!on && HasFocus()) {
        for (Window* w = window().Parent(); w; w = w->Parent()) {
            if (w->CanFocus() && w->IsShown() && w->IsEnabledInTree()) {
                platform::SetFocus(w->Handle());
                break;
            }
        }
    }
    window().Visible(on);
    if (on) Paint();
}

void TextBox::SetFocus() {
    if (!window().IsShown() || !window().IsEnabledInTree())
        throw AutomationError::FromNumber(err::InvalidProcedureCall);
    platform::SetFocus(window().Handle());
}

bool TextBox::HasFocus() const { return GetFocus() == window().Handle(); }

void TextBox::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
    // The handler runs first and gets both values by reference: setting KeyCode to 0 drops the key
    // into the default case, and a changed Shift decides whether the selection extends.
    if (auto handler = OnKeyDown) handler(KeyCode, Shift);
    const bool extend = (Shift & vbShiftMask) != 0;
    switch (KeyCode) {
    case vbKeyLeft:
        // Without Shift, an arrow key on a selection drops it and lands on its edge instead of
        // stepping one character: with start 2 and length 3, Left gives 2 and Right gives 5.
        if (!extend && SelLength() > 0)
            MoveCaret(SelStart(), false);
        else
            MoveCaret(caret_ - 1, extend);
        break;
    case vbKeyRight:
        if (!extend && SelLength() > 0)
            MoveCaret(SelStart() + SelLength(), false);
        else
            MoveCaret(caret_ + 1, extend);
        break;
    case vbKeyHome: MoveCaret(0, extend); break;
    case vbKeyEnd: MoveCaret(Length(), extend); break;
    case vbKeyDelete:
        // With nothing selected, the character after the caret is selected first, so one
        // ReplaceSelection call serves both cases. At the end of the text nothing changes and
        // OnChange stays silent.
        if (SelLength() == 0) {
            if (caret_ >= Length()) break;
            anchor_ = caret_ + 1;
        }
        ReplaceSelection("");
        break;
    default: break;
    }
}

void TextBox::KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {
    if (auto handler = OnKeyUp) handler(KeyCode, Shift);
}

void TextBox::KeyPress(std::int16_t& KeyAscii) {
    if (auto handler = OnKeyPress) handler(KeyAscii);
    if (KeyAscii == 0) return; // cancelled by the handler
    // The key is a Windows-1252 byte, not a code point: 0x80 must go through Cp1252ToCodePoint to
    // become the euro sign, U+20AC.
    const auto byte = static_cast<unsigned char>(KeyAscii & 0xFF);
    if (byte == 8) { // Backspace
        if (SelLength() == 0) {
            if (caret_ == 0) return;
            anchor_ = caret_ - 1;
        }
        ReplaceSelection("");
        return;
    }
    if (byte < 32 || byte == 127) return; // Enter, Tab, Escape and control keys insert nothing
    std::string utf8;
    AppendUtf8(utf8, Cp1252ToCodePoint(byte));
    ReplaceSelection(utf8);
}

// Repaints because Paint draws the caret and the highlight only while HasFocus is true.
void TextBox::GotFocus() {
    Paint();
    if (auto handler = OnGotFocus) handler();
}

void TextBox::LostFocus() {
    Paint();
    if (auto handler = OnLostFocus) handler();
}

std::shared_ptr<platform::Font> TextBox::MakeFont() const {
    auto font = std::make_shared<platform::Font>();
    try {
        font->Name(fontName_);
        font->Size(fontSize_);
    } catch (const AutomationError&) {
        // An unusable size keeps the default font: the box must still paint.
    }
    font->Bold(VBool(bold_));
    font->Italic(VBool(italic_));
    font->Underline(VBool(underline_));
    font->Strikethrough(VBool(strikethru_));
    return font;
}

// Finds the gap between characters nearest to a window x, measured in the font Paint uses so that
// clicks match the picture. A first character 6 wide splits at 3: text x 2 gives index 0, text x 3
// gives 1. Past the last character the result is the length.
std::int32_t TextBox::CaretFromX(float x) {
    Surface& s = window().surface();
    s.Font(MakeFont());
    // Undoes the offset Paint draws with: at scroll 30, window x 12 is text x 40.
    const float textX = x - static_cast<float>(kTextInset - scrollX_);
    std::size_t pos = 0;
    std::int32_t index = 0;
    float prev = 0;
    while (pos < text_.size()) {
        DecodeUtf8(text_, pos);
        const float w = s.TextWidth(std::string_view(text_).substr(0, pos));
        if (textX < (prev + w) / 2) return index;
        prev = w;
        ++index;
    }
    return index;
}

void TextBox::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    (void)Y;
    if (Button != vbLeftButton) return;
    MoveCaret(CaretFromX(X), (Shift & vbShiftMask) != 0);
}

void TextBox::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    (void)Shift, (void)Y;
    if (Button & vbLeftButton) MoveCaret(CaretFromX(X), true);
}

void TextBox::Paint() {
    Window& w = window();
    if (w.Width() <= 0 || w.Height() <= 0) return;
    Surface& s = w.surface();
    const bool enabled = w.IsEnabledInTree();
    s.BackColor(enabled ? backColor_ : vbButtonFace);
    s.Font(MakeFont());
    const float width = static_cast<float>(w.Width());
    const float height = static_cast<float>(w.Height());
    s.Box(0, 0, width - 1, height - 1, kBorderColor);

    const std::size_t selFrom = ByteOffset(text_, SelStart());
    const std::size_t selTo = ByteOffset(text_, SelStart() + SelLength());
    const std::size_t caretAt = ByteOffset(text_, caret_);
    const std::string_view all(text_);
    const float caretX = s.TextWidth(all.substr(0, caretAt));
    // Keep the caret inside the field.
    const float room = width - 2.0F * kTextInset - 1.0F;
    // At width 100, room is 95; a caret at 120 sets the scroll to 25 and is drawn at 2 - 25 + 120
    // = 97, inside the frame. The second test scrolls back when the caret lies left of the view.
    // Both must come before x0 is computed.
    if (caretX - static_cast<float>(scrollX_) > room) scrollX_ = static_cast<std::int32_t>(caretX - room);
    if (caretX < static_cast<float>(scrollX_)) scrollX_ = static_cast<std::int32_t>(caretX);

    const float lineH = s.TextHeight("Ag");
    const float x0 = static_cast<float>(kTextInset - scrollX_);
    const float y0 = std::max(1.0F, (height - lineH) / 2.0F);
    const bool focused = HasFocus();
    s.ForeColor(enabled ? foreColor_ : vbGrayText);
    s.CurrentX(x0);
    s.CurrentY(y0);
    s.Print(all, false);
    // The whole line is already printed, so the selected part is covered with the highlight and
    // printed again in its own colour at the same offset.
    if (focused && selTo > selFrom) {
        const float a = x0 + s.TextWidth(all.substr(0, selFrom));
        const float b = x0 + s.TextWidth(all.substr(0, selTo));
        s.FilledBox(a, y0, b - 1, y0 + lineH - 1, vbHighlight);
        s.ForeColor(vbHighlightText);
        s.CurrentX(a);
        s.CurrentY(y0);
        s.Print(all.substr(selFrom, selTo - selFrom), false);
    }
    if (focused && selTo == selFrom) s.Line(x0 + caretX, y0, x0 + caretX, y0 + lineH, foreColor_);
    // The border again: text that runs past the field must not cover it.
    s.Box(0, 0, width - 1, height - 1, kBorderColor);
}

} // namespace dadaridoza::platform
