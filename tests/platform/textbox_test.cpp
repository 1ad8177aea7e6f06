// The text box: editing keys, typing over a selection, KeyPress before insertion, focus
// notices, and its paint.
#include <gtest/gtest.h>

#include "dadaridoza/platform/container.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/keys.h"
#include "dadaridoza/platform/surface.h"
#include "dadaridoza/platform/textbox.h"

using namespace dadaridoza::platform;

namespace {

// Feeds keys, typed text and clicks to a text box through its host and reads back text, caret,
// selection, callbacks and pixels. Each test gets a new host, form and box, and the constructor
// gives the box the focus because Key and Type name no target. The members must stay in the order
// host, form, box: each reference is bound from the object declared before it.
class TextBoxTest : public ::testing::Test {
protected:
    TextBoxTest() : form(host.AddForm("F", 200, 60)), box(form.AddControl<TextBox>("Text1", 150, 150, 1500, 330)) {
        box.FontName("DejaVu Sans");
        box.FontSize(9);
        box.SetFocus();
    }
    Container host;
    Form& form;
    TextBox& box;
};

TEST_F(TextBoxTest, TypingReplacesTheSelectionAndEditingKeysMoveByCharacters) {
    box.Text("grüne Bäume");
    box.SelStart(6);
    box.SelLength(5); // "Bäume": characters, not bytes
    EXPECT_EQ(box.SelText(), "Bäume");
    // The six new characters replace the five selected ones, so the caret ends at 6 + 6 = 12,
    // behind them.
    host.Type("Wälder");
    EXPECT_EQ(box.Text(), "grüne Wälder");
    EXPECT_EQ(box.SelStart(), 12);

    struct Step {
        std::int16_t key;
        std::int16_t shift;
        const char* text;
        std::int32_t selStart;
        std::int32_t selLength;
    };
    // Each row starts from the state the row above left, so rows cannot be reordered or dropped
    // alone. Shift+End from caret 1 in a text of ten characters selects 10 - 1 = 9.
    const Step steps[] = {
        {vbKeyHome, 0, "grüne Wälder", 0, 0},
        {vbKeyRight, vbShiftMask, "grüne Wälder", 0, 1},
        {vbKeyRight, vbShiftMask, "grüne Wälder", 0, 2},
        {vbKeyRight, 0, "grüne Wälder", 2, 0},    // collapses to the end of the selection
        {vbKeyDelete, 0, "grne Wälder", 2, 0},
        {vbKeyBack, 0, "gne Wälder", 1, 0},
        {vbKeyEnd, vbShiftMask, "gne Wälder", 1, 9},
        {vbKeyLeft, 0, "gne Wälder", 1, 0},       // collapses to the start
        {vbKeyLeft, 0, "gne Wälder", 0, 0},
        {vbKeyBack, 0, "gne Wälder", 0, 0},       // nothing before the caret
        {vbKeyEnd, 0, "gne Wälder", 10, 0},
        {vbKeyDelete, 0, "gne Wälder", 10, 0},    // nothing after it
        {vbKeyReturn, 0, "gne Wälder", 10, 0},    // Enter, Tab and Escape insert nothing
        {vbKeyTab, 0, "gne Wälder", 10, 0},
    };
    for (const Step& s : steps) {
        host.Key(s.key, s.shift);
        EXPECT_EQ(box.Text(), s.text) << s.key;
        EXPECT_EQ(box.SelStart(), s.selStart) << s.key;
        EXPECT_EQ(box.SelLength(), s.selLength) << s.key;
    }
}

TEST_F(TextBoxTest, KeyPressRunsFirstAndZeroCancelsTheCharacter) {
    std::vector<std::string> log;
    box.OnKeyDown = [&](std::int16_t& k, std::int16_t&) { log.push_back("down " + std::to_string(k)); };
    box.OnKeyPress = [&](std::int16_t& a) {
        log.push_back("press " + std::to_string(a) + " text=" + box.Text());
        if (a == 'x') a = 0;
        if (a == 'a') a = 'A'; // a changed character is the one inserted
    };
    box.OnKeyUp = [&](std::int16_t& k, std::int16_t&) { log.push_back("up " + std::to_string(k)); };
    int changes = 0;
    box.OnChange = [&] { ++changes; };
    // Key makes the whole sequence of down, press and up: key code 65, then character 97, as no
    // Shift is held. Type makes only the press.
    host.Key(vbKeyA);
    host.Type("x");
    EXPECT_EQ(box.Text(), "A");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"down 65", "press 97 text=", "up 65", "press 120 text=A"}));
}

TEST_F(TextBoxTest, TextSetsCaretToStartAndChangeOnlyWhenItDiffers) {
    int changes = 0;
    box.OnChange = [&] { ++changes; };
    box.Text("abc");
    box.Text("abc");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.SelStart(), 0);
    box.SelStart(99);
    EXPECT_EQ(box.SelStart(), 3);
    box.SelLength(-2);
    EXPECT_EQ(box.SelLength(), 0);
    box.SelStart(1);
    // Start plus length, 1 + 2147483647, would not fit 32 bits; the length is cut to what is left,
    // 3 - 1 = 2.
    box.SelLength(2147483647); // to the end
    EXPECT_EQ(box.SelLength(), 2);
    EXPECT_EQ(box.SelText(), "bc");
}

TEST_F(TextBoxTest, LosesFocusToAnotherControlOrWhenHidden) {
    auto& other = form.AddControl<TextBox>("Text2", 150, 600, 1500, 330);
    int lost = 0;
    box.OnLostFocus = [&] { ++lost; };
    host.Click(other, vbLeftButton, 5, 5);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(other.HasFocus());
    // The box must hold the focus again, or hiding it would have no focus to lose and the count
    // would stay at 1.
    box.SetFocus();
    box.Visible(false);
    EXPECT_EQ(lost, 2);
    EXPECT_THROW(box.SetFocus(), AutomationError); // a hidden box cannot take the focus
}

TEST_F(TextBoxTest, PaintsFieldTextAndSelection) {
    box.Text("WWW");
    Surface& s = box.window().surface();
    // 1500 by 330 twips at 15 to the pixel make 100 by 22 pixels, so this point is halfway across,
    // at mid-height.
    EXPECT_EQ(FromPixel(s.PixelAt(50, 10)), 0xFFFFFFu); // the field right of the text
    EXPECT_EQ(FromPixel(s.PixelAt(0, 0)), 0xB99D7Fu);   // the frame
    bool ink = false;
    for (int x = 2; x < 30; ++x)
        for (int y = 2; y < 20; ++y) ink = ink || FromPixel(s.PixelAt(x, y)) != 0xFFFFFFu;
    EXPECT_TRUE(ink);
    box.SelStart(0);
    box.SelLength(3);
    // The scan covers 28 by 18 = 504 pixels; asking for more than 100 leaves room for the glyphs
    // and for gaps around the highlight.
    int highlighted = 0;
    for (int x = 2; x < 30; ++x)
        for (int y = 2; y < 20; ++y) highlighted += FromPixel(s.PixelAt(x, y)) == TranslateColor(vbHighlight);
    EXPECT_GT(highlighted, 100);
    EXPECT_EQ(FromPixel(s.PixelAt(50, 10)), 0xFFFFFFu);
}

} // namespace
