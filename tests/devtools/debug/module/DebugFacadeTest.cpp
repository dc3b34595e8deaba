// The debug panel's facade: whether the bar is open is only true while the
// panel exists and is open; asking never makes the panel; it survives scene
// loads; the custom action is the panel's.
#include "devtools/debug/DebugFacade.h"

#include "tests/services/ServicesFixture.h"

namespace services_test {
namespace {

using Plonkar::DebugModule::DebugFacade;

class DebugFacadeTest : public ServicesTest {};

TEST_F(DebugFacadeTest, IsDebugOnlyWhileThePanelExistsAndIsOpen) {
    StartGame();
    EXPECT_FALSE(DebugFacade::isDebug());
    EXPECT_EQ(world->Find(DebugFacade::kObjectName), nullptr) << "asking does not make the panel";

    DebugFacade::isDebug(true);
    EXPECT_FALSE(DebugFacade::isDebug()) << "no panel, nothing to open";
    EXPECT_FALSE(warnings.empty());

    ASSERT_TRUE(DebugFacade::Init());
    EXPECT_FALSE(DebugFacade::isDebug()) << "a new panel starts closed";
    DebugFacade::isDebug(true);
    EXPECT_TRUE(DebugFacade::isDebug());

    world->scenes().Register("Other", [](engine::World&) {});
    world->scenes().LoadScene("Other");
    RunFrames(1);
    EXPECT_TRUE(DebugFacade::isDebug()) << "the panel is kept across scene loads";

    world->DestroyImmediate(DebugFacade::instance()->gameObject().root());
    EXPECT_FALSE(DebugFacade::isDebug());
}

TEST_F(DebugFacadeTest, TheCustomActionIsThePanels) {
    StartGame();
    int runs = 0;
    DebugFacade::CustomAction([&] { ++runs; });
    DebugFacade::CustomAction()();
    EXPECT_EQ(runs, 1);
    DebugFacade::CustomAction(nullptr);
    DebugFacade::CustomAction()();  // an empty action, not a crash
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace services_test
