#pragma once
// Readers build what their bytes ask for within the load budget; memory that still runs out
// there is the reader's failure 7, never an exception of the standard library's that a host
// would not expect.
#include <new>
#include <stdexcept>
#include <utility>

#include "dadaridoza/platform/errors.h"

namespace dadaridoza::platform {

template <class F> decltype(auto) OutOfMemoryAs7(F&& f) {
    try {
        return std::forward<F>(f)();
    } catch (const std::bad_alloc&) {
        RaiseError(err::OutOfMemory);
    } catch (const std::length_error&) {
        RaiseError(err::OutOfMemory);
    }
}

} // namespace dadaridoza::platform
