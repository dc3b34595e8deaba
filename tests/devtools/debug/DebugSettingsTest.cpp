// The debug module's settings record: read once from the data folder; a
// missing, broken or out-of-range record gives a log line and the default
// finger count, never a gesture of no fingers (which would open the bar on
// every frame) or of more fingers than a hand has.
#include "devtools/debug/DebugSettings.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

namespace {

using Plonkar::DebugModule::DebugSettings;
using testing_support::DataSandbox;
using testing_support::LogCapture;

TEST(DebugSettings, ReadOnceFromTheDataFolderAndKeptForTheProcess) {
    DataSandbox sandbox;
    sandbox.Write("DebugSettings.xml", "<DebugSettings><touchesToSwipe>4</touchesToSwipe></DebugSettings>");
    DebugSettings::Reset();
    EXPECT_EQ(DebugSettings::Instance().touchesToSwipe, 4);
    EXPECT_EQ(DebugSettings::Instance().editorKeys, DebugSettings{}.editorKeys) << "unset fields keep theirs";
    sandbox.Write("DebugSettings.xml", "<DebugSettings><touchesToSwipe>5</touchesToSwipe></DebugSettings>");
    EXPECT_EQ(DebugSettings::Instance().touchesToSwipe, 4);
    DebugSettings::Reset();
}

TEST(DebugSettings, ADamagedRecordGivesALogLineAndASaneFingerCount) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        int fingers;
        bool logged;
    };
    const Case cases[] = {
        {"missing", nullptr, 3, true},
        {"not XML", "<html>", 3, true},
        {"another record", "<RateUsSettings/>", 3, true},
        {"not a number", "<DebugSettings><touchesToSwipe>many</touchesToSwipe></DebugSettings>", 3, true},
        {"no fingers", "<DebugSettings><touchesToSwipe>0</touchesToSwipe></DebugSettings>", 3, true},
        {"one finger, any drag", "<DebugSettings><touchesToSwipe>1</touchesToSwipe></DebugSettings>", 3, true},
        {"negative", "<DebugSettings><touchesToSwipe>-4</touchesToSwipe></DebugSettings>", 3, true},
        {"more than a hand", "<DebugSettings><touchesToSwipe>11</touchesToSwipe></DebugSettings>", 3, true},
        {"two, the fewest", "<DebugSettings><touchesToSwipe>2</touchesToSwipe></DebugSettings>", 2, false},
        {"ten, the most", "<DebugSettings><touchesToSwipe>10</touchesToSwipe></DebugSettings>", 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataSandbox sandbox;
        if (c.text) sandbox.Write("DebugSettings.xml", c.text);
        LogCapture log;
        DebugSettings::Reset();
        EXPECT_EQ(DebugSettings::Instance().touchesToSwipe, c.fingers);
        EXPECT_EQ(log.Has("DebugSettings"), c.logged) << log.All();
        DebugSettings::Reset();
    }
}

}  // namespace
