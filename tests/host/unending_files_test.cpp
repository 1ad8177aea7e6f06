// Every reader of a file on a regular file that never ends (/proc/self/pagemap: about 8 bytes
// for each 4 KB of address space, and stat says 0). Each row runs in a child with 2 GB of
// address space beyond what it uses: a reader must stop at its cap and fail with 7 ("Out of
// memory"), or report 7 where the member reports its failures, without holding much more than
// the cap on the way. A crash, an abort or a runaway fails the row.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dadaridoza/SpEv.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/form_file.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/recording.h"
#include "dadaridoza/platform/registry.h"
#include "demo_app.h"

#if defined(__SANITIZE_ADDRESS__)
#define UNENDING_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNENDING_ASAN 1
#endif
#endif

namespace {

namespace fs = std::filesystem;
using namespace dadaridoza;
using namespace dadaridoza::platform;

const std::string kUnending = "/proc/self/pagemap";
constexpr std::uint64_t kBudget = std::uint64_t{16} << 20; // the library rows' load budget
constexpr std::uint64_t kMostHeld = std::uint64_t{256} << 20;
constexpr std::uint64_t kRoom = std::uint64_t{2} << 30;

std::uint64_t StatusKib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::strtoull(line.c_str() + key.size(), nullptr, 10);
    return 0;
}

// The child's address space: what it uses now and 2 GB more. Not under AddressSanitizer, whose
// shadow memory needs an unlimited one; there the parent's watch on the resident size stands
// in for it.
void LimitAddressSpace() {
#ifndef UNENDING_ASAN
    const rlim_t room = StatusKib("VmSize") * 1024 + kRoom;
    const rlimit limit{room, room};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
}

// The error number a statement fails with, as text.
std::string FailureOf(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const AutomationError& e) {
        return "fails with " + std::to_string(e.number);
    }
    return "no failure";
}

// Error number and procedure of each report.
std::string ReportsOf(const RecordingMessageBox& reports) {
    std::string out;
    for (const auto& call : reports.calls()) {
        const std::string& t = call.prompt;
        const auto no = t.find("Error no.: ");
        const auto at = t.find('/', t.find("Line/Procedure: ") + 16);
        out += "reports " + std::to_string(std::atoi(t.c_str() + no + 11)) + " in " +
               t.substr(at + 1, t.find("\r\n", at) - at - 1) + ";";
    }
    return out.empty() ? "no report" : out;
}

struct Row {
    const char* reader;
    // A call of the library, run in the child: what it answers. Or else the demo's arguments.
    std::function<std::string()> call;
    std::string demoArguments;
    std::string expected; // the answer, or a line that the demo writes
    int demoExit = 0;
};

struct Outcome {
    std::string text; // what the child wrote
    int status = 0;
    bool overran = false; // killed: too large or too slow
};

// Runs the row in a child and watches it: past 2 GB resident (where no address-space limit
// holds) or a minute it is killed.
Outcome RunRow(const Row& row, const fs::path& output) {
    Outcome outcome;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        LimitAddressSpace();
        if (!row.call) {
            const std::string demo = DADARIDOZA_DEMO_EXE;
            const std::string png = (output.parent_path() / "frame.png").string();
            std::vector<std::string> args = {demo, "--png", png};
            std::istringstream words(row.demoArguments);
            for (std::string w; words >> w;)
                args.push_back(w);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(demo.c_str(), argv.data());
            ::_exit(127);
        }
        SetLoadBudgetBytes(kBudget);
        const std::uint64_t before = StatusKib("VmRSS");
        // As the host sees it: an exception that escapes the reader ends the process.
        const std::string answer = [&]() noexcept { return row.call(); }();
        const std::uint64_t peak = StatusKib("VmHWM");
        std::printf("%s\nheld %llu KB\n", answer.c_str(),
                    static_cast<unsigned long long>(peak > before ? peak - before : 0));
        std::fflush(nullptr);
        ::_exit(0);
    }
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const pid_t done = ::waitpid(child, &outcome.status, WNOHANG);
        if (done == child) break;
        std::uint64_t residentPages = 0;
        std::ifstream statm("/proc/" + std::to_string(child) + "/statm");
        std::uint64_t size = 0;
        statm >> size >> residentPages;
        const bool tooLarge =
            residentPages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) > kRoom;
        if (tooLarge || std::chrono::steady_clock::now() - start > std::chrono::minutes(1)) {
            outcome.overran = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &outcome.status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(output);
    outcome.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return outcome;
}

TEST(UnendingFiles, EveryReaderStopsAtItsCapWithOutOfMemory) {
    ASSERT_TRUE(fs::is_regular_file(kUnending)) << "a regular file to stat";
    const fs::path dir =
        fs::temp_directory_path() / ("unending_files_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::vector<Row> rows = {
        {"FormFile::Load", [] { return FailureOf([] { FormFile::Load(kUnending); }); }, "",
         "fails with 7"},
        {"LoadPicture", [] { return FailureOf([] { LoadPicture(kUnending); }); }, "",
         "fails with 7"},
        {"the registry store",
         [] {
             Registry::SetFile(kUnending);
             return FailureOf(
                 [] { (void)Registry::Current().KeyExists(HKEY_CURRENT_USER, "Software"); });
         },
         "", "fails with 7"},
        {"ContentInput",
         [] {
             RecordingMessageBox reports;
             demo::DemoApp app(true);
             const bool loaded = app.sampleList()->ContentInput(kUnending).IsTrue();
             return std::string(loaded ? "loaded; " : "") + ReportsOf(reports);
         },
         "", "reports 7 in ContentInput;"},
        {"SpEv.TextRead",
         [] {
             RecordingMessageBox reports;
             const std::string text = SpEv::Global().TextRead(kUnending);
             return std::string(text.empty() ? "" : "read; ") + ReportsOf(reports);
         },
         "", "reports 7 in TextRead;"},
        {"SpEv.ListRead",
         [] {
             RecordingMessageBox reports;
             SpEv::Global().ListRead(Variant(), kUnending);
             return ReportsOf(reports);
         },
         "", "reports 7 in ListRead;"},
        // The demo with the default budget (and a cap of its own for scripts): its report, and
        // no abort.
        {"dadaridoza-demo --form", nullptr, "--form " + kUnending, "error 7:", 1},
        {"dadaridoza-demo --script", nullptr, "--script " + kUnending, "cannot read " + kUnending,
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reader);
        const Outcome outcome = RunRow(row, dir / "output.txt");
        EXPECT_FALSE(outcome.overran) << "killed past 2 GB or a minute";
        if (!WIFEXITED(outcome.status)) {
            ADD_FAILURE() << "ended by signal "
                          << (WIFSIGNALED(outcome.status) ? WTERMSIG(outcome.status) : 0) << "\n"
                          << outcome.text;
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(outcome.status), row.demoExit) << outcome.text;
        if (!row.call) {
            EXPECT_NE(outcome.text.find(row.expected), std::string::npos) << outcome.text;
        } else {
            EXPECT_EQ(outcome.text.substr(0, outcome.text.find('\n')), row.expected);
            const auto held = outcome.text.find("held ");
            if (held != std::string::npos) {
                EXPECT_LT(std::strtoull(outcome.text.c_str() + held + 5, nullptr, 10) * 1024,
                          kMostHeld)
                    << "held far more than the budget of " << kBudget << " bytes";
            }
        }
    }
    fs::remove_all(dir);
}

} // namespace
