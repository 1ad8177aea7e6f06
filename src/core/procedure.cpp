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

platform::AutomationError CurrentFailure() {
    using platform::AutomationError;
    namespace err = platform::err;
    try {
        throw;
    } catch (const AutomationError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return AutomationError::FromNumber(err::OutOfMemory);
    } catch (const std::length_error&) {
        return AutomationError::FromNumber(err::OutOfMemory);
    } catch (const std::out_of_range&) {
        return AutomationError::FromNumber(err::SubscriptOutOfRange);
    } catch (const std::exception& e) {
        return {err::InvalidProcedureCall, e.what()};
    } catch (...) {
        return AutomationError::FromNumber(err::InvalidProcedureCall);
    }
}

void Procedure::fail(int line) {
    ++failures_;
    if (Error::SilentErrorFlag().IsTrue()) return;
    platform::AutomationError failure;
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
