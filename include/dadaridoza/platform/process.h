#pragma once
// Starting programs: a program with an argument list (posix_spawn, never a shell), and the
// desktop's opener for documents and links. Everything goes through one installable starter,
// so tests record the requests instead of starting anything.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <string>
#include <vector>

namespace dadaridoza::platform {

// Show modes of the request (a hint for the started program's window).
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;

struct StartRequest {
    std::string program;                // a path (made absolute), or a name looked up in PATH
    std::vector<std::string> arguments; // each one argument, as it is
    std::string workingFolder;          // empty: the current one
    int showMode = SW_SHOWNORMAL;
    friend bool operator==(const StartRequest&, const StartRequest&) = default;
};

class ProcessStarter {
  public:
    virtual ~ProcessStarter() = default;
    // True when the program was started.
    virtual bool Start(const StartRequest& request) = 0;
};

// Starts through the installed starter (by default posix_spawn).
bool StartProgram(const StartRequest& request);
// The desktop's opener ("xdg-open") with the target as its one argument.
bool OpenWithDesktop(const std::string& target, const std::string& workingFolder = {},
                     int showMode = SW_SHOWNORMAL);
// The name of the desktop's opener.
inline constexpr const char* kDesktopOpener = "xdg-open";

// Installs a starter (nullptr: back to posix_spawn) and returns the one it replaces.
ProcessStarter* InstallProcessStarter(ProcessStarter* starter);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
