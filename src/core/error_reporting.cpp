// The reporter of the error convention (report text, log file, external handler or message
// box), its helpers GetRegValue and GetHostExeName, and the Error global object with the
// library-wide SilentError switch.
#include "core/error_reporting.h"

#include "dadaridoza/Error.h"
#include "dadaridoza/platform/ascii_text.h"
#include "dadaridoza/platform/application.h"
#include "dadaridoza/platform/class_registry.h"
#include "dadaridoza/platform/codepage.h"
#include "dadaridoza/platform/files.h"
#include "dadaridoza/platform/locale.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/registry.h"

#include <vector>

namespace dadaridoza {

std::string BuildErrorReport(std::int32_t number, std::string_view description,
                             std::string_view procedure, std::int32_t line, std::string_view kind,
                             std::string_view module) {
    std::string r;
    r.reserve(160 + description.size());
    r += "Error no.: " + std::to_string(number) + "\r\n";
    r += "Error description: ";
    r += description;
    r += "\r\nProject: ";
    r += platform::kLibraryName;
    r += "\r\nModule: ";
    r += kind;
    r += ' ';
    r += module;
    r += "\r\nLine/Procedure: " + std::to_string(line) + "/";
    r += procedure;
    r += "\r\nVersion: " + platform::LibraryVersionText();
    return r;
}

namespace {

// The log file's path from the "ErrorLog" value, or empty when there is to be no log.
std::string LogFilePath() {
    std::string folder = GetRegValue(platform::HKEY_CURRENT_USER, kErrorLogKey, kErrorLogValue);
    if (platform::IsBlank(folder)) return {};
    if (folder == "*app*") folder = platform::LibraryFolder();
    // Either separator may end the folder name; both lead to the same file.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder + "/" + std::string(kErrorLogFileName);
}

void AppendLogEntry(const std::string& path, const std::string& report) {
    const auto& locale = platform::Locale::Current();
    double now = platform::Now();
    std::string entry = locale.FormatShortDate(now) + " " + locale.FormatTime(now) + "\r\n" +
                        report + "\r\n" + std::string(30, '-') + "\r\n";
    std::string bytes = platform::Utf8ToCp1252(entry);
    // A missing folder, or a log that cannot be written or is no plain file (a pipe nobody
    // reads would hold every report), means no log; the report still shows.
    try {
        platform::AppendToFile(path, bytes);
    } catch (...) {
    }
}

} // namespace

void ReportError(std::int32_t number, std::string_view description, std::string_view procedure,
                 std::int32_t line, std::string_view kind, std::string_view module) noexcept {
    try {
        platform::DispatchPtr handler;
        try {
            handler = platform::CreateObject(kExternalErrorHandlerProgID);
        } catch (...) {
            handler.reset();
        }

        std::string report = BuildErrorReport(number, description, procedure, line, kind, module);

        try {
            std::string path = LogFilePath();
            if (!path.empty()) AppendLogEntry(path, report);
        } catch (...) {
        }

        bool shown = false;
        if (handler) {
            try {
                std::vector<platform::Variant> args{platform::Variant(GetHostExeName()),
                                                    platform::Variant(platform::App()),
                                                    platform::Variant(number),
                                                    platform::Variant(std::string(description)),
                                                    platform::Variant(std::string(procedure)),
                                                    platform::Variant(line),
                                                    platform::Variant(std::string(kind)),
                                                    platform::Variant(std::string(module))};
                handler->Call("RaiseError", args);
                shown = true;
            } catch (...) {
                shown = false;
            }
        }
        handler.reset();
        if (!shown)
            platform::MsgBox(report, platform::mb::Critical | platform::mb::OKOnly, "Error");
    } catch (...) {
        // The reporter is never reported through itself.
    }
}

std::string GetRegValue(std::uint32_t Root, std::string_view SubKey, std::string_view ValueName) {
    auto key = platform::Registry::Current().OpenReadOnly(Root, SubKey);
    if (!key) return {};
    auto value = key->Query(ValueName);
    if (!value) return {};
    switch (value->type) {
    case platform::RegistryType::String:
    case platform::RegistryType::ExpandString: {
        // The value must fit the 1024-byte buffer of the ANSI interface, its zero included.
        std::string text = value->text;
        if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
        if (platform::Utf8ToCp1252(text).size() + 1 > 1024) return {};
        return text;
    }
    case platform::RegistryType::Number:
        return std::to_string(value->number);
    }
    return {};
}

std::string GetHostExeName() {
    return platform::HostExecutablePath();
}

namespace {
// One flag each for the whole library; everything runs on the host's UI thread.
platform::VBool g_silentError;
platform::VBool g_created;

class ErrorDispatch : public platform::Dispatch {
  public:
    platform::Variant Get(std::string_view member, std::span<platform::Variant> args) override {
        if (args.empty() && platform::EqualsIgnoreCase(member, "SilentError"))
            return object_.SilentError();
        Unsupported(member);
    }
    void Put(std::string_view member, std::span<platform::Variant> args,
             const platform::Variant& value) override {
        if (!args.empty() || !platform::EqualsIgnoreCase(member, "SilentError"))
            Unsupported(member);
        // A Boolean keeps its 16 bits; anything else goes through the Boolean conversion.
        if (auto b = value.get_if<platform::VBool>())
            object_.SilentError(*b);
        else
            object_.SilentError(value.ToBoolean());
    }
    std::string TypeName() const override { return "Error"; }

  private:
    Error object_;
};

const platform::LibraryClassRegistrar kRegisterError{
    {std::string(platform::classids::ErrorProgID), std::string(platform::classids::ErrorClassId),
     "Error reporting switch", [] { return std::make_shared<ErrorDispatch>(); }}};
} // namespace

Error::Error() {
    if (!g_created.IsTrue()) {
        g_silentError = platform::VFalse;
        g_created = platform::VTrue;
    }
}

Error& Error::Global() {
    static Error global;
    return global;
}

platform::VBool Error::SilentError() const noexcept {
    return g_silentError;
}
void Error::SilentError(platform::VBool value) noexcept {
    g_silentError = value;
}
platform::VBool Error::SilentErrorFlag() noexcept {
    return g_silentError;
}
platform::VBool Error::CreationFlag() noexcept {
    return g_created;
}

void Error::ResetForTests() noexcept {
    g_silentError = platform::VFalse;
    g_created = platform::VFalse;
}

} // namespace dadaridoza
