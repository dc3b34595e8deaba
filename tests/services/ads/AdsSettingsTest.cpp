// The advertising networks' settings record: read once from the data folder,
// and its placeholders, with a log line, when the file is missing or broken.
#include "services/ads/AdsSettings.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

namespace {

using testing_support::DataSandbox;
using testing_support::LogCapture;

TEST(AdsSettings, ReadOnceFromTheDataFolderAndKeptForTheProcess) {
    DataSandbox sandbox;
    sandbox.Write("AdsSettings.xml", "<AdsSettings><VungleIdIOS>deployment-vungle</VungleIdIOS></AdsSettings>");
    // The record lives as long as the process, so one loaded by an earlier test would otherwise
    // answer here instead of the sandbox's file.
    AdsSettings::Reset();
    EXPECT_EQ(AdsSettings::Instance().VungleIdIOS, "deployment-vungle");
    EXPECT_EQ(AdsSettings::Instance().VungleIdAndroid, AdsSettings{}.VungleIdAndroid) << "unset fields keep theirs";
    // There is no Reset after this write, so the first value must still be returned.
    sandbox.Write("AdsSettings.xml", "<AdsSettings><VungleIdIOS>changed</VungleIdIOS></AdsSettings>");
    EXPECT_EQ(AdsSettings::Instance().VungleIdIOS, "deployment-vungle");
    // Keeps this sandbox's values from reaching later tests.
    AdsSettings::Reset();
}

TEST(AdsSettings, AMissingOrBrokenFileGivesThePlaceholdersWithALogLine) {
    // A null pointer writes no file at all, "<html>" is never closed, and "<RateUsSettings/>" is
    // well formed but has the wrong root element.
    for (const char* text : {static_cast<const char*>(nullptr), "<html>", "<RateUsSettings/>"}) {
        SCOPED_TRACE(text ? text : "missing");
        DataSandbox sandbox;
        if (text) sandbox.Write("AdsSettings.xml", text);
        // Must exist before Instance() reads the file, or the line would be missed.
        LogCapture log;
        AdsSettings::Reset();
        EXPECT_EQ(AdsSettings::Instance(), AdsSettings{});
        EXPECT_TRUE(log.Has("AdsSettings"));
        AdsSettings::Reset();
    }
}

}  // namespace
