// Every reader of a file on a regular file that never ends (/proc/self/pagemap: about 8 bytes
// for each 4 KB of address space, and stat says 0). Each row runs in a child with 2 GB of
// address space beyond what it uses: a reader must stop at its cap and fail with 7 ("Out of
// memory"), or report 7 where the member reports its failures, without holding much more than
// the cap on the way. A crash, an abort or a runaway fails the row.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dadaridoza/SpEv.h"
#include "dadaridoza/daDariDoza.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/form_file.h"
#include "dadaridoza/platform/picture.h"
#include "dadaridoza/platform/recording.h"
#include "dadaridoza/platform/registry.h"
#include "demo_app.h"
#include "support/child_process.h"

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

// Runs the row in a child with 2 GB of address space beyond what it uses; where no such limit
// holds (under AddressSanitizer) it is killed past 2 GB resident, and past a minute anyway.
test::ChildOutcome RunRow(const Row& row, const fs::path& frame) {
    return test::RunInChild(
        [&] {
            test::LimitAddressSpace(kRoom);
            if (!row.call) {
                const std::string demo = DADARIDOZA_DEMO_EXE;
                std::vector<std::string> args = {demo, "--png", frame.string()};
                std::istringstream words(row.demoArguments);
                for (std::string w; words >> w;)
                    args.push_back(w);
                std::vector<char*> argv;
                for (auto& a : args)
                    argv.push_back(a.data());
                argv.push_back(nullptr);
                ::execv(demo.c_str(), argv.data());
                return 127;
            }
            SetLoadBudgetBytes(kBudget);
            const std::uint64_t before = StatusKib("VmRSS");
            // As the host sees it: an exception that escapes the reader ends the process.
            const std::string answer = [&]() noexcept { return row.call(); }();
            const std::uint64_t peak = StatusKib("VmHWM");
            std::printf("%s\nheld %llu KB\n", answer.c_str(),
                        static_cast<unsigned long long>(peak > before ? peak - before : 0));
            return 0;
        },
        std::chrono::minutes(1), kRoom);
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
        const test::ChildOutcome outcome = RunRow(row, dir / "frame.png");
        if (!outcome.finished || outcome.signal != 0) {
            ADD_FAILURE() << "killed past 2 GB or a minute, or ended by a signal: " << outcome;
            continue;
        }
        EXPECT_EQ(outcome.exitCode, row.demoExit) << outcome.output;
        if (!row.call) {
            EXPECT_NE(outcome.output.find(row.expected), std::string::npos) << outcome.output;
        } else {
            EXPECT_EQ(outcome.output.substr(0, outcome.output.find('\n')), row.expected);
            const auto held = outcome.output.find("held ");
            if (held != std::string::npos) {
                EXPECT_LT(std::strtoull(outcome.output.c_str() + held + 5, nullptr, 10) * 1024,
                          kMostHeld)
                    << "held far more than the budget of " << kBudget << " bytes";
            }
        }
    }
    fs::remove_all(dir);
}

} // namespace
