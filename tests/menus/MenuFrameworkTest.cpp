// The menu stack and dialog list: sorting orders of opened screens, which
// screen has the focus and hears the back key, hiding and re-showing the
// menus underneath, and the failures (closing a menu that is not on top, a
// missing template, closing what is not open).
#include "engine/input/Input.h"
#include "engine/log/Trace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "menus/framework/CanvasLayer.h"
#include "menus/framework/MenuManager.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

namespace {

// One list for all screens, since their hooks have no access to the fixture. SetUp clears it, so
// no test sees the events of another.
std::vector<std::string> g_events;

// Notes each hook under the name of the screen's object, which RegisterScreen sets to the template
// name. "back" is noted before the base handler runs, so it comes ahead of any focus events that
// the handler causes.
template <class T>
struct RecordingMenu : Menu<T> {
    std::string name() const { return this->gameObject().name(); }
    void OnMenuBecameVisible() override { g_events.push_back(name() + " visible"); }
    void OnMenuBecameInvisible() override { g_events.push_back(name() + " invisible"); }
    void OnBackPressed() override {
        g_events.push_back(name() + " back");
        Menu<T>::OnBackPressed();
    }
};
// Each screen passes itself as T, which gives each type an Instance() and Open() of its own.
struct MenuA : RecordingMenu<MenuA> {};
struct MenuB : RecordingMenu<MenuB> {};
struct MenuC : RecordingMenu<MenuC> {};

// Only gaining the focus is noted, so a dialog that loses it leaves no entry in the expected
// lists. The base handler closes the dialog on the back key.
template <class T>
struct RecordingDialog : Dialog<T> {
    std::string name() const { return this->gameObject().name(); }
    void OnDialogBecameVisible() override { g_events.push_back(name() + " visible"); }
    void OnBackPressed() override {
        g_events.push_back(name() + " back");
        Dialog<T>::OnBackPressed();
    }
};
struct DialogX : RecordingDialog<DialogX> {};
struct DialogY : RecordingDialog<DialogY> {};
// Stays out of the manager's template lists: one test needs the lookup to fail, another opens an
// instance that already stands in the scene.
struct Unregistered : RecordingDialog<Unregistered> {};
struct PopUpZ : RecordingDialog<PopUpZ> {};

// Members are built in the order they are declared. world has to stand above input, whose
// initialiser adds a subsystem to it, and log above world, so that it outlives the world.
struct MenuFramework : ::testing::Test {
    testing_support::LogCapture log;
    engine::World world;
    engine::Input* input = world.AddSubsystem<engine::Input>();
    MenuManager* manager = nullptr;

    template <class T>
    void RegisterScreen(const std::string& name, bool canvasOnChild = false, int order = 0) {
        // The factory runs at a later Open, after this function has returned, so it captures its
        // arguments by value.
        world.templates().Register(name, [name, canvasOnChild, order](engine::World& w) {
            auto* root = w.CreateObject(name);
            root->AddComponent<engine::RectTransform>();
            engine::Object* canvasObject = root;
            if (canvasOnChild) {
                canvasObject = w.CreateObject("canvas", root);
                canvasObject->AddComponent<engine::RectTransform>();
            }
            canvasObject->AddComponent<engine::Canvas>()->sortingOrder = order;
            // The screen component comes last, when the canvas that will carry its order is
            // already in place.
            root->AddComponent<T>();
            return root;
        });
    }

    void SetUp() override {
        g_events.clear();
        RegisterScreen<MenuA>("MenuA");
        RegisterScreen<MenuB>("MenuB");
        RegisterScreen<MenuC>("MenuC");
        RegisterScreen<DialogX>("DialogX");
        RegisterScreen<DialogY>("DialogY");
        // The manager looks a screen up by its type in these two lists, and each entry ties the
        // type to the name of a registered template. A type in neither list cannot be opened by
        // template.
        manager = world.CreateObject("menus")->AddComponent<MenuManager>();
        manager->menuTemplates = {MenuManager::TemplateOf<MenuA>("MenuA"), MenuManager::TemplateOf<MenuB>("MenuB"),
                                  MenuManager::TemplateOf<MenuC>("MenuC")};
        manager->dialogTemplates = {MenuManager::TemplateOf<DialogX>("DialogX"),
                                    MenuManager::TemplateOf<DialogY>("DialogY")};
    }

    void Frame() { world.RunFrame(1.0 / 60); }
    // Press and release get a frame each, so that a second call counts as a new key press.
    void Back() {
        input->PushKey("Escape", true);
        Frame();
        input->PushKey("Escape", false);
        Frame();
    }
    // Searches the children too, because the canvas may sit below the object that holds the
    // screen.
    static int Order(engine::Component* screen) {
        return screen->gameObject().GetComponentInChildren<engine::Canvas>(true)->sortingOrder;
    }
    // Returns the list and leaves it empty, so each check sees only what happened since the last
    // call.
    std::vector<std::string> TakeEvents() { return std::exchange(g_events, {}); }
};

// A new screen takes the highest order among the open menus and dialogs, plus one. With nothing
// open the count starts from 0, hence 1 for the first menu and 2 for the dialog.
TEST_F(MenuFramework, OpenedScreensDrawAboveEverythingAlreadyOpen) {
    MenuA::Open();
    EXPECT_EQ(Order(MenuA::Instance()), 1) << "the first menu on an empty manager";
    DialogX::Open();
    EXPECT_EQ(Order(DialogX::Instance()), 2);

    // A menu at 5 and a dialog at 7: the next dialog goes to 8.
    MenuA::Instance()->gameObject().GetComponent<engine::Canvas>()->sortingOrder = 5;
    DialogX::Instance()->gameObject().GetComponent<engine::Canvas>()->sortingOrder = 7;
    DialogY::Open();
    EXPECT_EQ(Order(DialogY::Instance()), 8);
    // A menu opened later goes above both dialogs too.
    MenuB::Open();
    // The highest of 5, 7 and 8, plus one.
    EXPECT_EQ(Order(MenuB::Instance()), 9);
    EXPECT_TRUE(log.Has("OpenMenu: MenuB"));
}

// A pop-up built among the pop-ups' canvases (the reward pop-up) stays in
// front of every screen, however many screens are open under it, and the
// screens' own orders go on counting among themselves.
TEST_F(MenuFramework, APopUpStaysAmongThePopUpsWhateverIsOpenUnderIt) {
    // The order built into the template's canvas decides which group the screen counts in. This
    // one starts at the base of the pop-ups, while the other templates start at 0.
    RegisterScreen<PopUpZ>("PopUpZ", false, build::SortingOrder(build::CanvasLayer::Popup));
    manager->dialogTemplates.push_back(MenuManager::TemplateOf<PopUpZ>("PopUpZ"));
    const int firstPopUp = build::SortingOrder(build::CanvasLayer::Popup, 1);
    MenuA::Open();
    // Stands for a deep pile of screens. The later ones go on from here with 71, 72 and 73, and
    // the pop-up's much higher order is left out of that count.
    MenuA::Instance()->gameObject().GetComponent<engine::Canvas>()->sortingOrder = 70;
    PopUpZ::Open();
    EXPECT_EQ(Order(PopUpZ::Instance()), firstPopUp) << "in front of the menu at 70, among the pop-ups";
    DialogY::Open();
    EXPECT_EQ(Order(DialogY::Instance()), 71) << "a screen's dialog counts among the screens";
    MenuB::Open();
    EXPECT_EQ(Order(MenuB::Instance()), 72);
    PopUpZ::Close();
    PopUpZ::Open();
    // The closed pop-up no longer counts, though no frame has run since, so the new one gets the
    // first place again and not the second.
    EXPECT_EQ(Order(PopUpZ::Instance()), firstPopUp);
    DialogX::Open();
    EXPECT_EQ(Order(DialogX::Instance()), 73);
}

TEST_F(MenuFramework, AMenuHidesTheMenusUnderneathOnlyWhenItSaysSo) {
    // Registering the name again replaces the template from SetUp. The flag is set in the factory,
    // so it already holds when Open puts the menu on the stack.
    world.templates().Register("MenuC", [](engine::World& w) {
        auto* root = w.CreateObject("MenuC");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<MenuC>()->DisableMenusUnderneath = false;
        return root;
    });
    MenuA::Open();
    MenuB::Open();
    EXPECT_FALSE(MenuA::Instance()->gameObject().activeSelf()) << "B hides A by default";
    MenuC::Open();
    EXPECT_TRUE(MenuB::Instance()->gameObject().activeSelf()) << "C leaves B on";
    // Opening C must not wake what B has hidden: a menu that leaves the others alone neither hides
    // nor shows them.
    EXPECT_FALSE(MenuA::Instance()->gameObject().activeSelf()) << "A stays hidden by B";

    MenuC::Close();
    MenuB::Close();
    EXPECT_TRUE(MenuA::Instance()->gameObject().activeSelf()) << "A comes back when B closes";
    // Closed in this frame and reopened at once: a new B, not the dying one.
    MenuB::Open();
    ASSERT_NE(MenuB::Instance(), nullptr);
    EXPECT_FALSE(MenuB::Instance()->gameObject().destroyed());
    // A and the new B. The B that was closed has left the stack at once, without waiting for a
    // frame.
    EXPECT_EQ(manager->menuStack.size(), 2u);
}

TEST_F(MenuFramework, FocusMovesBetweenTheTopMenuAndTheDialogs) {
    MenuA::Open();
    TakeEvents();
    DialogX::Open();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MenuA invisible", "DialogX visible"}));
    MenuB::Open();
    // A is told again that it is invisible, although the dialog had already taken its focus. The
    // covered menu hears this on each opening above it.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MenuA invisible", "MenuB visible"}));
    MenuB::Close();
    // Focus goes to the highest order left: the dialog has 2 and A has 1.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"DialogX visible"})) << "the dialog is in front of A";
    DialogX::Close();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"MenuA visible"}));
}

TEST_F(MenuFramework, TheBackKeyReachesTheFrontDialogThenTheNextOne) {
    MenuA::Open();
    DialogX::Open();
    DialogY::Open();
    ASSERT_EQ(Order(MenuA::Instance()), 1);
    ASSERT_EQ(Order(DialogX::Instance()), 2);
    ASSERT_EQ(Order(DialogY::Instance()), 3);
    // Closing now only hides this dialog, so the same instance can be opened again later.
    DialogY::Instance()->DestroyWhenClosed = false;
    TakeEvents();

    Back();
    // One key press reaches one dialog. Y closes itself, and X gets the focus but must not hear
    // the same press.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"DialogY back", "DialogX visible"}));
    ASSERT_NE(DialogY::Instance(), nullptr) << "hidden, not destroyed";
    EXPECT_FALSE(DialogY::Instance()->gameObject().activeSelf());

    Back();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"DialogX back", "MenuA visible"}));
    Frame();
    EXPECT_EQ(DialogX::Instance(), nullptr) << "destroyed on close";

    // The hidden dialog opens again with a new order above the menu.
    DialogY::Open();
    EXPECT_TRUE(DialogY::Instance()->gameObject().activeSelf());
    // Only A, at 1, is still open, so the dialog gets 2. Its old order of 3 does not count while
    // it is hidden.
    EXPECT_EQ(Order(DialogY::Instance()), 2);
}

// A dialog hears the key only if its order is above that of a reference: the top menu or, with no
// menu, the first dialog. With two dialogs at 1 and 2, the second passes.
TEST_F(MenuFramework, WhoHearsTheBackKey) {
    struct Case {
        const char* name;
        bool menu;
        int dialogs;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"nothing open", false, 0, {}},
        {"a menu alone", true, 0, {"MenuA back"}},
        // The only dialog is the reference it would have to be in front of.
        {"a single dialog and no menu", false, 1, {}},
        // The second is in front of the first; once it has gone the first is the reference itself.
        {"two dialogs and no menu: the second", false, 2, {"DialogY back"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.menu) MenuA::Open();
        if (c.dialogs > 0) DialogX::Open();
        if (c.dialogs > 1) DialogY::Open();
        TakeEvents();
        Back();
        EXPECT_EQ(TakeEvents(), c.heard);
        // Clear the stage for the next case.
        if (auto* y = DialogY::Instance()) manager->CloseDialog(y);
        if (auto* x = DialogX::Instance()) manager->CloseDialog(x);
        while (manager->TopMenu()) manager->CloseTopMenu();
        // Closed screens go away with a frame. Without it Instance() could still return one of
        // them in the next case.
        Frame();
        TakeEvents();
    }
}

TEST_F(MenuFramework, ClosingWhatIsNotOnTopOrNotOpenChangesNothing) {
    MenuA::Open();
    MenuB::Open();
    MenuA* a = MenuA::Instance();
    // B covers A, so the call is refused with a log line and the stack keeps both menus.
    manager->CloseMenu(a);
    EXPECT_TRUE(log.Has("MenuA cannot be closed because it is not on top of stack"));
    ASSERT_EQ(manager->menuStack.size(), 2u);
    EXPECT_EQ(manager->TopMenu(), MenuB::Instance());

    // With no dialog of a type alive, Close does nothing and logs nothing.
    const auto before = log.lines.size();
    DialogX::Close();
    EXPECT_EQ(log.lines.size(), before);
    EXPECT_EQ(manager->dialogs.size(), 0u);

    manager->CloseTopMenu();
    manager->CloseTopMenu();
    // No frame has run since A was closed, so its object is still there to be named in the
    // message.
    manager->CloseMenu(a);
    EXPECT_TRUE(log.Has("MenuA cannot be closed because menu stack is empty"));
}

// Each screen traces its opening and closing once, however often it is opened.
TEST_F(MenuFramework, OpeningAndClosingAScreenIsTraced) {
    std::vector<std::string> lines;
    engine::Trace::SetEnabled(true);
    // Cuts whatever stands before the word "window". If a line lacks it, find returns npos, and
    // npos + 1 wraps to 0, so the whole line is kept and the comparison fails.
    engine::Trace::SetSink([&](const std::string& line) { lines.push_back(line.substr(line.find(" window ") + 1)); });
    MenuA::Open();
    DialogX::Open();
    DialogX::Open();  // already open
    DialogX::Close();
    manager->CloseMenu(MenuB::Instance());  // not open: nothing closes
    manager->CloseTopMenu();
    // The sink holds a reference to the local list, so it has to be removed before the test
    // returns.
    engine::Trace::ResetSink();
    engine::Trace::SetEnabled(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"window MenuA open", "window DialogX open", "window DialogX close",
                                               "window MenuA close"}));
}

// The failed lookup ends in a log line and not in an exception that reaches the caller, and no
// half-opened dialog stays in the list.
TEST_F(MenuFramework, AMissingTemplateIsAnErrorNamingTheType) {
    Unregistered::Open();
    EXPECT_TRUE(log.Has("MissingReferenceException: no dialog template of type Unregistered"));
    EXPECT_EQ(Unregistered::Instance(), nullptr);
    EXPECT_TRUE(manager->dialogs.empty());
}

// B hides A although a dialog lies between them. When B closes, A has to be shown again even
// though the focus goes to the dialog.
TEST_F(MenuFramework, ClosingAMenuBringsBackTheMenusUnderAnOpenDialog) {
    MenuA::Open();
    DialogX::Open();
    MenuB::Open();
    ASSERT_FALSE(MenuA::Instance()->gameObject().activeSelf());
    MenuB::Close();
    EXPECT_TRUE(MenuA::Instance()->gameObject().activeSelf()) << "the dialog floats over A, not an empty screen";
}

TEST_F(MenuFramework, ScreensPlacedInASceneOpenThroughTheirInstance) {
    auto* root = world.CreateObject("placed");
    root->AddComponent<engine::RectTransform>();
    auto* canvasObject = world.CreateObject("canvas", root);
    canvasObject->AddComponent<engine::Canvas>();
    auto* placed = root->AddComponent<Unregistered>();
    // Instance() finds the component while its object is switched off, so Open needs no template:
    // it switches the object on and gives its canvas an order.
    root->SetActive(false);
    ASSERT_EQ(Unregistered::Instance(), placed);
    Unregistered::Open();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(canvasObject->GetComponent<engine::Canvas>()->sortingOrder, 1) << "the inner canvas is ordered";
    ASSERT_EQ(manager->dialogs.size(), 1u);
    // Destroys without waiting for a frame, and Instance() must not keep a pointer to the dead
    // dialog.
    world.DestroyImmediate(root);
    EXPECT_EQ(Unregistered::Instance(), nullptr);
}

}  // namespace
