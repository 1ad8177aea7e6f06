#pragma once
// TextBox: the platform's single-line text box (the list's in-place editor is one). It keeps
// its text, selection and font attributes, edits on keys and characters, and paints itself
// on its own surface (white field, text in ForeColor, the selection highlighted, the caret).
//
// Keys: Left/Right (Shift extends the selection), Home/End, Backspace, Delete; a character
// replaces the selection. The KeyPress handler runs before a character is inserted: setting
// KeyAscii to 0 cancels it. Enter, Tab and Escape insert nothing. Positions are characters
// (not bytes) of the UTF-8 text. Left/Top/Width/Height are pixels of the parent's surface.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dadaridoza/platform/user_control.h"

namespace dadaridoza::platform {

class TextBox : public UserControl {
public:
    TextBox();
    ~TextBox() override;

    const std::string& Text() const { return text_; }
    void Text(std::string text); // caret to the start, no selection; Change when it differs
    std::int32_t SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    void SelStart(std::int32_t start); // clamped to the text; clears the selection length
    std::int32_t SelLength() const { return caret_ < anchor_ ? anchor_ - caret_ : caret_ - anchor_; }
    void SelLength(std::int32_t length); // clamped to the text
    std::string SelText() const;
    void SelText(const std::string& text); // replaces the selection

    const std::string& FontName() const { return fontName_; }
    void FontName(std::string name) { fontName_ = std::move(name); Paint(); }
    float FontSize() const { return fontSize_; }
    void FontSize(float points) { fontSize_ = points; Paint(); }
    bool FontBold() const { return bold_; }
    void FontBold(bool on) { bold_ = on; Paint(); }
    bool FontItalic() const { return italic_; }
    void FontItalic(bool on) { italic_ = on; Paint(); }
    bool FontUnderline() const { return underline_; }
    void FontUnderline(bool on) { underline_ = on; Paint(); }
    bool FontStrikethru() const { return strikethru_; }
    void FontStrikethru(bool on) { strikethru_ = on; Paint(); }
    std::uint32_t ForeColor() const { return foreColor_; }
    void ForeColor(std::uint32_t color) { foreColor_ = color; Paint(); }
    std::uint32_t BackColor() const { return backColor_; }
    void BackColor(std::uint32_t color) { backColor_ = color; Paint(); }

    // Pixels of the parent's surface.
    std::int32_t Left() const { return window().Left(); }
    void Left(std::int32_t px);
    std::int32_t Top() const { return window().Top(); }
    void Top(std::int32_t px);
    std::int32_t Width() const { return window().Width(); }
    void Width(std::int32_t px);
    std::int32_t Height() const { return window().Height(); }
    void Height(std::int32_t px);
    void Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

    bool Visible() const { return window().Visible(); }
    // Hiding the focused box gives the focus to the nearest window up the tree that takes it.
    void Visible(bool on);
    bool Enabled() const { return window().Enabled(); }
    void Enabled(bool on) { window().Enabled(on); Paint(); }
    bool TabStop() const { return window().CanFocus(); }
    void TabStop(bool on) { window().CanFocus(on); }
    // Fails with 5 when the box cannot take the focus (hidden or disabled), as the original.
    void SetFocus();
    bool HasFocus() const;

    // Event handlers of the host (the control that holds the box).
    std::function<void(std::int16_t& KeyCode, std::int16_t& Shift)> OnKeyDown;
    std::function<void(std::int16_t& KeyAscii)> OnKeyPress;
    std::function<void(std::int16_t& KeyCode, std::int16_t& Shift)> OnKeyUp;
    std::function<void()> OnChange;
    std::function<void()> OnGotFocus;
    std::function<void()> OnLostFocus;

    // Paints the box on its surface (also done after every change).
    void Paint();

    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void KeyPress(std::int16_t& KeyAscii) override;
    void GotFocus() override;
    void LostFocus() override;
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void Resize() override { Paint(); }

private:
    std::int32_t Length() const;
    void ReplaceSelection(const std::string& utf8);
    void Changed();
    std::int32_t CaretFromX(float x);
    void MoveCaret(std::int32_t to, bool extend);
    std::shared_ptr<platform::Font> MakeFont() const;

    std::string text_;
    std::int32_t caret_ = 0;  // the moving end of the selection
    std::int32_t anchor_ = 0; // the fixed end
    std::string fontName_ = "MS Sans Serif";
    float fontSize_ = 8.25F;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool strikethru_ = false;
    std::uint32_t foreColor_ = 0x80000008; // window text
    std::uint32_t backColor_ = 0x80000005; // window
    std::int32_t scrollX_ = 0;             // pixels the text is shifted left to show the caret
};

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
