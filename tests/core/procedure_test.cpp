// The error convention (core/procedure.h): skip or report and leave, failing conditions and
// loops, which exceptions count as which failure, and callers with and without a handler.
#include "core/procedure.h"

#include "dadaridoza/Error.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/registry.h"
#include "dadaridoza/platform/recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <unistd.h>
#include <vector>

using namespace dadaridoza;
using platform::AutomationError;
using platform::RecordingMessageBox;

namespace {

// Reports go to the recording message box; the registry is an empty temporary file, so no log.
class ProcedureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Error::ResetForTests();
        // The process id in the name gives test processes that run at the same time separate
        // files.
        registry_ = std::filesystem::temp_directory_path() /
                    ("dadaridoza-proc-" + std::to_string(getpid()) + ".txt");
        platform::Registry::SetFile(registry_);
    }
    void TearDown() override {
        // The registry is pointed away from the file before the file is deleted, and remove()
        // accepts a file that was never created.
        Error::ResetForTests();
        platform::Registry::SetFile({});
        std::filesystem::remove(registry_);
    }
    // The switch sits in the global Error object, so a test can turn it on without reaching the
    // Procedure that Compute creates for itself.
    static void Silent(bool on) { Error::Global().SilentError(platform::VBool(on)); }
    std::filesystem::path registry_;
};

// The noreturn attribute lets a lambda declared to give a bool consist of this call alone, with no
// return statement after it.
[[noreturn]] void Fail(int number) {
    throw AutomationError::FromNumber(number);
}

// A function with a result: steps 10..50, the failure at 20 when asked.
std::int32_t Compute(bool failAt20, std::vector<int>& ran) {
    Procedure p{"Compute", kUserControl, "daDariDoza"};
    // Declared outside the lambda given to run, so the value reached so far is still there to
    // return when the block is left early.
    std::int32_t result = 0;
    p.run([&] {
        p.step(10, [&] {
            ran.push_back(10);
            result = 1;
        });
        p.step(20, [&] {
            // Recorded ahead of the possible failure, so ran lists the steps that were started,
            // not those that were completed.
            ran.push_back(20);
            if (failAt20) Fail(9);
            result = 2;
        });
        p.step(30, [&] {
            ran.push_back(30);
            // Adding instead of assigning lets the final value show which steps took effect: 2 +
            // 10 = 12 without a failure, 1 + 10 = 11 when step 20 is skipped, and 1 when the block
            // is left at step 20.
            result += 10;
        });
    });
    return result;
}

} // namespace

TEST_F(ProcedureTest, SilentSkipsTheFailingStatementAndGoesOn) {
    Silent(true);
    RecordingMessageBox box;
    std::vector<int> ran;
    EXPECT_EQ(Compute(true, ran), 11); // the failed assignment left result at 1
    EXPECT_EQ(ran, (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(box.calls().empty());
}

TEST_F(ProcedureTest, ReportAndLeaveReturnsTheResultAsItStood) {
    RecordingMessageBox box;
    std::vector<int> ran;
    EXPECT_EQ(Compute(true, ran), 1);
    EXPECT_EQ(ran, (std::vector<int>{10, 20}));
    ASSERT_EQ(box.calls().size(), 1u);
    EXPECT_EQ(box.calls()[0].title, "Error");
    EXPECT_NE(box.calls()[0].prompt.find("Error no.: 9\r\n"), std::string::npos);
    EXPECT_NE(box.calls()[0].prompt.find("Module: Benutzersteuerelement daDariDoza\r\n"),
              std::string::npos);
    // The line number in a report is the number given to the failing step, joined to the name
    // given to the Procedure.
    EXPECT_NE(box.calls()[0].prompt.find("Line/Procedure: 20/Compute\r\n"), std::string::npos);

    ran.clear();
    EXPECT_EQ(Compute(false, ran), 12);
    // The box was not cleared, so the one report is still that of the first call; the successful
    // call added none.
    EXPECT_EQ(box.calls().size(), 1u);
}

TEST_F(ProcedureTest, FailingConditionsCountAsMetAndAFailingLoopEnds) {
    Silent(true);
    RecordingMessageBox box;
    Procedure p{"Loops", kModule, "basListView"};
    bool branch = false;
    int bodies = 0, conditionCalls = 0;
    p.run([&] {
        // The lambda never gives a value. In silent mode the failed test reads as true, so step 20
        // runs.
        if (p.test(10, [&]() -> bool { Fail(13); })) p.step(20, [&] { branch = true; });
        // The condition fails on every evaluation: the body runs, but not for ever.
        while (p.loop(30, [&]() -> bool {
            ++conditionCalls;
            Fail(5);
        }))
            p.step(40, [&] { ++bodies; });
    });
    EXPECT_TRUE(branch);
    // With a bound of 1 the next check would hold without any body having run; this one rules that
    // out.
    EXPECT_GE(bodies, 1);
    // The failure that reaches the bound ends the loop instead of counting as met, so there is one
    // body fewer than there are evaluations.
    EXPECT_EQ(bodies, Procedure::kLoopFailureBound - 1);
    EXPECT_EQ(conditionCalls, Procedure::kLoopFailureBound);
    EXPECT_TRUE(box.calls().empty());

    // A condition that fails once runs the body once more and then reads normally again.
    int i = 0, extra = 0;
    // The same Procedure runs a second block after its first loop reached the bound, and a single
    // failure here still counts as met.
    p.run([&] {
        while (p.loop(50, [&] {
            // Bodies run for i = 0, 1, 2 and 3. The evaluation at 2 throws and counts as met, the
            // body raises i to 3, and so the condition cannot fail again; at 4 it is false and the
            // loop ends.
            if (i == 2) Fail(6);
            return i < 4;
        }))
            p.step(60, [&] {
                ++i;
                ++extra;
            });
    });
    EXPECT_EQ(i, 4);
    EXPECT_EQ(extra, 4);
}

TEST_F(ProcedureTest, AFailingConditionWithoutSilentErrorReportsAndLeaves) {
    RecordingMessageBox box;
    Procedure p{"Cond", kClassModule, "SpEv"};
    bool body = false, after = false;
    // When a failure makes the block end early, run returns false, which is how the code after it
    // can tell.
    EXPECT_FALSE(p.run([&] {
        while (p.loop(10, [&]() -> bool { Fail(5); }))
            body = true;
        after = true;
    }));
    EXPECT_FALSE(body);
    EXPECT_FALSE(after);
    ASSERT_EQ(box.calls().size(), 1u);
    // A failing loop condition is reported under the loop's own number, here 10, as a failing step
    // would be.
    EXPECT_NE(box.calls()[0].prompt.find("Module: Klassenmodul SpEv\r\nLine/Procedure: 10/Cond"),
              std::string::npos);
}

TEST_F(ProcedureTest, WhichExceptionsAreFailuresAndTheirNumbers) {
    struct Case {
        std::function<void()> raise;
        std::int32_t number;
        const char* description;
    };
    // AutomationError keeps its number and text. The standard library's out-of-memory and range
    // exceptions get 7 and 9 with fixed descriptions, other standard exceptions get 5 with their
    // own text, and a thrown value that is no exception object gets 5 with the fixed description.
    const Case cases[] = {
        {[] { Fail(13); }, 13, "Type mismatch"},
        {[] { throw AutomationError(1004, "host text"); }, 1004, "host text"},
        {[] { throw std::bad_alloc(); }, 7, "Out of memory"},
        {[] { (void)std::vector<int>(2).at(5); }, 9, "Subscript out of range"},
        {[] { throw std::runtime_error("from a host"); }, 5, "from a host"},
        {[] { throw 42; }, 5, "Invalid procedure call or argument"},
    };
    for (const auto& c : cases) {
        // A new box for each case keeps the expected count at one report.
        RecordingMessageBox box;
        Procedure p{"Raise", kUserControl, "xpVScroll"};
        p.run([&] { p.step(10, c.raise); });
        ASSERT_EQ(box.calls().size(), 1u);
        const std::string& text = box.calls()[0].prompt;
        // Comparing everything before the project line, not just searching it, also catches extra
        // text around the number or description.
        EXPECT_EQ(text.substr(0, text.find("\r\nProject")),
                  "Error no.: " + std::to_string(c.number) +
                      "\r\nError description: " + c.description);
    }
}

TEST_F(ProcedureTest, CalleesWithAndWithoutTheirOwnHandler) {
    RecordingMessageBox box;
    // Without a handler (or a host's event handler): the failure is the caller's statement's.
    auto eventSink = [] { throw AutomationError(380, "Invalid property value"); };
    // With a handler: it reports itself and returns normally to the caller.
    auto handled = [] {
        Procedure q{"Inner", kUserControl, "VBtnUp"};
        q.run([&] { q.step(10, [] { Fail(6); }); });
    };
    Procedure p{"Outer", kUserControl, "daDariDoza"};
    std::vector<int> ran;
    p.run([&] {
        // Inner catches and reports its own failure, so to this step the call succeeded and the
        // next statement records 10.
        p.step(10, [&] {
            handled();
            ran.push_back(10);
        });
        // The exception passes out of eventSink into this step, which skips the push_back; as
        // silent mode is off, Outer reports it and step 30 never starts.
        p.step(20, [&] {
            eventSink();
            ran.push_back(20);
        });
        p.step(30, [&] { ran.push_back(30); });
    });
    EXPECT_EQ(ran, std::vector<int>{10});
    ASSERT_EQ(box.calls().size(), 2u);
    EXPECT_NE(box.calls()[0].prompt.find("10/Inner"), std::string::npos);
    EXPECT_NE(box.calls()[1].prompt.find("Error no.: 380"), std::string::npos);
    EXPECT_NE(box.calls()[1].prompt.find("20/Outer"), std::string::npos);
}

TEST_F(ProcedureTest, LeaveExitsWithoutAReport) {
    RecordingMessageBox box;
    Procedure p{"Exit", kUserControl, "daDariDoza"};
    bool after = false;
    EXPECT_FALSE(p.run([&] {
        // Leaving from inside a step ends the whole block, not just that step, so the assignment
        // below is not reached.
        p.step(10, [&] { p.leave(); });
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_TRUE(box.calls().empty());
    // run returned false here just as it does after a reported failure; failed() staying false
    // marks this exit as a deliberate one.
    EXPECT_FALSE(p.failed());
}
