#pragma once
// The library's application object: its name, the folder of its library file and its version,
// reachable by late binding (Title, EXEName, Path, Major, Minor, Revision). Also the path of
// the host's executable.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include "dadaridoza/platform/dispatch.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dadaridoza::platform {

inline constexpr const char* kLibraryName = "VandrelDADariDoza";

int LibraryVersionMajor();
int LibraryVersionMinor();
int LibraryVersionRevision();
// "major.minor.revision", decimal without leading zeros.
std::string LibraryVersionText();

// The folder of the library file, without a final "/": the shared library's own folder when it
// is loaded as one; in a static build the folder that SetLibraryFolder gave (default: the
// executable's folder).
std::string LibraryFolder();
void SetLibraryFolder(std::string folder);

// The full path of the running executable, whatever its length; empty when unknown.
std::string HostExecutablePath();

class Application : public Dispatch {
  public:
    std::string Title() const { return kLibraryName; }
    std::string EXEName() const { return kLibraryName; }
    std::string Path() const { return LibraryFolder(); }
    std::int32_t Major() const { return LibraryVersionMajor(); }
    std::int32_t Minor() const { return LibraryVersionMinor(); }
    std::int32_t Revision() const { return LibraryVersionRevision(); }

    Variant Get(std::string_view member, std::span<Variant> args = {}) override;
    std::string TypeName() const override { return "App"; }
};

// The one application object of the library.
std::shared_ptr<Application> App();

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
