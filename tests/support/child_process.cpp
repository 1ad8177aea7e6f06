// Cases in a child process: see child_process.h.
#include "support/child_process.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define CHILD_PROCESS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested rather than joined with &&, because a preprocessor without __has_feature could not parse
// the call on the same line.
#define CHILD_PROCESS_ASAN 1
#endif
#endif

namespace dadaridoza::test {

namespace {

// The first two figures of /proc/<pid>/statm, in bytes: the address space and what is resident.
bool Statm(const std::string& pid, std::uint64_t& size, std::uint64_t& resident) {
    std::ifstream statm("/proc/" + pid + "/statm");
    std::uint64_t pages = 0, residentPages = 0;
    if (!(statm >> pages >> residentPages)) return false;
    // statm counts in pages: with 4096-byte pages, a figure of 2560 becomes 10485760 bytes.
    const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    size = pages * page;
    resident = residentPages * page;
    return true;
}

} // namespace

std::ostream& operator<<(std::ostream& os, const ChildOutcome& outcome) {
    return os << (outcome.finished ? "" : "killed, ") << "exit code " << outcome.exitCode
              << ", signal " << outcome.signal << ", output:\n"
              << outcome.output;
}

ChildOutcome RunInChild(const std::function<int()>& body, std::chrono::milliseconds limit,
                        std::uint64_t mostResident) {
    ChildOutcome outcome;
    std::string name =
        (std::filesystem::temp_directory_path() / "dadaridoza_child_XXXXXX").string();
    // mkstemp replaces the X's in place, so from here on name is the real path, used again to read
    // and unlink the file.
    const int out = ::mkstemp(name.data());
    if (out < 0) {
        outcome.output = "no temporary file for the child's output";
        return outcome;
    }
    // Text still buffered at the fork would be copied into the child and turn up in its captured
    // output as well.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
        const int code = body();
        // _exit runs no atexit handlers or static destructors inherited from the parent, and
        // flushes no stdio, hence the flush first.
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    if (child > 0) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            // WNOHANG returns 0 while the child runs. Asking before the limits are checked means a
            // child that has already ended counts as finished, even when the time is up.
            if (::waitpid(child, &status, WNOHANG) == child) {
                outcome.finished = true;
                break;
            }
            std::uint64_t size = 0, resident = 0;
            // With mostResident 0 statm is not read, and a failed read counts as within the limit.
            const bool tooLarge = mostResident != 0 &&
                                  Statm(std::to_string(child), size, resident) &&
                                  resident > mostResident;
            if (tooLarge || std::chrono::steady_clock::now() > end) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // A child killed above keeps exit code -1 and signal 0; its SIGKILL is not reported as a
    // signal of its own.
    if (outcome.finished) {
        if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    }
    // A fresh open starts at offset 0, whereas out shares its offset with the child's descriptors,
    // which writing has moved forward.
    std::ifstream in(name, std::ios::binary);
    outcome.output.assign(std::istreambuf_iterator<char>(in), {});
    ::close(out);
    ::unlink(name.c_str());
    return outcome;
}

bool LimitAddressSpace(std::uint64_t room) {
#ifdef CHILD_PROCESS_ASAN
    (void)room;
    return false;
#else
    std::uint64_t size = 0, resident = 0;
    if (!Statm("self", size, resident)) return false;
    // Soft and hard limit are both lowered, so an ordinary process cannot raise them again: 100
    // MiB in use and 50 MiB of room give 150 MiB for both.
    const rlimit limit{size + room, size + room};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
#endif
}

} // namespace dadaridoza::test
