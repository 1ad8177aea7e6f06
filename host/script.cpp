// The script player of the headless demo.
#include "script.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "dadaridoza/platform/data_object.h"
#include "dadaridoza/platform/drag_drop.h"
#include "dadaridoza/platform/keys.h"

namespace dadaridoza::demo {

using namespace platform;

namespace {

// What is wrong with a line, without its place. PlayScript catches it and adds the source name and
// line number, so the helpers need not know them.
struct Failure {
    std::string message;
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The line after its first n words and the space behind them.
std::string RestAfterWords(const std::string& line, std::size_t n) {
    // Each round steps over blanks to a word and then to the blank behind it. Just one blank is
    // dropped after the last word; further ones belong to the text, so "droptext 5 6  hi" yields "
    // hi". Nothing behind the nth word gives an empty string.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    std::string rest = line.substr(pos + 1);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.pop_back();
    return rest;
}

long Number(const std::string& word) {
    long value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops quietly at the first character that does not fit, so the end is compared
    // too: "-5" passes, "12px" and "+5" fail. A value too large for long is reported through ec.
    if (word.empty() || ec != std::errc() || ptr != word.data() + word.size())
        throw Failure{"\"" + word + "\" is not a whole number"};
    return value;
}

// A wheel movement in notches; fractions are the small steps of a touchpad.
double Notches(const std::string& word) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan", hence the finite check. A notch is 120 units, so 273
    // notches (32760) pass and 274 (32880) do not.
    if (word.empty() || ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value) ||
        std::abs(value) * WHEEL_DELTA > 32767) // what the message carries
        throw Failure{"\"" + word + "\" is not a number of notches"};
    return value;
}

// Reads every word from index `from` to the end, so an extra word on a line fails as an unknown
// modifier. Order and repeats do not matter.
std::int16_t Modifiers(const std::vector<std::string>& words, std::size_t from) {
    std::int16_t shift = 0;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (words[i] == "shift") shift |= vbShiftMask;
        else if (words[i] == "ctrl") shift |= vbCtrlMask;
        else if (words[i] == "alt") shift |= vbAltMask;
        else throw Failure{"unknown modifier \"" + words[i] + "\""};
    }
    return shift;
}

void RunLine(DemoApp& app, const std::string& line, const std::function<void(const std::string&)>& screenshot) {
    const std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') return;
    Container& host = app.host();
    Window& form = app.form().window();
    const std::string& cmd = w[0];
    // The count includes the command word: "move X Y" needs 3.
    auto need = [&](std::size_t n) {
        if (w.size() < n) throw Failure{"\"" + cmd + "\" needs more arguments"};
    };
    if (cmd == "move") {
        need(3);
        host.MouseMove(form, static_cast<std::int32_t>(Number(w[1])), static_cast<std::int32_t>(Number(w[2])),
                       Modifiers(w, 3));
    } else if (cmd == "down" || cmd == "up" || cmd == "click" || cmd == "dblclick") {
        // An optional button name shifts everything after it by one. For "click right 10 20 ctrl"
        // i becomes 2, four words are required and modifiers start at index 4.
        std::size_t i = 1;
        std::int16_t button = vbLeftButton;
        if (w.size() > 1 && (w[1] == "left" || w[1] == "right" || w[1] == "middle")) {
            button = w[1] == "left" ? vbLeftButton : w[1] == "right" ? vbRightButton : vbMiddleButton;
            ++i;
        }
        need(i + 2);
        // Numbers and modifiers are all parsed before any input is sent, so a bad line does not
        // move the pointer.
        const auto x = static_cast<std::int32_t>(Number(w[i]));
        const auto y = static_cast<std::int32_t>(Number(w[i + 1]));
        const std::int16_t shift = Modifiers(w, i + 2);
        // A real pointer reaches a point before it presses there; the parts under it see it
        // arrive (and a part that holds the capture for its hover look lets it go).
        const WindowPoint at = form.ClientToScreen({x, y});
        if (!(GetCursorPos() == at)) host.MouseMove(form, x, y, shift);
        if (cmd == "down") host.MouseDown(form, button, x, y, shift);
        if (cmd == "up") host.MouseUp(form, button, x, y, shift);
        if (cmd == "click") host.Click(form, button, x, y, shift);
        if (cmd == "dblclick") host.DoubleClick(form, button, x, y, shift);
    } else if (cmd == "wheel") {
        need(4);
        // Rounded to whole wheel units: 0.25 notches become 30.
        host.Wheel(form, static_cast<std::int32_t>(std::lround(Notches(w[1]) * WHEEL_DELTA)),
                   static_cast<std::int32_t>(Number(w[2])), static_cast<std::int32_t>(Number(w[3])), Modifiers(w, 4));
    } else if (cmd == "key") {
        need(2);
        const KeyCode code = KeyCodeFromName(w[1].c_str());
        if (code == 0) throw Failure{"unknown key \"" + w[1] + "\""};
        host.Key(code, Modifiers(w, 2));
    } else if (cmd == "keydown" || cmd == "keyup") {
        // A key held across other input (Shift or Ctrl during a click).
        need(2);
        const KeyCode code = KeyCodeFromName(w[1].c_str());
        if (code == 0) throw Failure{"unknown key \"" + w[1] + "\""};
        if (cmd == "keydown")
            host.KeyDown(code, Modifiers(w, 2));
        else
            host.KeyUp(code, Modifiers(w, 2));
    } else if (cmd == "type") {
        // Only blanks can stand before the command, so the first "type" found is the command
        // itself. One blank after it is skipped; the rest is typed as written, leading blanks
        // included.
        const std::size_t at = line.find("type") + 4;
        std::string text = at < line.size() ? line.substr(at + 1) : std::string();
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        host.Type(text);
    } else if (cmd == "drop" || cmd == "droptext") {
        // What the desktop hands over: file names, or the rest of the line as text.
        need(4);
        auto data = std::make_shared<OleDataObject>();
        if (cmd == "drop") {
            // Words were split at blanks, so each word is a file name of its own and a name cannot
            // contain a space.
            for (std::size_t i = 3; i < w.size(); ++i) data->Files().Add(w[i]);
        } else {
            data->SetData(Variant(RestAfterWords(line, 3)), Variant(vbCFText));
        }
        const WindowPoint p = form.ClientToScreen({static_cast<std::int32_t>(Number(w[1])),
                                                   static_cast<std::int32_t>(Number(w[2]))});
        PostExternalDrop(data, p);
        host.DoEvents();
    } else if (cmd == "wait") {
        need(2);
        const long ms = Number(w[1]);
        if (ms < 0) throw Failure{"wait needs a time of 0 or more"};
        host.Advance(ms);
    } else if (cmd == "sound") {
        app.PlaySound();
    } else if (cmd == "png") {
        need(2);
        screenshot(w[1]);
    } else {
        throw Failure{"unknown command \"" + cmd + "\""};
    }
}

} // namespace

void PlayScript(DemoApp& app, const std::string& text, const std::string& sourceName,
                const std::function<void(const std::string& path)>& screenshot) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::size_t next = 0;
    std::optional<ScriptError> failed;
    const auto runNext = [&]() -> bool {
        if (failed || next >= lines.size()) return false;
        const std::size_t lineNo = ++next;
        try {
            RunLine(app, lines[lineNo - 1], screenshot);
        } catch (const Failure& f) {
            // Kept rather than thrown, so the error does not unwind through a modal window's loop.
            // The nested call returns false, no further line runs, and the error is thrown at the
            // end of PlayScript.
            failed = ScriptError(sourceName + ", line " + std::to_string(lineNo) + ": " + f.message);
        } catch (const AutomationError& e) {
            failed = ScriptError(sourceName + ", line " + std::to_string(lineNo) + ": " + e.description);
        }
        return !failed;
    };
    // A modal window (the About box) waits for input: the lines after the one that opened it
    // are that input, until it closes.
    MessageLoop& loop = MessageLoop::Instance();
    loop.SetWaitForInput([&](std::int64_t) { return runNext(); });
    // The callback refers to local variables of this function, so it must be removed on every way
    // out, exceptions included.
    struct Restore {
        MessageLoop& loop;
        ~Restore() { loop.SetWaitForInput({}); }
    } restore{loop};
    // The work happens in the condition. Lines consumed by a modal window are not run again, as
    // both callers share `next`.
    while (runNext()) {
    }
    if (failed) throw *failed;
}

} // namespace dadaridoza::demo
