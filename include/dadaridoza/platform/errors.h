#pragma once
// Run-time failures. A failing statement throws AutomationError; the error convention of each
// procedure (src/core/procedure.h) catches it and skips, or reports and leaves.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace dadaridoza::platform {

// The failure numbers the library raises or maps C++ exceptions to.
namespace err {
inline constexpr std::int32_t InvalidProcedureCall = 5;
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t OutOfMemory = 7;
inline constexpr std::int32_t SubscriptOutOfRange = 9;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t ObjectNotSet = 91;
inline constexpr std::int32_t InvalidUseOfNull = 94;
inline constexpr std::int32_t InvalidPropertyValue = 380;
inline constexpr std::int32_t CannotCreateObject = 429;
inline constexpr std::int32_t MemberNotSupported = 438;
} // namespace err

// The standard text of a failure number; "Application-defined or object-defined error" for
// numbers without one of their own.
std::string_view StandardErrorDescription(std::int32_t number) noexcept;

struct AutomationError : std::exception {
    std::int32_t number = 0;
    std::string description;

    AutomationError() = default;
    AutomationError(std::int32_t number_, std::string description_)
        : number(number_), description(std::move(description_)) {}

    // The failure with its standard description.
    static AutomationError FromNumber(std::int32_t number);

    const char* what() const noexcept override { return description.c_str(); }
};

// Throws AutomationError::FromNumber(number).
[[noreturn]] void RaiseError(std::int32_t number);
[[noreturn]] void RaiseError(std::int32_t number, std::string description);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
