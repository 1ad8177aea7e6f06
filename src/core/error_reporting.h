#pragma once
// The reporter behind the error convention: builds the six-line report, appends it to the
// log file that the registry names, and shows it through the external error handler (a class
// a host registered in process) or a message box titled "Error".

#include <cstdint>
#include <string>
#include <string_view>

namespace dadaridoza {

// The six lines, joined by CR LF, none after the last.
std::string BuildErrorReport(std::int32_t number, std::string_view description,
                             std::string_view procedure, std::int32_t line, std::string_view kind,
                             std::string_view module);

// Reports one failure. Never throws: its own failures are contained.
void ReportError(std::int32_t number, std::string_view description, std::string_view procedure,
                 std::int32_t line, std::string_view kind, std::string_view module) noexcept;

// A registry value as text: strings as stored (environment references unexpanded; longer
// than 1023 bytes in the ANSI code page: empty), 32-bit numbers in decimal, missing keys or
// values the empty text. Opens the key read-only.
std::string GetRegValue(std::uint32_t Root, std::string_view SubKey, std::string_view ValueName);

// The full path of the host's executable, whatever its length; empty when unknown.
std::string GetHostExeName();

// The log file's name and where the registry names its folder.
inline constexpr std::string_view kErrorLogFileName = "VandrelXPError.txt";
inline constexpr std::string_view kErrorLogKey = "Software\\VandrelXP";
inline constexpr std::string_view kErrorLogValue = "ErrorLog";
inline constexpr std::string_view kExternalErrorHandlerProgID =
    "VandrelXPErrorHandler.ErrorHandler";

} // namespace dadaridoza
