#pragma once
// The enumerations of the list's data model and public interface. They are plain 32-bit
// enumerations with a fixed underlying type: nothing checks that a value is one of the
// members, and a value outside them is stored and read back unchanged.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>

namespace dadaridoza {

enum cSortMode : std::int32_t {
    cAscending = 1,
    cDescending = 2,
};

enum cSortType : std::int32_t {
    cSortText = 0,
    cSortNumeric = 1,
    cSortDate = 2,
};

enum cColumnHeaderAlign : std::int32_t {
    cColumnLeft = 0,
    cColumnCenter = 1,
    cColumnRight = 2,
};

enum cItemAlign : std::int32_t {
    cItemLeft = 0,
    cItemCenter = 1,
    cItemRight = 2,
};

enum cTextPosition : std::int32_t {
    cTextPosTop = 0,
    cTextPosCenter = 1,
    cTextPosBottom = 2,
};

enum cFindBegin : std::int32_t {
    cFindStart = 0,
    cFindContinue = 1,
};

enum cFindCompare : std::int32_t {
    cFindBinary = 0,
    cFindText = 1,
};

} // namespace dadaridoza

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
