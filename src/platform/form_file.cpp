// FormFile: the typed text of a form's property bags, read strictly (a bad line fails with
// its number and nothing is taken) and saved through a temporary file.
#include "dadaridoza/platform/form_file.h"
#include "dadaridoza/platform/ascii_text.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/files.h"
#include "dadaridoza/platform/font.h"
#include "dadaridoza/platform/picture.h"

namespace dadaridoza::platform {

namespace {

// Turns form text into forms, controls and typed values, and back. Parse walks the lines, with
// pointers to the open form and control deciding which bag a value joins; ParseValue reads a type
// word and then whatever that type needs. The helpers consume a view from the front, each leaving
// the rest for the next. Faults in the text travel as ParseFailure to the public functions, which
// rethrow them as AutomationError. Serialize and FormatFormValue are the reverse path, so a change
// to the syntax has to be made on both sides.
constexpr std::int32_t kBadValue = err::InvalidPropertyValue;

// Carries a message without a position, because the helpers that throw it don't know their line.
// Parse adds source and line when it catches this, ParseFormValue passes the text on bare. It
// doesn't derive from std::exception, so a handler for that type won't see it.
struct ParseFailure {
    std::string message;
};

// Being noreturn, it can end a function that must yield a value, as ParseValue does.
[[noreturn]] void Fail(std::string message) { throw ParseFailure{std::move(message)}; }

// Blanks around a field; a line's end may also carry the carriage return of a CRLF file.
std::string_view TrimField(std::string_view s) {
    return Trim(s, kBlanks, " \t\r");
}

// Splits off the first blank-separated word.
std::string_view NextWord(std::string_view& s) {
    s = TrimField(s);
    std::size_t end = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
    std::string_view word = s.substr(0, end);
    // The remainder is trimmed as well, so callers can use empty() to ask whether anything
    // follows. From "ok  8 " the word is "ok" and "8" remains; blank input gives an empty word.
    s = TrimField(s.substr(end));
    return word;
}

template <class T>
T ParseNumber(std::string_view text, const char* what) {
    T value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The number must fill the whole text: "12x" stops at the x, so ptr differs from last. A value
    // too large for T sets ec, as "300" does for a Byte. Leading blanks and a plus sign are
    // refused too.
    if (text.empty() || ec != std::errc() || ptr != last)
        Fail(std::string("not ") + what + ": \"" + std::string(text) + "\"");
    return value;
}

// Line breaks have to be escaped because Parse cuts the text at each newline before it looks at
// quotes. Unquote knows exactly these five escapes and refuses others, so a new one must be added
// in both.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// Reads a quoted text at the start of s and removes it from s.
std::string Unquote(std::string_view& s) {
    s = TrimField(s);
    if (s.empty() || s.front() != '"') Fail("a quoted text is expected");
    std::string out;
    std::size_t i = 1;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') break;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the escaped character, so that an escaped quote doesn't end the text. A
        // backslash as the last character has nothing to escape and fails here.
        if (++i >= s.size()) Fail("unterminated text");
        switch (s[i]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: Fail(std::string("unknown escape \\") + s[i]);
        }
    }
    // A closing quote leaves i on it; i reaches the size only when none was found.
    if (i >= s.size()) Fail("unterminated text");
    s = TrimField(s.substr(i + 1));
    return out;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Three bytes form a 24-bit number that is cut into four digits of 6 bits. Bytes missing at
    // the end count as zero and their digits become '='. The single byte 0x4D gives 0x4D0000,
    // digits 19 and 16, hence "TQ==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
    }
    return out;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    // Holds the digits read so far and is never cleared: old bits are shifted out at the top, and
    // the mask below picks the byte wanted.
    std::uint32_t acc = 0;
    int bits = 0;
    std::size_t pad = 0;
    for (char c : text) {
        if (c == '=') {
            ++pad;
            continue;
        }
        // Once padding has begun, only more padding may follow.
        if (pad) Fail("bad base64 data");
        // The length 64 keeps the array's closing NUL out of the search, so a NUL in the text is
        // refused rather than found as digit 64.
        const char* p = std::char_traits<char>::find(kBase64, 64, c);
        if (!p) Fail("bad base64 data");
        acc = (acc << 6) | static_cast<std::uint32_t>(p - kBase64);
        bits += 6;
        // For "TQ==" the digits 19 and 16 make acc 1232 with 12 bits; shifting by the 4 left over
        // gives 77, which is 0x4D. Those 4 bits are dropped at the end.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // The length includes the padding, so data without its '=' signs fails. Empty text passes and
    // gives no bytes.
    if (pad > 2 || (text.size() % 4) != 0) Fail("bad base64 data");
    return out;
}

template <class T>
std::string FormatNumber(T value) {
    char buf[64];
    // Without a format or precision, to_chars writes the shortest text that from_chars reads back
    // as the same value, whatever the locale. That is what lets Single, Double, Date and font
    // sizes survive a save and load.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, ptr);
}

// Pictures of one file by their text: a file that repeats a picture decodes it once.
using PictureCache = std::unordered_map<std::string_view, PicturePtr>;

// Type words are compared exactly, case included. Each branch calls expectEnd once its fields are
// read, so trailing text is an error and not ignored. Without a cache, as from ParseFormValue, a
// picture is decoded each time.
PropertyBag::Value ParseValue(std::string_view text, PictureCache* pictures = nullptr) {
    std::string_view rest = text;
    const std::string type(NextWord(rest));
    auto expectEnd = [&] {
        if (!rest.empty()) Fail("unexpected \"" + std::string(rest) + "\" after the value");
    };
    if (type == "Empty") {
        expectEnd();
        return Variant();
    }
    if (type == "Null") {
        expectEnd();
        return Variant(Null);
    }
    if (type == "String") {
        std::string s = Unquote(rest);
        expectEnd();
        return Variant(std::move(s));
    }
    if (type == "Font") {
        // The bare word means no font at all; a font that is really called none is written in
        // quotes and goes on to Unquote.
        if (rest == "none") return FontPtr();
        std::string name = Unquote(rest);
        const float size = ParseNumber<float>(NextWord(rest), "a font size");
        const int weight = ParseNumber<int>(NextWord(rest), "a font weight");
        const int italic = ParseNumber<int>(NextWord(rest), "a flag");
        const int underline = ParseNumber<int>(NextWord(rest), "a flag");
        const int strike = ParseNumber<int>(NextWord(rest), "a flag");
        const int charset = ParseNumber<int>(NextWord(rest), "a charset");
        expectEnd();
        // Checked while still an int: narrowed first, 65936 would turn into 400 and pass.
        if (weight < 1 || weight > 1000) Fail("font weight out of range");
        auto font = std::make_shared<Font>();
        // A setter's refusal becomes a ParseFailure, so that Parse can add the line to it.
        try {
            font->Name(std::move(name));
            font->Size(size);
            font->Weight(static_cast<std::int16_t>(weight));
            font->Italic(VBool(italic != 0));
            font->Underline(VBool(underline != 0));
            font->Strikethrough(VBool(strike != 0));
            font->Charset(static_cast<std::int16_t>(charset));
        } catch (const AutomationError& e) {
            Fail("bad font: " + e.description);
        }
        return font;
    }
    if (type == "Picture") {
        const std::string_view data = NextWord(rest);
        expectEnd();
        // Must come before decoding, since "none" is itself four valid base64 digits.
        if (data == "none") return PicturePtr();
        if (pictures) {
            if (const auto found = pictures->find(data); found != pictures->end())
                return found->second;
        }
        const std::vector<std::uint8_t> bytes = Base64Decode(data);
        try {
            PicturePtr picture = LoadPictureFromBytes(bytes);
            // The key is a view into the parsed text, so the map must not outlive that text. Only
            // a picture that loaded is kept.
            if (pictures) pictures->emplace(data, picture);
            return picture;
        } catch (const AutomationError& e) {
            // A picture past the load's budget is no bad value: the file fails as a whole.
            if (e.number == err::OutOfMemory) throw;
            Fail("bad picture: " + e.description);
        }
    }
    // The types left all take one number. The end is checked before the type, so an unknown type
    // followed by two words is reported for the second word.
    const std::string_view number = NextWord(rest);
    expectEnd();
    if (type == "Boolean") {
        // Stored as the raw 16-bit number, the form FormatFormValue writes, not as a word such as
        // True.
        const auto v = ParseNumber<std::int16_t>(number, "a Boolean");
        return Variant(VBool::FromRaw(v));
    }
    if (type == "Integer") return Variant(ParseNumber<std::int16_t>(number, "an Integer"));
    if (type == "Long") return Variant(ParseNumber<std::int32_t>(number, "a Long"));
    if (type == "Byte") return Variant(ParseNumber<std::uint8_t>(number, "a Byte"));
    if (type == "Single") return Variant(ParseNumber<float>(number, "a Single"));
    if (type == "Double") return Variant(ParseNumber<double>(number, "a Double"));
    if (type == "Date") return Variant(Date{ParseNumber<double>(number, "a Date")});
    Fail("unknown type \"" + type + "\"");
}

// Decides both what WriteName leaves unquoted and what the readers accept bare. Blanks, '=', '#',
// quotes and non-ASCII bytes are excluded since they would clash with the line syntax or the word
// splitting; the dot is allowed, as in a dotted ProgID. An empty name isn't plain and is written
// as "".
bool IsName(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!(ascii || c == '_' || c == '.')) return false;
    }
    return true;
}

// A name as the file writes it: plain when it reads back as one word, quoted otherwise.
std::string WriteName(const std::string& name) { return IsName(name) ? name : Quote(name); }

// Reads a plain or quoted name at the start of s and removes it from s.
std::string ReadName(std::string_view& s, const char* what) {
    s = TrimField(s);
    // A quoted name may hold any characters, even none; the IsName test applies to plain words
    // only.
    if (!s.empty() && s.front() == '"') return Unquote(s);
    const std::string_view word = NextWord(s);
    if (!IsName(word)) Fail(std::string("bad ") + what + " \"" + std::string(word) + "\"");
    return std::string(word);
}

} // namespace

// Writes what ParseValue reads, with the fields of a font in the same order. A null font or
// picture becomes "none".
std::string FormatFormValue(const PropertyBag::Value& value) {
    if (const auto* font = std::get_if<FontPtr>(&value)) {
        if (!*font) return "Font none";
        const Font& f = **font;
        return "Font " + Quote(f.Name()) + " " + FormatNumber(f.Size()) + " " +
               std::to_string(f.Weight()) + " " + (f.Italic() ? "1" : "0") + " " +
               (f.Underline() ? "1" : "0") + " " + (f.Strikethrough() ? "1" : "0") + " " +
               std::to_string(f.Charset());
    }
    if (const auto* pic = std::get_if<PicturePtr>(&value)) {
        if (!*pic) return "Picture none";
        return "Picture " + Base64Encode(SavePictureToBytes(**pic));
    }
    const Variant& v = std::get<Variant>(value);
    switch (v.Type()) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::Boolean: return "Boolean " + std::to_string(v.get_if<VBool>()->raw());
    case VarType::Integer: return "Integer " + std::to_string(*v.get_if<std::int16_t>());
    case VarType::Long: return "Long " + std::to_string(*v.get_if<std::int32_t>());
    case VarType::Byte: return "Byte " + std::to_string(*v.get_if<std::uint8_t>());
    case VarType::Single: return "Single " + FormatNumber(*v.get_if<float>());
    case VarType::Double: return "Double " + FormatNumber(*v.get_if<double>());
    case VarType::Date: return "Date " + FormatNumber(v.get_if<Date>()->serial);
    case VarType::String: return "String " + Quote(*v.get_if<std::string>());
    // Leaves the switch for the throw below, so one object value makes the whole Serialize fail.
    case VarType::Object: break;
    }
    throw AutomationError(kBadValue, "an object cannot be kept in a form file");
}

PropertyBag::Value ParseFormValue(std::string_view text) {
    try {
        return ParseValue(text);
    } catch (const ParseFailure& f) {
        throw AutomationError(kBadValue, f.message);
    }
}

// Falls back to the line that opened the block, so a key not in the file still leads to a useful
// place.
std::size_t FormFileLines::Of(const std::string& key) const {
    for (const auto& [name, line] : keys)
        if (EqualsIgnoreCase(name, key)) return line;
    return block;
}

std::string FormFileLines::Where(const std::string& key) const {
    if (source.empty()) return {};
    return source + ", line " + std::to_string(key.empty() ? block : Of(key)) + ": ";
}

FormFileControl* FormFileForm::FindControl(const std::string& name) {
    for (auto& c : controls)
        if (EqualsIgnoreCase(c.name, name)) return &c;
    return nullptr;
}

FormFileForm* FormFile::FindForm(const std::string& name) {
    for (auto& f : forms)
        if (EqualsIgnoreCase(f.name, name)) return &f;
    return nullptr;
}

// Doesn't look for an existing form of that name. With two alike, FindForm returns the first.
FormFileForm& FormFile::AddForm(const std::string& name) {
    forms.push_back(FormFileForm{name, {}, {}});
    return forms.back();
}

FormFile FormFile::Parse(std::string_view text, const std::string& sourceName) {
    FormFile file;
    // A control is open only while a form is. The pointers go into the containers of file, and
    // stay good because no form is added while one is open, and no control while one is open.
    FormFileForm* form = nullptr;
    FormFileControl* control = nullptr;
    // Declared outside the try because the handler puts it into the message.
    std::size_t lineNo = 0;
    std::size_t formLine = 0, controlLine = 0; // where the open blocks began
    std::size_t pos = 0;
    if (text.starts_with("\xEF\xBB\xBF")) pos = 3; // a byte-order mark
    // The file is one load: its pictures share one budget.
    const LoadBudgetScope load;
    PictureCache pictures;
    // One value into the open block, with its line.
    auto Store = [&](std::string key, std::string_view value) {
        // Callers have checked that a form is open. After a control's "end", values go to the form
        // again.
        PropertyBag& bag = control ? control->bag : form->properties;
        FormFileLines& lines = control ? control->lines : form->lines;
        if (bag.Contains(key)) Fail("\"" + key + "\" given twice");
        bag.Store(key, ParseValue(value, &pictures));
        // The key is moved only here, after its last other use, and the line is recorded only once
        // the value has been accepted.
        lines.keys.emplace_back(std::move(key), lineNo);
    };
    try {
        while (pos <= text.size()) {
            const std::size_t eol = text.find('\n', pos);
            const std::string_view raw =
                text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
            // One past the size marks the end, because a position equal to the size is still a
            // line: "a\n" gives "a" and then an empty one. Empty text gives a file without forms.
            pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
            ++lineNo;
            std::string_view line = TrimField(raw);
            // Skipped lines have been counted already, so later numbers match an editor's. A '#'
            // further along a line is ordinary text.
            if (line.empty() || line.front() == '#') continue;
            // Taken before the search for '=', since a quoted key may contain one: in "a=b" = Long
            // 5 the separator is the second.
            if (line.front() == '"') { // a quoted key
                if (!form) Fail("a value outside a form");
                std::string_view rest = line;
                std::string key = Unquote(rest);
                if (rest.empty() || rest.front() != '=') Fail("\"key = Type value\" expected");
                Store(std::move(key), rest.substr(1));
                continue;
            }
            const std::size_t eq = line.find('=');
            std::string_view head = line;
            const std::string_view word = NextWord(head);
            // A key may be spelled like a keyword ("end = Null"): with an "=" after a plain
            // name the line is a value, so whatever Serialize writes reads back.
            const bool keyword = word == "form" || word == "control" || word == "end";
            // For control "a=b" Some.Id the part before the first '=' is control "a, which is no
            // plain name, so the line stays a keyword line. For end = Null that part is end, and
            // the line is a value.
            const bool value = eq != std::string_view::npos &&
                               (!keyword || IsName(TrimField(line.substr(0, eq))));
            if (!value) {
                if (word == "form") {
                    if (form) Fail("\"form\" inside a form");
                    if (head.empty()) Fail("\"form\" needs one name");
                    std::string name = ReadName(head, "form name");
                    if (!head.empty()) Fail("\"form\" needs one name");
                    form = &file.AddForm(std::move(name));
                    form->lines.source = sourceName;
                    form->lines.block = formLine = lineNo;
                } else if (word == "control") {
                    // Also refuses a control inside a control: blocks nest two deep at most.
                    if (!form || control) Fail("\"control\" outside a form");
                    if (head.empty()) Fail("\"control\" needs a name and a ProgID");
                    std::string name = ReadName(head, "control name");
                    if (head.empty()) Fail("\"control\" needs a name and a ProgID");
                    std::string progId = ReadName(head, "ProgID");
                    if (!head.empty()) Fail("\"control\" needs a name and a ProgID");
                    form->controls.push_back(FormFileControl{std::move(name), std::move(progId), {}});
                    control = &form->controls.back();
                    control->lines.source = sourceName;
                    control->lines.block = controlLine = lineNo;
                } else if (word == "end") {
                    if (!head.empty()) Fail("nothing may follow \"end\"");
                    // Closes the innermost block, so the control is asked first.
                    if (control)
                        control = nullptr;
                    else if (form)
                        form = nullptr;
                    else
                        Fail("\"end\" without a form");
                } else {
                    Fail("\"key = Type value\" expected");
                }
                continue;
            }
            const std::string_view key = TrimField(line.substr(0, eq));
            if (!IsName(key)) Fail("bad key \"" + std::string(key) + "\"");
            if (!form) Fail("a value outside a form");
            Store(std::string(key), line.substr(eq + 1));
        }
        if (control || form) {
            // Points the message at the line that opened the unclosed block instead of the end of
            // the text.
            lineNo = control ? controlLine : formLine;
            Fail(std::string(control ? "control " + control->name : "form " + form->name) +
                 " has no \"end\"");
        }
    } catch (const ParseFailure& f) {
        // An AutomationError, such as the out-of-memory one ParseValue lets through, isn't caught
        // here and leaves without a line.
        throw AutomationError(kBadValue, sourceName + ", line " + std::to_string(lineNo) + ": " + f.message);
    } catch (const std::bad_alloc&) {
        RaiseError(err::OutOfMemory);
    } catch (const std::length_error&) {
        // A string or vector asked to grow past its maximum counts as lack of memory too.
        RaiseError(err::OutOfMemory);
    }
    return file;
}

// Writes a form's own values before its controls. Comments and blank lines of a parsed file aren't
// kept, and the indentation is for people only, as Parse trims it.
std::string FormFile::Serialize() const {
    std::string out = "# daDariDoza form file\n";
    for (const auto& form : forms) {
        out += "form " + WriteName(form.name) + "\n";
        for (const auto& e : form.properties.Entries())
            out += "  " + WriteName(e.name) + " = " + FormatFormValue(e.value) + "\n";
        for (const auto& c : form.controls) {
            out += "  control " + WriteName(c.name) + " " + WriteName(c.progId) + "\n";
            for (const auto& e : c.bag.Entries())
                out += "    " + WriteName(e.name) + " = " + FormatFormValue(e.value) + "\n";
            out += "  end\n";
        }
        out += "end\n";
    }
    return out;
}

// The path doubles as the source name, so it appears in parse errors and in what Where returns.
FormFile FormFile::Load(const std::string& path) {
    return Parse(ReadWholeFile(path), path);
}

void FormFile::Save(const std::string& path) const {
    const std::string text = Serialize(); // fails before anything on disk is touched
    WriteFileReplacing(path, text);
}

} // namespace dadaridoza::platform
