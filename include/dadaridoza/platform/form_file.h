#pragma once
// FormFile: a form's property bags kept as typed text, one "key = Type value" line per entry.
//
//   # comment
//   form Form1
//     Caption = String "Demo"
//     control List1 VandrelDADariDoza.daDariDoza
//       BackColor = Long 16777215
//       Enabled = Boolean -1
//       IndentTop = Single 3
//       DefaultItemFont = Font "Tahoma" 8.25 400 0 0 0 0
//       BackgroundPicture = Picture none
//     end
//   end
//
// Types: Empty, Null, Boolean, Integer, Long, Byte, Single, Double, Date (the serial number),
// String (quoted; \" \\ \n \t \r escapes; UTF-8), Font (none, or name, size in points, weight,
// italic, underline, strikethrough, charset), Picture (none, or the picture's BMP bytes in base64).
// Numbers are written with a "." whatever the locale. Indentation is free. A name (form,
// control, ProgID or key) of other characters than ASCII letters, digits, "_" and "." is
// written quoted like a String ("Größe" = Long 1, control "My List" X.Y). A UTF-8 byte-order
// mark at the start is passed over.
//
// A bad line or value fails with AutomationError 380 naming the file and line; nothing of the
// file is taken then. Save writes a temporary file next to the target and renames it, so a
// failed save leaves the file that was there.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dadaridoza/platform/property_bag.h"

namespace dadaridoza::platform {

// Where a parsed block and its keys stood, so that a loader can name the line of a value
// it refuses. Empty for blocks that were not parsed.
struct FormFileLines {
    std::string source;    // the file's name in messages
    std::size_t block = 0; // the "form" or "control" line
    std::vector<std::pair<std::string, std::size_t>> keys;
    std::size_t Of(const std::string& key) const; // the block's line for a key not listed
    // "f.frm, line 7: " (or "" when nothing was parsed).
    std::string Where(const std::string& key = {}) const;
};

struct FormFileControl {
    std::string name;
    std::string progId;
    PropertyBag bag;
    FormFileLines lines = {};
};

struct FormFileForm {
    std::string name;
    PropertyBag properties; // the form's own (Caption, Width, Height, ...)
    std::vector<FormFileControl> controls;
    FormFileLines lines = {};
    FormFileControl* FindControl(const std::string& name);
};

class FormFile {
public:
    std::vector<FormFileForm> forms;

    FormFileForm* FindForm(const std::string& name);
    FormFileForm& AddForm(const std::string& name);

    // sourceName names the text in error messages (a path or "<text>").
    static FormFile Parse(std::string_view text, const std::string& sourceName = "<text>");
    std::string Serialize() const;

    // Load fails with 53 for a missing file; Save with 75 when it cannot write.
    static FormFile Load(const std::string& path);
    void Save(const std::string& path) const;
};

// One value as the form file writes it ("Long 5", "String \"a\"") and reads it back.
std::string FormatFormValue(const PropertyBag::Value& value);
PropertyBag::Value ParseFormValue(std::string_view text); // throws AutomationError 380

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
