// The event interface: raising to the sink the host installed, arguments the host changes
// coming back to the raiser, and a handler's exception failing the raising statement.
#include "config_fixture.h"

#include "core/procedure.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/recording.h"

namespace dadaridoza::testing {
namespace {

// Checks how the list raises events into a sink that the host installs. RecordingSink notes the
// handler calls with their arguments as they arrive, and some handlers then change the
// by-reference ones, so a test sees both directions of the call. The tests raise through
// SettingsTestAccess::Raise or through the list's own members and compare the whole log, so an
// unexpected event fails as surely as a lacking one. A sink hears only what is raised while
// SetEventSink has it installed.
class RecordingSink : public __daDariDoza {
public:
    platform::EventRecorder log;
    bool throwInScroll = false;

    void ItemCheck(std::int32_t Row, std::int32_t Column, VBool NewValue, VBool& Cancel) override {
        // NewValue is logged by its raw number, so True shows as -1: the arguments 2, 3, True give
        // "ItemCheck 2 3 -1".
        log.Record("ItemCheck " + std::to_string(Row) + " " + std::to_string(Column) + " " +
                   std::to_string(NewValue.raw()));
        Cancel = VBool(true);
    }
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
        log.Record("MouseMove " + std::to_string(Button) + " " + std::to_string(Shift));
        Button = 0;
        // X is changed relative to what came in, so 5 turning into 15 proves the argument
        // travelled both ways. Shift is left as it is.
        X += 10;
        Y = -1;
    }
    void ErrorWrongIndex(Variant& Index) override {
        log.Record("ErrorWrongIndex " + Index.ToString());
        Index = Variant(std::int32_t{0});
    }
    void Scroll() override {
        log.Record("Scroll");
        // The event is logged before the throw, and 380 is the number the raiser's report has to
        // carry.
        if (throwInScroll) throw platform::AutomationError(380, "from the host");
    }
    void SortDone() override { log.Record("SortDone"); }
    void Click() override { log.Record("Click"); }
};

TEST_F(ConfigTest, EventsReachTheInstalledSinkAndByReferenceArgumentsComeBack) {
    // With no sink nothing happens.
    SettingsTestAccess::Raise(*list, &__daDariDoza::Scroll);

    RecordingSink sink;
    list->SetEventSink(&sink);
    EXPECT_EQ(list->EventSink(), &sink);

    VBool cancel;
    SettingsTestAccess::Raise(*list, &__daDariDoza::ItemCheck, 2, 3, VBool(true), cancel);
    EXPECT_TRUE(cancel.IsMinusOne());

    std::int16_t button = 1, shift = 2;
    float x = 5, y = 6;
    SettingsTestAccess::Raise(*list, &__daDariDoza::MouseMove, button, shift, x, y);
    EXPECT_EQ(button, 0);
    EXPECT_EQ(x, 15.0f);
    EXPECT_EQ(y, -1.0f);

    Variant index(std::int32_t{7});
    SettingsTestAccess::Raise(*list, &__daDariDoza::ErrorWrongIndex, index);
    EXPECT_EQ(index.ToLong(), 0);

    EXPECT_EQ(sink.log.Events(),
              (std::vector<std::string>{"ItemCheck 2 3 -1", "MouseMove 1 2", "ErrorWrongIndex 7"}));

    list->SetEventSink(nullptr);
    SettingsTestAccess::Raise(*list, &__daDariDoza::Scroll);
    // Still three entries: the Scroll raised after the sink was taken out did not reach it.
    EXPECT_EQ(sink.log.Events().size(), 3u);
}

TEST_F(ConfigTest, AHandlersExceptionFailsTheStatementThatRaisedTheEvent) {
    RecordingSink sink;
    sink.throwInScroll = true;
    list->SetEventSink(&sink);

    bool after = false;
    Procedure p{"VS_Scroll", kUserControl, "daDariDoza"};
    p.run([&] {
        // The sink's exception leaves Raise inside step 10 and ends the run, so step 20 never sets
        // after. The report joins the sink's number with the procedure name given above.
        p.step(10, [&] { SettingsTestAccess::Raise(*list, &__daDariDoza::Scroll); });
        p.step(20, [&] { after = true; });
    });
    const auto got = Reports();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (std::pair<int, std::string>{380, "VS_Scroll"}));
    EXPECT_FALSE(after);
}

TEST_F(ConfigTest, TheListsOwnRaisersUseTheSink) {
    RecordingSink sink;
    list->SetEventSink(&sink);
    list->ColumnsAdd("a");
    list->RowsAdd(-1, ",", "2");
    list->RowsAdd(-1, ",", "1");
    // The rows go in as "2", "1", so the sort has work to do. The log must then hold one SortDone
    // and nothing from the three adds.
    list->Sort(1, cAscending, cSortText);
    EXPECT_EQ(sink.log.Events(), (std::vector<std::string>{"SortDone"}));
}

TEST_F(ConfigTest, StartingUpTellsTheHostNothing) {
    // Rows and a current row that the start-up clears, with Click on index changes asked for.
    list->ColumnsAdd("a");
    list->RowsAdd(-1, ",", "x");
    list->ClickOnIndexChange(VBool(true));
    list->ListIndex(0);
    RecordingSink sink;
    // Installed after the set-up, so the log can hold only what ReadProperties and InitProperties
    // raise.
    list->SetEventSink(&sink);

    platform::PropertyBag bag;
    // Stored as True because a missing key would load as False, and the reset of the current row
    // would then have no Click to hold back.
    bag.Store("ClickOnIndexChange", Variant(VBool(true)));
    list->ReadProperties(bag);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(list->RowsCount(), 0);
    list->InitProperties();
    EXPECT_TRUE(sink.log.Events().empty());
}

} // namespace
} // namespace dadaridoza::testing
