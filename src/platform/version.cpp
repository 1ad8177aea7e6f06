// The library's version, fixed by the build.
#include "dadaridoza/platform/application.h"

namespace dadaridoza::platform {
// Hands out the version numbers that the build must define as macros, and joins them with dots, so
// 2, 5 and 1 would read "2.5.1".
int LibraryVersionMajor() {
    return DADARIDOZA_VERSION_MAJOR;
}
int LibraryVersionMinor() {
    return DADARIDOZA_VERSION_MINOR;
}
int LibraryVersionRevision() {
    return DADARIDOZA_VERSION_PATCH;
}
std::string LibraryVersionText() {
    return std::to_string(LibraryVersionMajor()) + "." + std::to_string(LibraryVersionMinor()) +
           "." + std::to_string(LibraryVersionRevision());
}
} // namespace dadaridoza::platform
