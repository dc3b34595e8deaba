// The single-instance scheme: found in the scene, auto-created once under
// "AutoSinglentons", the one-time hook, a second instance, and opting out.
#include "core/singleton/SinglentonComponent.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace {

// Deriving from the template with its own type gives Fader its own registry and instance, apart
// from those of the other test types here.
struct Fader : grumbold::SinglentonComponent<Fader> {
    // Counts how often the scheme runs the one-time hook, so a second run shows up as 2.
    void AwakeSinglenton() { ++hooks; }
    static inline int hooks = 0;
};

struct OptedOut : grumbold::SinglentonComponent<OptedOut> {
    bool isSinglentonObject() const override { return false; }
};

struct SingletonTest : ::testing::Test {
    // The counter is static and would carry its value over from the test before, while the world
    // is a fresh member for each test.
    void SetUp() override { Fader::hooks = 0; }
    engine::World world;
};

// Neither lookup may run the hook again or build an object of its own: the count stays at 1 and no
// "AutoSinglentons" root appears.
TEST_F(SingletonTest, SceneComponentIsFoundAndHookedOnce) {
    auto* placed = world.CreateObject("placed")->AddComponent<Fader>();
    EXPECT_EQ(Fader::instance(), placed);
    EXPECT_EQ(Fader::instance(), placed);
    EXPECT_EQ(Fader::hooks, 1);
    EXPECT_EQ(world.Find("AutoSinglentons"), nullptr);
}

// The order matters: InstanceIfExist is asked first because instance() creates what it doesn't
// find, after which a miss could no longer be seen.
TEST_F(SingletonTest, MissingInstanceIsMadeUnderThePersistentRoot) {
    EXPECT_EQ(Fader::InstanceIfExist(), nullptr);
    EXPECT_EQ(world.Find("AutoSinglentons"), nullptr) << "asking without creation makes nothing";
    Fader* made = Fader::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Fader");
    ASSERT_NE(made->gameObject().parent(), nullptr);
    EXPECT_EQ(made->gameObject().parent()->name(), "AutoSinglentons");
    EXPECT_TRUE(made->gameObject().persistent());
    EXPECT_EQ(Fader::instance(), made);
}

TEST_F(SingletonTest, SecondInstanceLogsAndTheFirstStaysUntilBothAreGone) {
    std::vector<std::string> errors;
    // The listener holds a reference to the local errors list, so it is removed before the test
    // leaves this scope.
    int id = engine::Log::AddListener([&](engine::LogLevel l, std::string_view t) {
        if (l == engine::LogLevel::Error) errors.emplace_back(t);
    });
    // Keeps the expected error off the console; the listener still receives it.
    engine::Log::SetConsoleEnabled(false);
    auto* first = world.CreateObject("a")->AddComponent<Fader>();
    auto* second = world.CreateObject("b")->AddComponent<Fader>();
    engine::Log::SetConsoleEnabled(true);
    engine::Log::RemoveListener(id);
    // Must stop the test on a mismatch, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Fader"), std::string::npos);
    EXPECT_EQ(Fader::instance(), first);
    world.DestroyImmediate(&first->gameObject());
    // One is left after the first is destroyed, so the second was counted too, although instance()
    // kept answering with the first.
    EXPECT_EQ(grumbold::SinglentonRegistry<Fader>::GlobalInstanceCount(), 1);
    world.DestroyImmediate(&second->gameObject());
    EXPECT_EQ(grumbold::SinglentonRegistry<Fader>::GlobalInstanceCount(), 0);
    EXPECT_EQ(Fader::InstanceIfExist(), nullptr);
}

// The component sits on a live object, yet it is missing from both the count and the lookup
// because isSinglentonObject returns false.
TEST_F(SingletonTest, OptedOutComponentIsNeitherRegisteredNorFound) {
    world.CreateObject("x")->AddComponent<OptedOut>();
    EXPECT_EQ(grumbold::SinglentonRegistry<OptedOut>::GlobalInstanceCount(), 0);
    EXPECT_EQ(OptedOut::InstanceIfExist(), nullptr);
}

}  // namespace

namespace {

// Has no AwakeSinglenton, so the hook is optional for a component.
struct Dimmer : grumbold::SinglentonComponent<Dimmer> {};

TEST_F(SingletonTest, AMissIsAnsweredAgainOnceOneIsPlacedOrSwitchedOn) {
    // Asked twice so that a repeated miss is covered as well; neither miss may hide the component
    // placed later.
    EXPECT_EQ(Dimmer::InstanceIfExist(), nullptr);
    EXPECT_EQ(Dimmer::InstanceIfExist(), nullptr);
    auto* hidden = world.CreateObject("hidden");
    // Switched off before the component is added, so the component has not been on an active
    // object when it is first looked for.
    hidden->SetActive(false);
    auto* placed = hidden->AddComponent<Dimmer>();
    EXPECT_EQ(Dimmer::InstanceIfExist(), nullptr) << "switched off: not found";
    hidden->SetActive(true);
    EXPECT_EQ(Dimmer::InstanceIfExist(), placed);
    // The lookup has just returned this component, so the next answer must be null and not a
    // pointer to the destroyed one.
    world.DestroyImmediate(hidden);
    EXPECT_EQ(Dimmer::InstanceIfExist(), nullptr);
}

}  // namespace
