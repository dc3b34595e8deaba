/*
 * Builds the challenges window in code: five rows of widgets, each with two animators, and hands
 * the host a controller and the exit button. BuildChallengesPanel makes the window frame, then
 * calls Row for each challenge; Row creates the widgets, stores them in the handles of a
 * ChallengesItem and attaches the controllers from ButtonController and RowController. The texts
 * and the fill are left blank for the item to set. Clips find their targets by child name, so the
 * names in the clips and in Row must change together.
 */
#include "menus/rewards/challenges/ChallengesPanelScene.h"

#include "engine/scene/World.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/animation/AnimationClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "menus/framework/building/WindowBuilder.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/rewards/challenges/ChallengesController.h"

#include <memory>

namespace {

using engine::AnimProperty;
using engine::Color;
using engine::Object;
using engine::World;
using Cond = engine::AnimatorController::Condition;
using Param = engine::AnimatorController::ParameterType;

// Each clip sets all three captions, so entering a state also switches off the caption of the
// state before it: RewardOn passes 0, 1, 0 and leaves only "claim" showing. The paths are the
// children Row puts under the Go button, and the empty path is the button itself.
std::shared_ptr<engine::AnimationClip> Captions(const char* name, float go, float claim, float done, bool pulse) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = 0.8f;
    clip->Curve("go", AnimProperty::Active, {{0, go}});
    clip->Curve("claim", AnimProperty::Active, {{0, claim}});
    clip->Curve("done", AnimProperty::Active, {{0, done}});
    if (pulse) {
        clip->wrapMode = engine::WrapMode::Loop;
        // The last key equals the first and falls on the clip's 0.8 s length, so the loop repeats
        // without a jump.
        clip->Curve("", AnimProperty::ScaleX, {{0, 1}, {0.4f, 1.08f}, {0.8f, 1}});
        clip->Curve("", AnimProperty::ScaleY, {{0, 1}, {0.4f, 1.08f}, {0.8f, 1}});
    } else {
        // Holds the scale at 1, since the pulse may be left while the button is still enlarged.
        clip->Curve("", AnimProperty::ScaleX, {{0, 1}});
        clip->Curve("", AnimProperty::ScaleY, {{0, 1}});
    }
    return clip;
}

// The Go button's looks: go, the reward ready (pulsing), claimed.
std::shared_ptr<engine::AnimatorController> ButtonController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle", Captions("Idle", 1, 0, 0, false))
        .AddState("RewardOn", Captions("RewardOn", 0, 1, 0, true))
        .AddState("CompletedOn", Captions("CompletedOn", 0, 0, 1, false))
        .AddState("challenges_actionBtn_completed_on2", Captions("completed", 0, 0, 1, false));
    c->defaultState = "Idle";
    c->AddParameter("reward_on", Param::Trigger).AddParameter("completed_on", Param::Trigger);
    // Neither trigger transition names a source state, so a row claimed earlier can go to
    // CompletedOn without passing through RewardOn. No transition leads to
    // challenges_actionBtn_completed_on2; it has to be played by name.
    c->AddTransition({"", "RewardOn", {{Cond::Mode::If, "reward_on"}}});
    c->AddTransition({"", "CompletedOn", {{Cond::Mode::If, "completed_on"}}});
    return c;
}

// The row's looks: as it is, the flash of a claim, claimed (dimmed, ticked).
std::shared_ptr<engine::AnimatorController> RowController() {
    auto idle = std::make_shared<engine::AnimationClip>();
    idle->name = "Idle";
    idle->Curve("", AnimProperty::Alpha, {{0, 1}});
    // The tick is switched off here and on in the two other clips, so the state alone decides
    // whether it shows.
    idle->Curve("tick", AnimProperty::Active, {{0, 0}});
    auto flash = std::make_shared<engine::AnimationClip>();
    flash->name = "GetReward";
    flash->length = 0.5f;
    flash->Curve("", AnimProperty::ScaleX, {{0, 1}, {0.2f, 1.04f}, {0.5f, 1}});
    flash->Curve("", AnimProperty::ScaleY, {{0, 1}, {0.2f, 1.1f}, {0.5f, 1}});
    flash->Curve("tick", AnimProperty::Active, {{0, 1}});
    auto done = std::make_shared<engine::AnimationClip>();
    done->name = "Challenges_completed_effect2";
    // Sets alpha, scale and tick in full, so the claimed look is the same whether or not the flash
    // ran before it.
    done->Curve("", AnimProperty::Alpha, {{0, 0.72f}});
    done->Curve("", AnimProperty::ScaleX, {{0, 1}});
    done->Curve("", AnimProperty::ScaleY, {{0, 1}});
    done->Curve("tick", AnimProperty::Active, {{0, 1}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle", idle).AddState("GetReward", flash).AddState("Challenges_completed_effect2", done);
    c->defaultState = "Idle";
    c->AddParameter("get_reward", Param::Trigger);
    c->AddTransition({"", "GetReward", {{Cond::Mode::If, "get_reward"}}});
    // Leaves GetReward by exit time with no condition, so one get_reward trigger plays the flash
    // and then settles in the claimed look.
    engine::AnimatorController::Transition after{"GetReward", "Challenges_completed_effect2", {}};
    after.hasExitTime = true;
    c->AddTransition(after);
    return c;
}

// Builds one row centred at height y and returns its item. The type and index tell the item which
// stored challenge it shows, so they are set here, while the remaining widgets are still to come.
// The exit button is shared by the rows, not owned by them.
ChallengesItem* Row(World& w, Object* board, const char* name, ChallengesItem::ChallengsType type, int index,
                    float y, engine::Button* exit) {
    auto* row = build::Rect(w, name, board, {0, y}, {980, 92});
    row->AddComponent<engine::CanvasGroup>();
    auto* item = row->AddComponent<ChallengesItem>();
    item->CT = type;
    item->numberMission = index;
    item->Exit = exit;
    build::Picture(w, "back", row, type == ChallengesItem::ChallengsType::Day ? "row" : "row_highlight", {0, 0},
                   {980, 92});
    item->ChallengsTypes = build::Label(w, "period", row, "", {-230, 26}, {340, 30}, 20, "", build::kGold, true,
                                        engine::TextAnchor::MiddleLeft);
    // The order is that of IcoMissions, not of MissionType: kills come third here but are 3 in the
    // enum, and Cubki is 2 there but last here. Indexing by the enum's value would show the wrong
    // icon for those two.
    auto* icons = build::Rect(w, "missions", row, {-440, 0}, {64, 64});
    for (const char* sprite : {"coin", "icon_flip", "icon_kill", "icon_cup"})
        item->IcoMissions.push_back(&build::Picture(w, sprite, icons, sprite, {0, 0}, {60, 60})->gameObject());
    item->Opis = build::Label(w, "mission", row, "", {-190, -12}, {420, 44}, 28, "", build::kPale, true,
                              engine::TextAnchor::MiddleLeft);
    build::Picture(w, "bar", row, "bar_back", {120, -4}, {200, 30});
    // The fill is 8 units smaller than its back each way, which leaves a rim of 4: it spans 24 to
    // 216 inside 20 to 220. As a horizontally filled image it shows progress by its fill amount,
    // without being resized.
    auto* fill = build::Picture(w, "fill", row, "bar_fill", {120, -4}, {192, 22});
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    item->Fill = fill;
    item->ProgressText = build::Label(w, "progress", row, "", {120, 26}, {200, 26}, 18, "", build::kPale);
    auto* rewards = build::Rect(w, "rewards", row, {262, 0}, {52, 52});
    // Fuel comes before coin here, while RewardType has Coin 0 and Fuel 1, so this list too needs
    // a mapping from the enum.
    for (const char* sprite : {"icon_fuel", "coin", "icon_wheel"})
        item->IcoReward.push_back(&build::Picture(w, sprite, rewards, sprite, {0, 0}, {48, 48})->gameObject());
    // The amount clear of its icon on the left and of the button on the right.
    item->RewardColl = build::Label(w, "reward", row, "0", {332, 0}, {76, 44}, 30, "", build::kGold);
    auto* go = build::Button(w, "Go", row, "button", {430, 0}, {104, 70});
    item->Go = go;
    item->GoBtnImage = go->GetComponent<engine::Image>();
    auto* goCaption = build::Rect(w, "go", &go->gameObject(), {0, 0}, {100, 60});
    const bool daily = type == ChallengesItem::ChallengsType::Day;
    // A daily challenge's race asks for a video first: its icon on the left,
    // the word in the room beside it, whatever the language's word is.
    build::Label(w, "Text", goCaption, "GO", {daily ? 16.0f : 0.0f, 2}, {daily ? 62.0f : 90.0f, 50}, 30, "Go",
                 Color::White());
    // The icon spans -46 to -20 and the word's box starts at -15, so the two do not overlap.
    if (daily) build::Picture(w, "video", goCaption, "icon_video", {-33, 0}, {26, 23});
    // The claim caption, the done mark and the row's tick start inactive to match the Idle states,
    // so the row looks right even before an animator has run.
    build::Label(w, "claim", &go->gameObject(), "GET", {0, 2}, {90, 50}, 30, "GET", Color::White())
        ->gameObject().SetActive(false);
    build::Picture(w, "done", &go->gameObject(), "tick", {0, 0}, {50, 50})->gameObject().SetActive(false);
    build::Picture(w, "tick", row, "tick", {-470, 30}, {34, 34})->gameObject().SetActive(false);
    // The button and the row have an animator each, because the clips' empty path means the
    // animator's own object: one scales the button, the other the whole row.
    auto* button = go->gameObject().AddComponent<engine::Animator>();
    button->controller = ButtonController();
    item->ControllerBtn = button;
    auto* global = row->AddComponent<engine::Animator>();
    global->controller = RowController();
    item->ControllerGlobal = global;
    return item;
}

}  // namespace

// The close button goes both to the host, through exitButton, and to each row, so a row can hold
// it off after a claim while the host decides what it does.
ChallengesController* BuildChallengesPanel(World& w, Object* parent, engine::Button*& exitButton) {
    auto window = build::Window(w, "Challenges", parent, {1040, 640}, "CHALLENGES", "CHALLENGES", 1.2f);
    exitButton = window.close;
    auto* controller = window.root->AddComponent<ChallengesController>();
    controller->ColorForVideo = Color::Bytes(255, 214, 120);
    using T = ChallengesItem::ChallengsType;
    // Centres are 98 apart for rows 92 high, a gap of 6. The index counts within a period, so it
    // runs 0 to 2 for the daily rows and is 0 for the weekly and the monthly one.
    controller->Day1 = Row(w, window.board, "Day1", T::Day, 0, 170, window.close);
    controller->Day2 = Row(w, window.board, "Day2", T::Day, 1, 72, window.close);
    controller->Day3 = Row(w, window.board, "Day3", T::Day, 2, -26, window.close);
    controller->Week1 = Row(w, window.board, "Week1", T::Week, 0, -124, window.close);
    controller->Month1 = Row(w, window.board, "Month1", T::Month, 0, -222, window.close);
    return controller;
}
