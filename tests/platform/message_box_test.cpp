// Message boxes: the headless one on standard error, and the recording fake of the tests.
#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/recording.h"

#include <gtest/gtest.h>

using namespace dadaridoza::platform;

TEST(MessageBox, HeadlessWritesToStandardErrorAndAnswersTheDefaultButton) {
    struct Case {
        std::uint32_t style;
        int answer;
    };
    // The style is a sum of a button set, a default button and an icon. Without a default button
    // the first one answers, so YesNo gives Yes; YesNoCancel with DefaultButton3 gives the third,
    // Cancel, and the icon changes nothing.
    const Case cases[] = {
        {mb::OKOnly, mbr::OK},
        {mb::OKCancel + mb::DefaultButton2, mbr::Cancel},
        {mb::YesNoCancel + mb::DefaultButton3 + mb::Question, mbr::Cancel},
        {mb::YesNo, mbr::Yes},
        {mb::AbortRetryIgnore + mb::DefaultButton2, mbr::Retry},
        {mb::RetryCancel + mb::Critical, mbr::Retry},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultMessageBoxAnswer(c.style), c.answer) << c.style;
    ::testing::internal::CaptureStderr();
    int answer = MsgBox("line one\r\nline two", mb::YesNo + mb::DefaultButton2, "Title");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, mbr::No);
    // The carriage return and line feed in the prompt come out as one line feed, and one more ends
    // the message.
    EXPECT_EQ(err, "[Title] line one\nline two\n");
}

TEST(MessageBox, RecordingFakeRecordsAndRestoresTheHandler) {
    std::vector<std::string> outer;
    // This outer handler gives the fake something to put back. It refers to the local vector, so
    // it has to be replaced before the test returns.
    auto previous =
        SetMessageBoxHandler([&](const std::string& p, std::uint32_t, const std::string&) {
            outer.push_back(p);
            return mbr::Ignore;
        });
    {
        RecordingMessageBox fake(mbr::No);
        EXPECT_EQ(MsgBox("hello", mb::YesNo + mb::Information), mbr::No);
        ASSERT_EQ(fake.calls().size(), 1u);
        EXPECT_EQ(fake.calls()[0].prompt, "hello");
        EXPECT_EQ(fake.calls()[0].style, mb::YesNo + mb::Information);
        EXPECT_EQ(fake.calls()[0].title, "VandrelDADariDoza"); // the default title
    }
    // Ignore comes from the outer handler, and its list lacks "hello", so the fake neither stayed
    // installed nor passed its call on.
    EXPECT_EQ(MsgBox("after"), mbr::Ignore);
    EXPECT_EQ(outer, std::vector<std::string>{"after"});
    SetMessageBoxHandler(std::move(previous));
}
