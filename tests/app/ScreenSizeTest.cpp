// Every screen of the build at five screen sizes, landscape and portrait:
// no widget's box leaves the screen, no label's words are wider than its
// box, and no two controls the player can touch overlap (controls under a
// window's full-screen dimmer are out of reach). Each screen runs in-process as a headless game would,
// drawn (so the real font measures its words) and checked twice, early
// and once its windows have settled.
#include "app/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subsystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/layout/UILayout.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/lite/UIWidget.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace {

using engine::Rect;
using engine::Vec2;

struct Size {
    int width, height;
};
const Size kSizes[] = {{1280, 720}, {720, 1280}, {1920, 1080}, {2560, 1080}, {640, 480}};
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// A screen: a scene, and the store entry that picks what a check scene
// shows, or the profile a screen is seen with (named by `profile`).
struct Screen {
    std::string scene, prefKey, prefValue, profile;
    std::string name() const {
        if (!profile.empty()) return scene + " " + profile;
        return prefValue.empty() ? scene : scene + " " + prefValue;
    }
};

// Frames whose state is checked: after the first second, and after the
// windows' entrances and the pop-ups' animations are over.
const std::int64_t kCheckedFrames[] = {60, 150};

Rect Box(const engine::Affine2D& m, const Rect& r) {
    const Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                         m.Apply({r.x, r.yMax()})};
    Vec2 lo = pts[0], hi = pts[0];
    for (const Vec2& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

bool Clip(Rect& box, const std::optional<Rect>& clip) {
    if (!clip) return true;
    Vec2 lo{std::max(box.x, clip->x), std::max(box.y, clip->y)};
    Vec2 hi{std::min(box.xMax(), clip->xMax()), std::min(box.yMax(), clip->yMax())};
    if (hi.x <= lo.x || hi.y <= lo.y) return false;
    box = Rect::MinMax(lo, hi);
    return true;
}

std::string Path(const engine::Object& o) {
    std::string p = o.name();
    for (const engine::Object* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
    return p;
}

std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return s.str();
}

bool IsAncestor(const engine::Object& a, const engine::Object& b) {
    for (const engine::Object* p = b.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}

// The control a touchable graphic belongs to: the nearest enabled
// Selectable at or above it, if it takes input; a touchable widget of the
// second toolkit is its own.
const engine::Object* ControlOf(const engine::Graphic& g) {
    if (dynamic_cast<const engine::UIWidget*>(&g)) return &g.gameObject();
    for (const engine::Object* o = &g.gameObject(); o; o = o->parent())
        if (auto* s = o->GetComponent<engine::Selectable>(); s && s->isActiveAndEnabled())
            return s->IsInteractable() ? o : nullptr;
    return nullptr;
}

// Looks at the widgets at the checked frames and writes down every fault.
class LayoutProbe : public engine::Subsystem {
public:
    explicit LayoutProbe(std::vector<std::string>& faults) : faults_(faults) {}

    void OnFrameEnd(engine::World& world) override {
        ++frame_;
        if (std::find(std::begin(kCheckedFrames), std::end(kCheckedFrames), frame_) == std::end(kCheckedFrames))
            return;
        auto* ui = world.GetSubsystem<engine::UISystem>();
        if (!ui) return;
        const float w = static_cast<float>(world.screen().width), h = static_cast<float>(world.screen().height);
        const std::string at = "frame " + std::to_string(frame_) + ": ";
        struct Control {
            const engine::Object* object;
            Rect box;
        };
        std::vector<Control> controls;
        std::set<const engine::Object*> seen;
        std::map<const engine::Object*, Rect> boxes;
        for (const auto& layer : ui->CollectLayers(world)) {
            for (const auto& e : layer.elements) {
                const engine::Graphic* g = e.graphic.Get();
                if (!g) continue;
                Rect box = Box(e.toScreen, e.rect);
                boxes[&g->gameObject()] = box;
                if (!Clip(box, e.clip)) continue;  // scrolled out of its view
                const bool visible = g->color.a * e.groupTint.a > 0.01f;
                if (!visible && !e.hittable) continue;
                constexpr float kSlack = 1;
                if (box.x < -kSlack || box.y < -kSlack || box.xMax() > w + kSlack || box.yMax() > h + kSlack)
                    faults_.push_back(at + Path(g->gameObject()) + " leaves the screen: " + Describe(box));
                if (!e.hittable) continue;
                // A touchable graphic over the whole screen (a window's dimmer
                // or backdrop) takes every touch the controls drawn before it
                // would get: those are out of the player's reach, and the
                // backdrop itself lies under its window's controls by design.
                if (box.x <= kSlack && box.y <= kSlack && box.xMax() >= w - kSlack && box.yMax() >= h - kSlack) {
                    controls.clear();
                    continue;
                }
                // The controls: buttons, toggles and sliders that take input,
                // and the second toolkit's touchable widgets.
                const engine::Object* owner = ControlOf(*g);
                if (!owner || !seen.insert(owner).second) continue;
                Rect ownBox = dynamic_cast<const engine::UIWidget*>(g) ? box : engine::UILayout::ScreenBounds(*owner);
                if (!Clip(ownBox, e.clip)) continue;
                controls.push_back({owner, ownBox});
            }
        }
        // Every line of a label fits across its box, in the font it is drawn with.
        for (const auto& cmd : ui->BuildDrawList(world).commands) {
            if (cmd.kind != engine::DrawCommand::Kind::Text || !cmd.source) continue;
            auto it = boxes.find(cmd.source);
            if (it == boxes.end()) continue;
            const float width = ui->textMeasure()(cmd.text, cmd.fontPixels, cmd.bold).x;
            if (width > it->second.width + 2)
                faults_.push_back(at + Path(*cmd.source) + "'s \"" + cmd.text + "\" is " + std::to_string(width) +
                                  " pixels wide in a box of " + std::to_string(it->second.width));
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const Control &a = controls[i], &b = controls[j];
                if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
                const float dx = std::min(a.box.xMax(), b.box.xMax()) - std::max(a.box.x, b.box.x);
                const float dy = std::min(a.box.yMax(), b.box.yMax()) - std::max(a.box.y, b.box.y);
                if (dx > 1 && dy > 1)
                    faults_.push_back(at + Path(*a.object) + " " + Describe(a.box) + " overlaps " + Path(*b.object) +
                                      " " + Describe(b.box));
            }
        }
    }

private:
    std::vector<std::string>& faults_;
    std::int64_t frame_ = 0;
};

std::vector<std::string> Faults(const Screen& screen, Size size, const std::filesystem::path& dir) {
    engine::AppOptions o;
    o.headless = true;
    o.frames = kCheckedFrames[std::size(kCheckedFrames) - 1] + 1;
    o.width = size.width;
    o.height = size.height;
    o.prefsDir = (dir / "prefs").string();
    o.scene = screen.scene;
    o.clock = "2026-03-14T10:00:00";
    if (!screen.prefKey.empty()) o.prefStrings = {{screen.prefKey, screen.prefValue}};
    // Drawn on the checked frames, so the words are measured with the font.
    for (std::int64_t f : kCheckedFrames) o.screenshots.push_back({f - 1, (dir / ("f" + std::to_string(f) + ".png")).string()});
    std::vector<std::string> faults;
    engine::Application app(o);
    app.SetGameSetup([&](engine::World& world, const engine::AppOptions& options) {
        grumbold::SetUpGame(world, options);
        world.AddSubsystem<LayoutProbe>(faults);
    });
    std::ostringstream out;
    EXPECT_EQ(app.Run(out), 0);
    return faults;
}

// Every scene of the build, and each thing the check scenes can show.
std::vector<Screen> AllScreens() {
    std::vector<std::string> scenes;
    {
        engine::AppOptions o;
        o.headless = true;
        o.frames = 1;
        o.scene = "EngineCheckExtra";
        auto dir = testing_support::TempDir("scenes");
        o.prefsDir = (dir / "prefs").string();
        engine::Application app(o);
        app.SetGameSetup([&](engine::World& world, const engine::AppOptions& options) {
            grumbold::SetUpGame(world, options);
            scenes = world.scenes().BuildList();
        });
        std::ostringstream out;
        app.Run(out);
        std::filesystem::remove_all(dir);
    }
    std::vector<Screen> screens;
    for (const auto& s : scenes) {
        if (s == "ShopWindowCheck") {
            for (const char* m : {"coins", "fuel", "cooldown", "infinite"}) screens.push_back({s, s, m});
        } else if (s == "PopupCheck") {
            for (const char* m : {"gold", "novideo", "rateus", "cloud"}) screens.push_back({s, s, m});
        } else if (s == "RewardsCheck") {
            for (const char* m : {"dailybonus", "oldbonus", "challenges", "tournament", "login", "beatfriend", "bitcoins"})
                screens.push_back({s, s, m});
        } else if (s == "Levels") {
            screens.push_back({s, "", ""});
            // The tournament's buttons beside the bar's others.
            const auto tournament = std::filesystem::path(GRUMBOLD_FIXTURES) / "gallery/p_levels_tournament_open.xml";
            screens.push_back({s, "ProgressManager+Levels+p_levels", testing_support::ReadFile(tournament),
                               "with the tournament open"});
        } else if (s == "DebugCheck") {
            for (const char* m : {"", "open", "dialog"}) screens.push_back({s, s, m});
        } else {
            screens.push_back({s, "", ""});
        }
    }
    return screens;
}

// Each size's screens come in a few parts, every part a test of its own,
// so that the parts run side by side.
constexpr int kParts = 4;
struct SizePart {
    Size size;
    int part;
};
void PrintTo(const SizePart& s, std::ostream* os) {
    *os << s.size.width << "x" << s.size.height << " part " << s.part + 1 << " of " << kParts;
}
std::vector<SizePart> AllSizeParts() {
    std::vector<SizePart> all;
    for (const Size& size : kSizes)
        for (int part = 0; part < kParts; ++part) all.push_back({size, part});
    return all;
}

class ScreenSizes : public testing::TestWithParam<SizePart> {};

TEST_P(ScreenSizes, EveryScreenKeepsItsWidgetsOnScreenItsWordsInTheirBoxesAndItsControlsApart) {
    const Size size = GetParam().size;
    const auto screens = AllScreens();
    ASSERT_GE(screens.size(), 10u) << "the scenes of the build were not found";
    for (std::size_t i = GetParam().part; i < screens.size(); i += kParts) {
        const Screen& screen = screens[i];
        SCOPED_TRACE(screen.name());
        auto dir = testing_support::TempDir("sizes");
        auto faults = Faults(screen, size, dir);
        std::ostringstream all;
        for (const auto& f : faults) all << "\n  " << f;
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all.str();
        std::filesystem::remove_all(dir);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizes, testing::ValuesIn(AllSizeParts()),
                         [](const testing::TestParamInfo<SizePart>& p) {
                             return std::to_string(p.param.size.width) + "x" + std::to_string(p.param.size.height) +
                                    "_part" + std::to_string(p.param.part + 1) + "of" + std::to_string(kParts);
                         });

}  // namespace
