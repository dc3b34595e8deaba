// Links and device facts: a headless run records the link it was asked to
// open, traces it, and reports a fixed model.
#include "engine/app/Device.h"
#include "engine/log/Trace.h"

#include <gtest/gtest.h>

namespace {

TEST(Device, HeadlessRecordsTheLinkInsteadOfOpeningIt) {
    engine::Device::SetHeadless(true);
    std::vector<std::string> lines;
    engine::Trace::SetEnabled(true);
    engine::Trace::SetSink([&](const std::string& l) { lines.push_back(l); });
    engine::Device::OpenURL("mailto:help@example.org?subject=Grumbold%2FSuggestion");
    engine::Trace::ResetSink();
    engine::Trace::SetEnabled(false);
    EXPECT_EQ(engine::Device::lastOpenedURL(), "mailto:help@example.org?subject=Grumbold%2FSuggestion");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" url mailto:help@example.org?subject=Grumbold%2FSuggestion"), std::string::npos) << lines[0];
    EXPECT_EQ(engine::Device::model(), "Headless");
    EXPECT_FALSE(engine::Device::operatingSystem().empty());
    EXPECT_FALSE(engine::Device::graphicsDeviceName().empty());
}

}  // namespace
