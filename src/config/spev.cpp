// SpEv, the global utility object: text and list files, the file test, sound playback, the
// desktop's colour scheme and the held mouse button; and its late-bound face under its ProgID.
#include "dadaridoza/SpEv.h"

#include "core/procedure.h"
#include "dadaridoza/platform/class_registry.h"
#include "dadaridoza/platform/codepage.h"
#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/files.h"
#include "dadaridoza/platform/input.h"
#include "dadaridoza/platform/sound.h"
#include "dadaridoza/platform/system_info.h"

#include <algorithm>
#include <array>

namespace dadaridoza {

using platform::DispatchPtr;
using platform::Variant;
using platform::VBool;

namespace {

constexpr std::string_view kSpEvModule = "SpEv";

// Turns the host's Variant into a list object, raising ObjectNotSet instead of handing back a null
// pointer, so callers can use the result at once.
DispatchPtr ListObject(const Variant& List) {
    DispatchPtr list = List.ToObject();
    if (!list) platform::RaiseError(platform::err::ObjectNotSet);
    return list;
}

// The lines of a list file: each ends at CR or CR LF, the line end not included; text after
// the last line end is a line too.
template <class Visit> void ForEachLine(std::string_view bytes, Visit&& visit) {
    // start marks the first byte not yet handed out. "a\r\n\rb" gives "a", then "" for the lone
    // CR, then "b"; an empty file gives no line, and a file ending in CR LF gives no extra empty
    // one.
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') continue;
        visit(bytes.substr(start, i - start));
        // The LF of a pair is skipped here, otherwise it would open the next line. A lone LF is
        // not a line end and stays in the text.
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) visit(bytes.substr(start));
}

std::string Utf16ToUtf8(std::span<const char16_t> text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one is one character: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600. The ++i steps over the low half so that it is not decoded
        // again.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        platform::AppendUtf8(out, c);
    }
    return out;
}

} // namespace

SpEv& SpEv::Global() {
    static SpEv global;
    return global;
}

std::string SpEv::TextRead(const std::string& Filename) {
    Procedure p{"TextRead", kClassModule, kSpEvModule};
    // Declared outside run so that it can still be returned, empty, when the read or the
    // conversion fails without the error reaching the caller.
    std::string result;
    p.run([&] {
        p.step(10, [&] { result = platform::Cp1252ToUtf8(platform::ReadWholeFile(Filename)); });
    });
    return result;
}

void SpEv::TextSave(const std::string& Filename, const std::string& Text) {
    Procedure p{"TextSave", kClassModule, kSpEvModule};
    p.run([&] {
        // Replaced only once all of it is written: a failure keeps the old file.
        p.step(10, [&] { platform::WriteFileReplacing(Filename, platform::Utf8ToCp1252(Text)); });
    });
}

void SpEv::PlayMusic(const std::string& Filename) {
    Procedure p{"PlayMusic", kClassModule, kSpEvModule};
    p.run([&] {
        // The name goes to the sound output as a file name only; its answer is not needed.
        p.step(10, [&] {
            (void)platform::PlaySoundFile(Filename,
                                          platform::kSoundAsync | platform::kSoundNoDefault);
        });
    });
}

// Builds the file in memory and writes it in one go at the end. With "<" and ">" around the items
// "a" and "b" the file holds "<a>\r\n<b>\r\n", which ForEachLine splits into the same two lines
// again.
void SpEv::ListSave(const Variant& List, const std::string& Filename,
                    const std::string& TextBeforeListText, const std::string& TextAfterListText) {
    Procedure p{"ListSave", kClassModule, kSpEvModule};
    p.run([&] {
        DispatchPtr list;
        std::int32_t count = 0;
        std::string bytes, before, after;
        p.step(10, [&] {
            before = platform::Utf8ToCp1252(TextBeforeListText);
            after = platform::Utf8ToCp1252(TextAfterListText);
        });
        p.step(20, [&] {
            list = ListObject(List);
            count = list->Get("ListCount").ToLong();
        });
        // A 32-bit index: lists of any length are written.
        for (std::int32_t i = 0; i < count; ++i) {
            p.step(30, [&] {
                Variant index(i);
                const std::string item = list->Get("List", std::span(&index, 1)).ToString();
                bytes += before;
                bytes += platform::Utf8ToCp1252(item);
                bytes += after;
                bytes += "\r\n";
            });
        }
        p.step(40, [&] { platform::WriteFileReplacing(Filename, bytes); });
    });
}

void SpEv::ListRead(const Variant& List, const std::string& Filename) {
    Procedure p{"ListRead", kClassModule, kSpEvModule};
    p.run([&] {
        // The whole file is read at once, so no read can fail between the lines and the file
        // is closed before the first item is added.
        std::string bytes;
        // A file that could not be read ends the method here, before the list is touched.
        if (!p.step(10, [&] { bytes = platform::ReadWholeFile(Filename); })) return;
        DispatchPtr list;
        p.step(20, [&] { list = ListObject(List); });
        // Lines are split on the raw bytes and converted afterwards. Items are added to what the
        // list already holds, since nothing here clears it.
        ForEachLine(bytes, [&](std::string_view line) {
            p.step(30, [&] {
                // When step 20 fails and the run goes on, list is still null; raising the error
                // makes the step fail in the normal way in place of a null pointer being used.
                if (!list) platform::RaiseError(platform::err::ObjectNotSet);
                Variant item(platform::Cp1252ToUtf8(line));
                list->Call("AddItem", std::span(&item, 1));
            });
        });
    });
}

VBool SpEv::FileExists(const std::string& sFile) {
    return VBool(platform::FileOrFolderExists(sFile));
}

cActiveXPTheme SpEv::ActiveXPTheme() {
    Procedure p{"ActiveXPTheme", kClassModule, kSpEvModule};
    auto result = static_cast<cActiveXPTheme>(0);
    p.run([&] {
        if (p.test(10, [&] { return !IsWinXP().IsTrue(); })) {
            result = styleClassic;
            p.leave();
        }
        std::array<char16_t, 260> file{};
        std::array<char16_t, 255> scheme{};
        std::array<char16_t, 255> size{};
        // Starts as a failure, so if step 20 does not complete, the buffers are not read.
        std::int32_t status = platform::kStatusFail;
        p.step(20, [&] { status = platform::GetCurrentThemeName(file, scheme, size); });
        std::string fileName, schemeName, sizeName;
        if (status == platform::kStatusOk) {
            p.step(30, [&] {
                fileName = ConvUnicode(file);
                schemeName = ConvUnicode(scheme);
                sizeName = ConvUnicode(size);
            });
        }
        // The fallback for a failed query, an empty name and any scheme not listed below. The
        // names are compared with case: "normalcolor" would stay styleClassic.
        result = styleClassic;
        if (schemeName == "NormalColor")
            result = styleBlue;
        else if (schemeName == "Metallic")
            result = styleSilver;
        else if (schemeName == "HomeStead")
            result = styleOlive;
    });
    return result;
}

cMouseButton SpEv::MouseButtonPressed() {
    Procedure p{"MouseButtonPressed", kClassModule, kSpEvModule};
    cMouseButton result = mouseNone;
    p.run([&] {
        p.step(10, [&] {
            // One snapshot of the buttons is tested in a fixed order, so left wins over right, and
            // right over middle, when several are held together.
            const std::int16_t held = platform::CurrentButtonState();
            if (held & platform::vbLeftButton)
                result = mouseLeft;
            else if (held & platform::vbRightButton)
                result = mouseRight;
            else if (held & platform::vbMiddleButton)
                result = mouseMiddle;
        });
    });
    return result;
}

VBool SpEv::IsWinXP() {
    Procedure p{"IsWinXP", kClassModule, kSpEvModule};
    VBool result;
    p.run([&] {
        platform::OsVersionInfo info{};
        info.dwOSVersionInfoSize = sizeof info;
        // The answer is not tested: the structure starts zeroed, and if nothing is filled in,
        // major version 0 fails the test in the next step.
        p.step(10, [&] { (void)platform::GetVersionEx(info); });
        // Major and minor are tested apart: 5.1 to 6.3 pass, 5.0, 6.0 and 10.0 do not.
        p.step(20, [&] {
            result = VBool(info.dwPlatformId == platform::kPlatformWin32NT &&
                           info.dwMajorVersion > 4 && info.dwMinorVersion >= 1);
        });
    });
    return result;
}

std::string SpEv::ConvUnicode(std::span<const char16_t> buffer) {
    Procedure p{"ConvUnicode", kClassModule, kSpEvModule};
    std::string result;
    p.run([&] {
        p.step(10, [&] {
            // The text in a fixed-size buffer ends at its first NUL; what follows is not part of
            // it. 'A', 'B', 0 gives end - begin = 2 and so "AB". A buffer without a NUL counts as
            // an error, not as a full-length text.
            const auto end = std::find(buffer.begin(), buffer.end(), u'\0');
            if (end == buffer.end()) platform::RaiseError(platform::err::InvalidProcedureCall);
            result = Utf16ToUtf8(buffer.first(static_cast<std::size_t>(end - buffer.begin())));
        });
    });
    return result;
}

namespace {

// SpEv by late binding: every member is a method (the two without arguments can also be
// read like properties).
class SpEvDispatch : public platform::Dispatch {
  public:
    // A property read runs the method itself, so reading a member with side effects, such as
    // ListRead, carries them out.
    Variant Get(std::string_view member, std::span<Variant> args) override {
        return Call(member, args);
    }

    Variant Call(std::string_view member, std::span<Variant> args) override {
        using platform::EqualsIgnoreCase;
        SpEv& spev = SpEv::Global();
        // A left-out argument reads as an empty text; ListSave relies on this for its third and
        // fourth.
        auto text = [&](std::size_t i) {
            return i < args.size() ? args[i].ToString() : std::string();
        };
        // Both bounds are inclusive. It has to run before args is indexed, as ListSave and
        // ListRead use args[0] directly.
        auto need = [&](std::size_t least, std::size_t most) {
            if (args.size() < least || args.size() > most)
                platform::RaiseError(450,
                                     "Wrong number of arguments or invalid property assignment");
        };
        if (EqualsIgnoreCase(member, "TextRead")) {
            need(1, 1);
            return spev.TextRead(text(0));
        }
        if (EqualsIgnoreCase(member, "TextSave")) {
            need(2, 2);
            spev.TextSave(text(0), text(1));
            return {};
        }
        if (EqualsIgnoreCase(member, "PlayMusic")) {
            need(1, 1);
            spev.PlayMusic(text(0));
            return {};
        }
        if (EqualsIgnoreCase(member, "ListSave")) {
            need(2, 4);
            spev.ListSave(args[0], text(1), text(2), text(3));
            return {};
        }
        if (EqualsIgnoreCase(member, "ListRead")) {
            need(2, 2);
            spev.ListRead(args[0], text(1));
            return {};
        }
        if (EqualsIgnoreCase(member, "FileExists")) {
            need(1, 1);
            return spev.FileExists(text(0));
        }
        if (EqualsIgnoreCase(member, "ActiveXPTheme")) {
            need(0, 0);
            return static_cast<std::int32_t>(spev.ActiveXPTheme());
        }
        if (EqualsIgnoreCase(member, "MouseButtonPressed")) {
            need(0, 0);
            return static_cast<std::int32_t>(spev.MouseButtonPressed());
        }
        // No member matched. Nothing is returned after this call, so Unsupported has to leave by
        // an exception.
        Unsupported(member);
    }

    std::string TypeName() const override { return "SpEv"; }
};

// The constructor of this static object registers the class while the library loads. Each creation
// gets its own SpEvDispatch, but all of them work on the one SpEv::Global().
const platform::LibraryClassRegistrar kRegisterSpEv{
    {std::string(platform::classids::SpEvProgID), std::string(platform::classids::SpEvClassId),
     "Utility functions", [] { return std::make_shared<SpEvDispatch>(); }}};

} // namespace

} // namespace dadaridoza
