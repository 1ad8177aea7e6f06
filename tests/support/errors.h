#pragma once
// The run-time failure a statement raises, for tests of error numbers (namespace
// dadaridoza::test): ErrorOf([] { (void)Variant("abc").ToDouble(); }) is 13; 0 when it
// raises none.

#include <functional>

#include "dadaridoza/platform/errors.h"

namespace dadaridoza::test {

inline int ErrorOf(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const platform::AutomationError& e) {
        return e.number;
    }
    return 0;
}

} // namespace dadaridoza::test
