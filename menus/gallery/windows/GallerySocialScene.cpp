/*
 * Builds the gallery's social windows: the log-in offer, two messages after connecting, the
 * comparison with a passed friend, and a loading cover. Two local helpers make the parts with a
 * shape of their own, and one public builder puts everything under the given root. It stores the
 * roots, buttons and some labels in the GalleryCanvasViewWindows it receives. No click handlers
 * are added here, so the buttons do nothing until code holding those handles connects them.
 */
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/animation/Tween.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/framework/building/WindowBuilder.h"
#include "menus/gallery/windows/GalleryCanvasViewWindows.h"
#include "menus/gallery/windows/GalleryWindowsScenes.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

// A player's picture in its round frame, with the silhouette behind it
// while no picture has come.
void Avatar(World& w, Object* parent, const char* frame, const char* picture, Vec2 at) {
    // Later children are drawn over earlier ones, so the order matters: silhouette, then picture,
    // then ring. The picture, 122 wide, lies inside the 130 silhouette, and the 150 ring covers
    // the edges of both.
    auto* holder = build::Rect(w, frame, parent, at, {150, 150});
    build::Picture(w, "silhouette", holder, "avatar_silhouette", {0, 0}, {130, 130});
    build::Rect(w, picture, holder, {0, 0}, {122, 122})->AddComponent<engine::RawImage>();
    build::Picture(w, "ring", holder, "avatar_frame", {0, 0}, {150, 150});
}

// The log-in offer: why to log in, and the button.
build::BuiltWindow Invitation(World& w, Object* root, const char* name, const char* title) {
    // The title goes in twice, as the text and as its key; the number labels in these windows pass
    // an empty key instead.
    auto built = build::Window(w, name, root, {660, 420}, title, title);
    build::Picture(w, "icon", built.board, "icon_friends", {-200, 30}, {130, 130});
    build::Label(w, "text", built.board, "Log in to race your friends: see them on the map and beat their scores!",
                 {90, 50}, {380, 120}, 26, "Log in to race your friends: see them on the map and beat their scores!");
    return built;
}

}  // namespace

void BuildGallerySocialWindows(World& w, Object* root, GalleryCanvasViewWindows& windows) {
    auto panel = Invitation(w, root, "fb_LoginPanel", "LOG IN");
    windows.fb_LoginPanel = panel.root;
    windows.fb_LoginPanelClose = panel.close;
    windows.fb_LoginPanelLogin = build::Button(w, "login", panel.board, "button", {0, -140}, {280, 80}, "LOG IN", "LOG IN");


    auto connected = build::Window(w, "fbNewObjConnected", root, {620, 380}, "CONNECTED!", "CONNECTED!");
    build::Picture(w, "coin", connected.board, "coin_pile", {-170, 30}, {150, 124});
    // The gift itself, under its coins.
    windows.fbConnectedAmount = build::Label(w, "amount", connected.board, "", {-170, -56}, {200, 56}, 40, "",
                                             build::kGold);
    build::Label(w, "text", connected.board, "Your friends are on the map now. Here is your log-in gift!", {90, 20},
                 {340, 120}, 26, "Your friends are on the map now. Here is your log-in gift!");
    windows.fbNewObjConnected = connected.root;
    // The OK button is stored as this window's close button, not the one that comes with the
    // frame. The success window below does the same.
    windows.fbNewObjConnectedClose = build::Button(w, "ok", connected.board, "button", {0, -130}, {220, 74}, "OK", "OK");

    auto success = build::Window(w, "fb_ConnectionSuccess", root, {600, 340}, "CONNECTED!", "CONNECTED!");
    build::Label(w, "text", success.board, "You are logged in: your friends are on the map.", {0, 10}, {500, 80}, 26,
                 "You are logged in: your friends are on the map.");
    windows.fb_ConnectionSuccess = success.root;
    windows.fb_ConnectionSuccessClose = build::Button(w, "ok", success.board, "button", {0, -110}, {220, 74}, "OK", "OK");

    auto beat = build::Window(w, "fb_beatFriend", root, {760, 480}, "YOU PASSED A FRIEND!", "YOU PASSED A FRIEND!");
    // No handle to the avatars or the level labels is kept, so their object names are what
    // identifies them under the window's root. Renaming one here needs the same change wherever it
    // is looked up.
    Avatar(w, beat.board, "Frame_me", "Avatar_me", {-200, 50});
    Avatar(w, beat.board, "Frame_friend", "avatar_friend", {200, 50});
    build::Label(w, "vs", beat.board, "VS", {0, 50}, {120, 70}, 52, "VS", build::kGold);
    // Each level stands under its avatar, at the same x of -200 or 200, and shows "0" until
    // filled.
    build::Label(w, "level_me", beat.board, "0", {-200, -58}, {200, 50}, 38, "", build::kGold);
    build::Label(w, "level_friend", beat.board, "0", {200, -58}, {200, 50}, 38, "", build::kPale);
    windows.fb_beatFriend = beat.root;
    windows.fb_beatFriendClose = beat.close;
    // Built without a caption because three parts share its face: the word moved left to -40, the
    // fuel icon at 90 and the amount at 136. The "+5" is plain text; nothing here ties it to the
    // fuel given.
    auto* share = build::Button(w, "share", beat.board, "button", {0, -170}, {360, 84});
    build::Label(w, "Text", &share->gameObject(), "SHARE", {-40, 2}, {200, 60}, 34, "SHARE", Color::White());
    build::Picture(w, "fuel", &share->gameObject(), "icon_fuel", {90, 0}, {40, 46});
    build::Label(w, "amount", &share->gameObject(), "+5", {136, 2}, {60, 50}, 32, "", build::kGold);
    windows.fb_beatFriendShare = share;

    // Stretched over the root and built last, so it covers the windows made above.
    auto* loading = build::Stretch(w, "loadingObj", root);
    build::Dimmer(w, loading, 0.35f);
    auto* spinner = build::Picture(w, "spinner", loading, "spinner", {0, 0}, {110, 110});
    auto* turn = spinner->gameObject().AddComponent<engine::TweenRotation>();
    turn->from = 0;
    // A full turn ends in the position it began, so the loop shows no jump; at 1.2 seconds a turn
    // the spinner moves 300 degrees a second.
    turn->to = -360;
    turn->duration = 1.2f;
    turn->loop = engine::Tween::Loop::Loop;
    // Keeps the spinner turning while the game's time scale is zero.
    turn->ignoreTimeScale = true;
    loading->SetActive(false);
    windows.loadingObj = loading;
}
