// The failure path of the error convention: classify the exception in flight, then skip or
// report and leave. Kept out of line so the steps stay small.
#include "core/procedure.h"

#include "core/error_reporting.h"
#include "dadaridoza/Error.h"
#include "dadaridoza/platform/errors.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

namespace dadaridoza {

namespace {

struct Failure {
    std::int32_t number;
    std::string description;
};

Failure CurrentFailure() {
    using platform::AutomationError;
    using platform::StandardErrorDescription;
    namespace err = platform::err;
    try {
        throw;
    } catch (const AutomationError& e) {
        return {e.number, e.description};
    } catch (const std::bad_alloc&) {
        return {err::OutOfMemory, std::string(StandardErrorDescription(err::OutOfMemory))};
    } catch (const std::length_error&) {
        return {err::OutOfMemory, std::string(StandardErrorDescription(err::OutOfMemory))};
    } catch (const std::out_of_range&) {
        return {err::SubscriptOutOfRange,
                std::string(StandardErrorDescription(err::SubscriptOutOfRange))};
    } catch (const std::exception& e) {
        return {err::InvalidProcedureCall, e.what()};
    } catch (...) {
        return {err::InvalidProcedureCall,
                std::string(StandardErrorDescription(err::InvalidProcedureCall))};
    }
}

} // namespace

void Procedure::fail(int line) {
    ++failures_;
    if (Error::SilentErrorFlag().IsTrue()) return;
    Failure failure{0, {}};
    try {
        failure = CurrentFailure();
    } catch (...) {
        // Not even the description could be built: report the bare number.
        failure.number = platform::err::OutOfMemory;
    }
    ReportError(failure.number, failure.description, name_, line, kind_, module_);
    throw Leave{this};
}

bool Procedure::countLoopFailure(int line) noexcept {
    if (loopFailLine_ != line) {
        loopFailLine_ = line;
        loopFailures_ = 0;
    }
    return ++loopFailures_ < kLoopFailureBound;
}

} // namespace dadaridoza
