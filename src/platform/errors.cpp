// Standard texts of the run-time failures.
#include "dadaridoza/platform/errors.h"

namespace dadaridoza::platform {

// Maps run-time error numbers to fixed texts and throws them as AutomationError. RaiseError with a
// number alone goes through FromNumber, which looks the text up here; the form with a description
// skips the table. A number the table does not list gets the general application-defined text, so
// the lookup itself has no failure case.
std::string_view StandardErrorDescription(std::int32_t number) noexcept {
    switch (number) {
    case err::InvalidProcedureCall:
        return "Invalid procedure call or argument";
    case err::Overflow:
        return "Overflow";
    case err::OutOfMemory:
        return "Out of memory";
    case err::SubscriptOutOfRange:
        return "Subscript out of range";
    case err::TypeMismatch:
        return "Type mismatch";
    case err::ObjectNotSet:
        return "Object variable or With block variable not set";
    case err::InvalidUseOfNull:
        return "Invalid use of Null";
    case err::InvalidPropertyValue:
        return "Invalid property value";
    case err::CannotCreateObject:
        return "Can't create object";
    case err::MemberNotSupported:
        return "Object doesn't support this property or method";
    default:
        return "Application-defined or object-defined error";
    }
}

AutomationError AutomationError::FromNumber(std::int32_t number) {
    return AutomationError(number, std::string(StandardErrorDescription(number)));
}

void RaiseError(std::int32_t number) {
    throw AutomationError::FromNumber(number);
}

// Throws the caller's text in place of the standard one, even for a number the table knows.
void RaiseError(std::int32_t number, std::string description) {
    throw AutomationError(number, std::move(description));
}

} // namespace dadaridoza::platform
