// The library's version, fixed by the build.
namespace dadaridoza::platform {
int LibraryVersionMajor() { return DADARIDOZA_VERSION_MAJOR; }
int LibraryVersionMinor() { return DADARIDOZA_VERSION_MINOR; }
int LibraryVersionRevision() { return DADARIDOZA_VERSION_PATCH; }
} // namespace dadaridoza::platform
