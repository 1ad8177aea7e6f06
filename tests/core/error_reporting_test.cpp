// ReportError and its neighbours: the six-line message box, the log file the "ErrorLog" value
// points at, the external handler, and the registry and host-name helpers they read.
#include "core/error_reporting.h"
#include "core/procedure.h"

#include "dadaridoza/Error.h"
#include "dadaridoza/platform/application.h"
#include "dadaridoza/platform/class_registry.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/locale.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/registry.h"
#include "dadaridoza/platform/recording.h"
#include "support/file_kinds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace dadaridoza;
namespace fs = std::filesystem;
using platform::RecordingMessageBox;
using platform::Variant;

namespace {

// The text expected for the arguments Report passes. Lines are separated by CR LF and none follows
// the version, so the log test has to add its own line ends.
const std::string kReport = "Error no.: 9\r\n"
                            "Error description: Subscript out of range\r\n"
                            "Project: VandrelDADariDoza\r\n"
                            "Module: Benutzersteuerelement daDariDoza\r\n"
                            "Line/Procedure: 30/ItemText\r\n"
                            "Version: " +
                            platform::LibraryVersionText();

// Every test reports through this one call, so a message box or log entry can be compared with
// kReport as a whole.
void Report() {
    ReportError(9, "Subscript out of range", "ItemText", 30, kUserControl, "daDariDoza");
}

// Binary mode keeps the CR LF pairs as they are stored. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A temporary folder with its own registry file; the log folder is set per test.
class ErrorReportingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Error::ResetForTests();
        platform::Locale::SetCurrent(platform::Locale::DeDE());
        // The process id and the test name keep runs at the same time out of each other's folders.
        dir_ = fs::temp_directory_path() /
               ("dadaridoza-report-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Must come before anything writes ErrorLog, so that the tests work on a registry file of
        // their own and start without a log folder.
        platform::Registry::SetFile(dir_ / "registry.txt");
    }
    void TearDown() override {
        platform::ClassRegistry::Instance().Unregister(kExternalErrorHandlerProgID);
        // The registry lets go of its file before the folder that holds it is deleted.
        platform::Registry::SetFile({});
        platform::SetLibraryFolder("");
        platform::Locale::SetCurrent(platform::Locale::EnUS());
        Error::ResetForTests();
        fs::remove_all(dir_);
    }
    void SetLogFolder(const std::string& value) {
        platform::Registry::Current().SetString(platform::HKEY_CURRENT_USER, "Software\\VandrelXP",
                                                "ErrorLog", value);
    }
    fs::path dir_;
};

} // namespace

TEST_F(ErrorReportingTest, TheSixLineReportInAMessageBox) {
    EXPECT_EQ(
        BuildErrorReport(9, "Subscript out of range", "ItemText", 30, kUserControl, "daDariDoza"),
        kReport);
    RecordingMessageBox box;
    Report();
    ASSERT_EQ(box.calls().size(), 1u);
    EXPECT_EQ(box.calls()[0].prompt, kReport);
    EXPECT_EQ(box.calls()[0].title, "Error");
    EXPECT_EQ(box.calls()[0].style, platform::mb::Critical + platform::mb::OKOnly);
    // No ErrorLog value is set here, so no log may appear. The folder itself need not be empty,
    // since the registry file belongs in it.
    EXPECT_TRUE(fs::is_empty(dir_) || !fs::exists(dir_ / "VandrelXPError.txt"));
}

TEST_F(ErrorReportingTest, TwoReportsAppendTwoFramedLogEntries) {
    SetLogFolder(dir_.string());
    RecordingMessageBox box;
    Report();
    Report();
    EXPECT_EQ(box.calls().size(), 2u);
    std::string log = ReadFile(dir_ / "VandrelXPError.txt");
    // Each entry: the date line in the user's short date and time formats (de-DE here), the
    // report, 30 hyphens; every line ended by CR LF.
    const std::string body = "\r\n" + kReport + "\r\n" + std::string(30, '-') + "\r\n";
    // A mask for the date line: d stands for one digit and every other character for itself, so
    // the test does not depend on the clock.
    const std::string shape = "dd.dd.dddd dd:dd:dd";
    // An assertion rather than an expectation, because the loops below index into the text and
    // need its full length.
    ASSERT_EQ(log.size(), 2 * (shape.size() + body.size())) << log;
    for (std::size_t entry = 0; entry < 2; ++entry) {
        // The first entry starts at 0, the second after 19 characters of date line plus the length
        // of the body.
        std::size_t at = entry * (shape.size() + body.size());
        for (std::size_t i = 0; i < shape.size(); ++i) {
            char c = log[at + i];
            EXPECT_TRUE(shape[i] == 'd' ? (c >= '0' && c <= '9') : c == shape[i]) << log;
        }
        EXPECT_EQ(log.substr(at + shape.size(), body.size()), body);
    }
}

TEST_F(ErrorReportingTest, WhereTheErrorLogValuePoints) {
    const fs::path app = dir_ / "app";
    const fs::path logs = dir_ / "logs";
    fs::create_directories(app);
    fs::create_directories(logs);
    // This folder is what the placeholder "*app*" must lead to.
    platform::SetLibraryFolder(app.string());
    struct Case {
        std::string value;
        fs::path expected; // empty: no log anywhere
    };
    const Case cases[] = {
        {"   ", {}},
        {"", {}},
        {logs.string(), logs},
        {logs.string() + "\\", logs},
        {logs.string() + "/", logs},
        {"*app*", app},
        {(dir_ / "missing").string(), {}},
        {" " + logs.string(), {}}, // the text is used untrimmed: " /tmp/..." is another folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ErrorLog = '" + c.value + "'");
        SetLogFolder(c.value);
        RecordingMessageBox box;
        Report();
        EXPECT_EQ(box.calls().size(), 1u); // the report shows in every case
        // Both folders are checked in each case. An empty expected path equals neither, so it
        // demands that no log was written to them.
        for (const fs::path& folder : {app, logs}) {
            bool written = fs::exists(folder / "VandrelXPError.txt");
            EXPECT_EQ(written, folder == c.expected) << folder;
            // Removed so that a log from this case cannot pass for one written by the next.
            fs::remove(folder / "VandrelXPError.txt");
        }
    }

    // "*APP*" is no placeholder but a folder of that name (relative to the current folder).
    fs::create_directories(dir_ / "*APP*");
    fs::path cwd = fs::current_path();
    // The value is a relative path, so the current folder decides where it leads. It is put back
    // before the checks, which use absolute paths.
    fs::current_path(dir_);
    SetLogFolder("*APP*");
    RecordingMessageBox box;
    Report();
    fs::current_path(cwd);
    EXPECT_TRUE(fs::exists(dir_ / "*APP*" / "VandrelXPError.txt"));
    EXPECT_FALSE(fs::exists(app / "VandrelXPError.txt"));
}

// A log that is a pipe, a folder, a device or a socket is not written and holds up nothing;
// through links the entry reaches the file every name sees. The report shows each time.
TEST_F(ErrorReportingTest, TheLogOnEveryKindOfFile) {
    for (const test::FileKind& kind : test::MakeFileKinds(dir_ / "kinds", "VandrelXPError.txt")) {
        if (!kind.named) continue; // the log's name is fixed
        SCOPED_TRACE(kind.kind);
        // ErrorLog names a folder and the file name is fixed, so the parent folder of the prepared
        // file is set.
        SetLogFolder(fs::path(kind.path).parent_path().string());
        const std::string before = test::EntryOf(kind);
        RecordingMessageBox box;
        test::RunOn(kind, [] { Report(); });
        ASSERT_EQ(box.calls().size(), 1u);
        EXPECT_EQ(box.calls()[0].prompt, kReport);
        // The entry must be described the same way before and after the report, for regular files
        // too.
        EXPECT_EQ(test::EntryOf(kind), before);
        if (!kind.regular) continue;
        // Where the file has a second name, the log is read through that one, which shows that the
        // entry reached the shared file and not a new one in its place.
        const std::string log = ReadFile(kind.otherName.empty() ? kind.path : kind.otherName);
        // The earlier content still comes first, so the report was appended.
        EXPECT_EQ(log.rfind("old", 0), 0u);
        EXPECT_NE(log.find(kReport), std::string::npos);
    }
    test::RemoveFileKinds(dir_ / "kinds");
}

TEST_F(ErrorReportingTest, TheExternalHandlerGetsEightArgumentsAndAFailureShowsTheBox) {
    std::vector<Variant> seen;
    bool fail = false;
    // The handler refers to the local variables, so setting fail later changes its behaviour
    // without registering it again.
    platform::ClassRegistry::Instance().Register(std::string(kExternalErrorHandlerProgID), [&] {
        auto h = std::make_shared<platform::MemberTable>();
        h->AddMethod("RaiseError", [&](std::span<Variant> args) {
            // The arguments are copied because the span only views storage that belongs to the
            // caller.
            seen.assign(args.begin(), args.end());
            if (fail) throw platform::AutomationError(1234, "handler broke");
            return Variant();
        });
        return h;
    });
    RecordingMessageBox box;
    Report();
    // A handler that returns normally takes the place of the message box.
    EXPECT_TRUE(box.calls().empty());
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[0], Variant(GetHostExeName()));
    ASSERT_TRUE(seen[1].IsObject());
    EXPECT_EQ(seen[1].ToObject()->Get("Title"), Variant("VandrelDADariDoza"));
    EXPECT_EQ(seen[2], Variant(9));
    EXPECT_EQ(seen[3], Variant("Subscript out of range"));
    EXPECT_EQ(seen[4], Variant("ItemText"));
    EXPECT_EQ(seen[5], Variant(30));
    // The module kind arrives as the word used in the report's Module line, not as a number.
    EXPECT_EQ(seen[6], Variant("Benutzersteuerelement"));
    EXPECT_EQ(seen[7], Variant("daDariDoza"));

    fail = true;
    Report();
    // The exception from the handler does not leave ReportError; the user gets the ordinary box
    // instead.
    ASSERT_EQ(box.calls().size(), 1u);
    EXPECT_EQ(box.calls()[0].prompt, kReport);

    // A handler class that cannot be created counts as none.
    platform::ClassRegistry::Instance().Register(
        std::string(kExternalErrorHandlerProgID),
        []() -> platform::DispatchPtr { throw std::bad_alloc(); });
    Report();
    // The recorder still holds the box from the failing handler, so the second call is the one
    // from this report.
    EXPECT_EQ(box.calls().size(), 2u);
}

TEST_F(ErrorReportingTest, GetRegValueReadsWithoutChangingTheStore) {
    auto& reg = platform::Registry::Current();
    reg.SetString(platform::HKEY_CURRENT_USER, "Software\\VandrelXP", "Text", "C:\\x");
    reg.SetExpandString(platform::HKEY_CURRENT_USER, "Software\\VandrelXP", "Expand", "%TEMP%\\y");
    // Numbers come back as decimal text: 0x1234 is 4660.
    reg.SetNumber(platform::HKEY_CURRENT_USER, "Software\\VandrelXP", "Number", 0x1234);
    // 1023 characters is the longest text that is returned. One more gives an empty string, not a
    // shortened one.
    reg.SetString(platform::HKEY_CURRENT_USER, "Software\\VandrelXP", "Fits",
                  std::string(1023, 'a'));
    reg.SetString(platform::HKEY_CURRENT_USER, "Software\\VandrelXP", "TooLong",
                  std::string(1024, 'a'));
    // The explicit length 5 keeps the zero byte and the text after it in the stored value. Reading
    // stops at the zero and returns "ab".
    reg.SetString(platform::HKEY_CURRENT_USER, "Software\\VandrelXP", "Zero",
                  std::string("ab\0cd", 5));
    // Taken after the last write, so any later difference would come from the reads.
    const std::string before = ReadFile(reg.File());

    const std::uint32_t hkcu = platform::HKEY_CURRENT_USER;
    // Key and value names are found regardless of case.
    EXPECT_EQ(GetRegValue(hkcu, "software\\vandrelxp", "text"), "C:\\x");
    // The variable is returned as written, not expanded.
    EXPECT_EQ(GetRegValue(hkcu, "Software\\VandrelXP", "Expand"), "%TEMP%\\y");
    EXPECT_EQ(GetRegValue(hkcu, "Software\\VandrelXP", "Number"), "4660");
    EXPECT_EQ(GetRegValue(hkcu, "Software\\VandrelXP", "Fits").size(), 1023u);
    EXPECT_EQ(GetRegValue(hkcu, "Software\\VandrelXP", "TooLong"), "");
    EXPECT_EQ(GetRegValue(hkcu, "Software\\VandrelXP", "Zero"), "ab");
    EXPECT_EQ(GetRegValue(hkcu, "Software\\VandrelXP", "Missing"), "");
    EXPECT_EQ(GetRegValue(hkcu, "Software\\Nobody", "Text"), "");
    // An unknown root key gives an empty string, just like a missing key or value.
    EXPECT_EQ(GetRegValue(0x12345678, "Software\\VandrelXP", "Text"), "");
    EXPECT_EQ(ReadFile(reg.File()), before);
    // Looking up a missing key must not create it.
    EXPECT_FALSE(reg.KeyExists(hkcu, "Software\\Nobody"));
}

TEST_F(ErrorReportingTest, GetHostExeNameIsTheExecutable) {
    // On Linux this link leads to the binary of the running process.
    EXPECT_EQ(GetHostExeName(), fs::canonical("/proc/self/exe").string());
}

TEST_F(ErrorReportingTest, SilentErrorAndTheCreationFlag) {
    (void)Error::Global();
    Error::ResetForTests(); // as if no Error object existed yet
    EXPECT_FALSE(Error::CreationFlag().IsTrue());
    Error::Global().SilentError(platform::VBool(5));
    Error first; // the first Error object turns the switch off once more
    EXPECT_TRUE(Error::CreationFlag().IsMinusOne());
    // The 5 written through Global is gone once the first Error object exists.
    EXPECT_EQ(first.SilentError(), platform::VFalse);
    first.SilentError(platform::VBool(5)); // stored unchanged
    EXPECT_EQ(Error::SilentErrorFlag().raw(), 5);
    Error second;
    // Only the first object resets the switch; the second finds the 5 still there, as all objects
    // share one flag.
    EXPECT_EQ(second.SilentError().raw(), 5);

    // The same switch through late binding on a created Error object.
    auto obj = platform::CreateObject("VandrelDADariDoza.Error");
    // Late binding finds the member regardless of case and reads the same shared flag.
    EXPECT_EQ(obj->Get("silenterror").ToLong(), 5);
    obj->Put("SilentError", false);
    EXPECT_EQ(Error::SilentErrorFlag(), platform::VFalse);
}
