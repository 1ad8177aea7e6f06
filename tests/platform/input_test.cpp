// Packing of message parameters and the key names of scripts.
#include <gtest/gtest.h>

#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/keys.h"

using namespace dadaridoza::platform;

namespace {

// Checks that two signed words survive being packed into one parameter, that mouse buttons and
// shift keys turn into message flags and back, and that key names become key codes.
TEST(Input, WordsOfAParameterAreSigned) {
    const std::int32_t packed = MakeLong(-3, -240);
    EXPECT_EQ(LowWord(packed), -3);
    EXPECT_EQ(HighWord(packed), -240);
    // 40000 has bit 15 set, so as a signed word it reads as -25536.
    EXPECT_EQ(LowWord(40000), 40000 - 65536);
    EXPECT_EQ(ButtonsFromMouseKeyFlags(MouseKeyFlags(vbLeftButton | vbMiddleButton, vbShiftMask | vbCtrlMask)),
              vbLeftButton | vbMiddleButton);
    EXPECT_EQ(MouseKeyFlags(vbRightButton, vbAltMask | vbShiftMask), MK_RBUTTON | MK_SHIFT); // Alt has no flag
}

TEST(Input, KeyNames) {
    struct Case {
        const char* name;
        KeyCode code;
    };
    // F16 is the last function key with a name; F17, "Fx", unknown words and empty text all give
    // 0. "7" gives 55, its character code.
    for (const Case c : {Case{"Return", vbKeyReturn}, Case{"Down", vbKeyDown}, Case{"a", vbKeyA}, Case{"Z", vbKeyZ},
                         Case{"7", 55}, Case{"F1", vbKeyF1}, Case{"F16", vbKeyF16}, Case{"F17", 0},
                         Case{"Sideways", 0}, Case{"", 0}, Case{"Fx", 0}})
        EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
}

} // namespace
