// The debug dialogs: ids from 1 per layer, one dialog on screen and the
// rest queued in order, buttons that act and then close, the backdrop's
// tap, the grid's line count, and the mended cases: an id the layer does
// not hold is ignored with a log line, and a dialog that has gone takes
// the backdrop down with it so that the next one shows.
#include "devtools/debug/windows/ModalWindow.h"

#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/UILayout.h"
#include "devtools/debug/windows/PopUpWindow.h"
#include "tests/devtools/debug/DebugWorld.h"

namespace debug_test {
namespace {

using Plonkar::DebugModule::DebugWindows::ModalWindow;
using Plonkar::DebugModule::DebugWindows::PopUpWindow;

// Fixture for the dialog layer of a started debug world. The tests create dialogs through the
// layer, drive them by direct calls, click events or taps, and then read the layer's own state:
// the map of dialogs, the waiting queue, the active id and the backdrop panel. Button actions
// record their captions, so a test can tell which action ran.
class ModalWindowTest : public DebugWorldTest {
protected:
    void SetUp() override {
        DebugWorldTest::SetUp();
        StartDebugWorld();
        modal = ModalWindow::instance();
        ASSERT_NE(modal, nullptr);
    }
    // Only creates the dialog; a test must call Show to bring it up. Each button is given the id
    // -1, so with several captions they share one key in ButtonList, and the key finds the last
    // one: {"One", "Two"} leaves "Two" under -1.
    int Dialog(const std::string& question, std::vector<std::string> captions = {"OK"}) {
        std::vector<Plonkar::DebugModule::DebugWindows::ButtonInfo> buttons;
        for (auto& c : captions) buttons.push_back({c, [this, c] { pressed.push_back(c); }, -1});
        return modal->CreateDialogBox(question, buttons);
    }
    // Checks the map entry, then the object handle, then the active flag, so it gives false for a
    // dialog that is waiting, closed or destroyed. Press has no such guard: its at() calls throw
    // for an unknown id.
    bool Visible(int id) {
        auto it = modal->dialogMap.find(id);
        return it != modal->dialogMap.end() && it->second.Object && it->second.Object->activeSelf();
    }
    bool Backdrop() const { return modal->panel && modal->panel->activeSelf(); }
    /// Presses a dialog's button through its click event.
    void Press(int id, int buttonId = -1) { modal->dialogMap.at(id).ButtonList.at(buttonId)->onClick.Invoke(); }

    // Belongs to the scene that was current in SetUp. A test that loads another scene must ask
    // instance() again, as the numbering test does.
    ModalWindow* modal = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(ModalWindowTest, IdsStartAtOnePerLayerAndAgainAfterDestroyAll) {
    EXPECT_EQ(Dialog("a"), 1);
    EXPECT_EQ(Dialog("b"), 2);
    modal->DestroyAll();
    EXPECT_EQ(Dialog("c"), 1);
    // Id 2 was "b" before DestroyAll, and only "c" has been made since, so finding a 2 here would
    // mean an old dialog had been left in the map.
    EXPECT_FALSE(modal->HasWindow(2));

    world->scenes().Register("Other", [](engine::World&) {});
    world->scenes().LoadScene("Other");
    RunFrames(2);
    auto* fresh = ModalWindow::instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->HasWindow(1)) << "a new scene has a new layer";
    EXPECT_EQ(fresh->CreateDialogBox("d", {}), 1);
}

TEST_F(ModalWindowTest, OneDialogAtATimeTheRestInTheOrderAsked) {
    const int a = Dialog("a"), b = Dialog("b"), c = Dialog("c");
    modal->Show(a, true);
    modal->Show(b, true);
    modal->Show(c, true);
    EXPECT_TRUE(Visible(a));
    EXPECT_FALSE(Visible(b));
    // The queue holds only the dialogs that wait; "a" is on screen and is tracked by activeWindow
    // instead.
    EXPECT_EQ(modal->queueWindows, (std::vector<int>{b, c}));
    modal->Show(a, false);
    EXPECT_TRUE(Visible(b));
    EXPECT_TRUE(Backdrop());
    // Show with false also takes a waiting id out of the queue. Were c left there, closing b would
    // bring it up and the backdrop would stay.
    modal->Show(c, false);  // cancelled while it waits
    modal->Show(b, false);
    EXPECT_FALSE(Backdrop());
    EXPECT_EQ(modal->activeWindow, -1);
    // The number in each name is the dialog's id. There is no line for DebugDialog_3, because c
    // was cancelled before it reached the screen, and 1 closes before 2 opens.
    EXPECT_EQ(Traced("window"), (std::vector<std::string>{"DebugDialog_1 open", "DebugDialog_1 close",
                                                          "DebugDialog_2 open", "DebugDialog_2 close"}));
}

TEST_F(ModalWindowTest, ShowingTheDialogOnScreenAgainQueuesItAndClosingItClearsThat) {
    const int a = Dialog("a");
    modal->Show(a, true);
    // The layer does not treat this as a repeat to drop: the id goes into the queue although its
    // dialog is already up. Closing must therefore clear it from there as well, or the dialog
    // would come straight back.
    modal->Show(a, true);
    EXPECT_EQ(modal->queueWindows, (std::vector<int>{a}));
    modal->Show(a, false);
    EXPECT_FALSE(Backdrop());
    EXPECT_TRUE(modal->queueWindows.empty());
}

TEST_F(ModalWindowTest, AButtonActsThenClosesItsDialogAndWhatItOpenedFollows) {
    int second = -1;
    // The action runs before its dialog closes, so the inner Show finds "first" still up and
    // queues "second". The id is written through the reference during Press, so it is -1 until
    // then. "Next" has no action at all, and pressing it must still close its dialog.
    const int first = modal->Show("first", {{"Levels", [&] { second = modal->Show("second", {{"Next", nullptr, -1}}); }, -1}});
    EXPECT_TRUE(Visible(first));
    Press(first);
    EXPECT_FALSE(Visible(first));
    EXPECT_TRUE(Visible(second)) << "queued while the first was on screen, shown once it closed";
    Press(second);
    EXPECT_FALSE(Backdrop());
}

TEST_F(ModalWindowTest, ATapOnTheBackdropClosesTheDialogUnlessItsActionsWereReplaced) {
    const int a = Dialog("a", {"One", "Two"});
    modal->Show(a, true);
    RunFrames(2);
    Tap(At(0.5f, 0.5f));  // between the buttons, on the dialog's plate
    EXPECT_TRUE(Visible(a)) << "the dialog itself is not the backdrop";
    // Close to a corner of the screen, outside the dialog's plate, so the tap lands on the
    // backdrop.
    Tap(At(0.02f, 0.02f));
    EXPECT_FALSE(Visible(a));
    EXPECT_FALSE(Backdrop());

    int taps = 0;
    // The list given here takes the place of the default closing, hence one counted tap and a
    // dialog that stays up. It also shows that closing only hides a dialog: the same id can be
    // changed and shown again.
    modal->SetBackgroundClick(a, {[&] { ++taps; }});
    modal->Show(a, true);
    RunFrames(1);
    Tap(At(0.02f, 0.02f));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(Visible(a));

    // A real tap on a button runs its action and closes the dialog.
    auto* two = modal->dialogMap.at(a).ButtonList.at(-1).Get();
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->gameObject().name(), "Two") << "a later button of the same id replaces the entry";
    // Goes through the input path at the button's real place on screen, unlike Press, which
    // invokes the click event directly. The button still closes the dialog even though the
    // backdrop's action was replaced.
    Tap(engine::UILayout::ScreenBounds(two->gameObject()).center());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Two"}));
    EXPECT_FALSE(Visible(a));
}

TEST_F(ModalWindowTest, TheLineCountIsClampedToOneToNine) {
    const int a = Dialog("a");
    auto* grid = modal->dialogMap.at(a).Object->GetComponentInChildren<engine::GridLayoutGroup>(true);
    ASSERT_NE(grid, nullptr);
    // Pairs of the count asked for and the count the grid gets: 0 and -5 rise to 1, 12 drops to 9,
    // and 3 passes unchanged. The log line carries the number asked for, so for 12 it says 12
    // while the grid holds 9.
    for (auto [asked, set] : {std::pair{0, 1}, std::pair{12, 9}, std::pair{3, 3}, std::pair{-5, 1}}) {
        SCOPED_TRACE(asked);
        modal->SetDialogLinesCount(a, asked);
        EXPECT_EQ(grid->constraintCount, set);
        EXPECT_TRUE(Logged("find dialog with id:1 and set lines count to " + std::to_string(asked)));
    }
    modal->SetDialogLinesCount(5, 2);
    EXPECT_TRUE(Logged("can't find dialog with id:5"));
}

TEST_F(ModalWindowTest, AnIdTheLayerDoesNotHoldIsIgnoredWithALogLine) {
    EXPECT_FALSE(modal->DestroyDialog(7));
    EXPECT_TRUE(Logged("Can't find dialog ID: 7"));
    // With nothing on screen, these calls would put a dialog up at once, so the unknown id has to
    // be caught before the backdrop is switched on.
    modal->Show(42, true);
    modal->ForceShow(42, true);
    modal->SetBackgroundClick(42, {});
    modal->EnableButtons(42, false, {1});
    EXPECT_FALSE(Backdrop()) << "nothing to show, so no backdrop";
    EXPECT_TRUE(modal->queueWindows.empty());
    EXPECT_TRUE(Logged("no dialog 42 to show; ignored"));
    const int a = Dialog("a");
    modal->Show(a, true);
    // Now that a dialog is up, Show would take the queueing path. An unknown id left in the queue
    // would be picked when "a" closes, so it must be refused here too.
    modal->Show(42, true);
    EXPECT_TRUE(modal->queueWindows.empty()) << "not queued either";
}

TEST_F(ModalWindowTest, ADialogThatHasGoneTakesTheBackdropDownAndTheNextOneShows) {
    const int a = Dialog("a"), b = Dialog("b"), c = Dialog("c");
    modal->Show(a, true);
    modal->Show(b, true);
    modal->Show(c, true);
    // From outside: the dialog on screen is destroyed.
    world->Destroy(modal->dialogMap.at(a).Object.Get());
    // The destruction went past the layer, which gets these frames to notice that its active
    // dialog is gone, drop the id and move on from a to b.
    RunFrames(2);
    EXPECT_FALSE(modal->HasWindow(a));
    EXPECT_TRUE(Visible(b)) << "the next waiting dialog came";
    // Through the layer: the one on screen goes, and the last waiting one shows.
    EXPECT_TRUE(modal->DestroyDialog(b));
    EXPECT_TRUE(Visible(c));
    // At this point c is both on screen and still listed in the queue, so code that reads
    // queueWindows cannot take every id in it for a hidden dialog.
    EXPECT_EQ(modal->queueWindows, (std::vector<int>{c}));
    // Shown again after its object went: logged, and no empty backdrop left.
    world->DestroyImmediate(modal->dialogMap.at(c).Object.Get());
    // No frame runs after DestroyImmediate, so ForceShow itself has to find the object gone. It
    // must then undo the whole state: backdrop off, active id back to -1 and the leftover c out of
    // the queue.
    modal->ForceShow(c, true);
    EXPECT_TRUE(Logged("Can't find dialog with id: 3"));
    EXPECT_FALSE(Backdrop());
    EXPECT_EQ(modal->activeWindow, -1);
    EXPECT_TRUE(modal->queueWindows.empty());
}

TEST_F(ModalWindowTest, ButtonsCanBeMadeUnpressableByIdOrByName) {
    // Separate ids keep both buttons reachable in ButtonList, which the shared -1 of the Dialog
    // helper would not.
    const int a = modal->CreateDialogBox("a", {{"One", nullptr, 1}, {"Two", nullptr, 2}});
    modal->EnableButtons(a, false, {2});
    auto& list = modal->dialogMap.at(a).ButtonList;
    EXPECT_TRUE(list.at(1)->interactable);
    EXPECT_FALSE(list.at(2)->interactable);
    // This variant takes the dialog's object and the buttons' captions instead of ids. Both
    // variants change just the buttons they list, as "One" stayed pressable after the call for id
    // 2.
    modal->EnableDialogBoxButtons(modal->dialogMap.at(a).Object.Get(), false, {"One"});
    EXPECT_FALSE(list.at(1)->interactable);
}

TEST_F(ModalWindowTest, APopUpClosesByItselfAndTheNextTakesItsTurn) {
    auto* popups = PopUpWindow::instance();
    ASSERT_NE(popups, nullptr);
    const int first = popups->Show("first", 1.0f);
    const int second = popups->Show("second", 0.5f);
    EXPECT_EQ(popups->queueWindows, (std::vector<int>{second}));
    // The checks fit frames of a sixtieth of a second. After 50 frames the first pop-up still has
    // part of its 1.0 s left; after 70 it has gone and the second is up. Counted from its Show
    // call, the second's 0.5 s would have run out at about frame 30. The last 40 frames cover its
    // half second on screen.
    RunFrames(50);
    EXPECT_EQ(popups->activeWindow, first);
    RunFrames(20);
    EXPECT_EQ(popups->activeWindow, second) << "its own time starts when it reaches the screen";
    RunFrames(40);
    EXPECT_EQ(popups->activeWindow, -1);
    EXPECT_FALSE(popups->panel->activeSelf());
}

}  // namespace
}  // namespace debug_test
