#pragma once
// Error: the library's global object with the SilentError switch. The switch is one flag for
// the whole library; every procedure reads it when a statement fails (skip and go on when
// set, report and leave when not).
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/platform/variant.h"

#include <memory>

namespace dadaridoza {

class Error {
  public:
    // The first Error object of the library turns SilentError off once more and sets the
    // creation flag; later ones leave both alone.
    Error();

    // The global instance, created on first use.
    static Error& Global();

    platform::VBool SilentError() const noexcept;
    void SilentError(platform::VBool value) noexcept; // stored unchanged

    // The library-wide flags, reachable without an Error object.
    static platform::VBool SilentErrorFlag() noexcept;
    static platform::VBool CreationFlag() noexcept;
    // Only for tests: back to the state of a freshly loaded library.
    static void ResetForTests() noexcept;
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
