#include "menus/gallery/map/LevelsViewCanvasScene.h"

#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/layout/RectMask.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/layout/UILayout.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/gallery/map/ForMapBtnVideo.h"
#include "menus/gallery/map/FriendsAvatarsScene.h"
#include "menus/gallery/map/GalleryCanvasView.h"
#include "menus/gallery/map/LevelGalleryCloud.h"
#include "core/language/LocationWords.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;

// The map in its own units: a location every 1100 across, its levels 84
// apart along a winding road. Cells [1,5] and [5,5] sit half a 1280-wide
// screen in from the map's ends, so on a landscape screen the scroll rule
// brings every level from [1,5] to [5,5] to the middle.
constexpr float kLocationWidth = 1100;
constexpr float kLevelStep = 84;
constexpr float kMapWidth = 4 * kLocationWidth + 1280;
constexpr float kMapHeight = 620;
constexpr float kCellSize = 72;
constexpr float kRoadY[12] = {-150, -90, -10, 70, 120, 60, -20, -100, -150, -70, 20, 90};
// A portrait screen shows the map larger, fewer levels at a time, and
// taller, its road spread out over the height.
constexpr float kPortraitScale = 1.6f;
constexpr float kPortraitStretch = 1.35f;
constexpr float kVideoButtonsBand = 240;
constexpr float kPortraitButtons = 1.5f;
constexpr float kTitleBar = 96;
// A location's name sits under the arch its levels 3 to 7 make: the top of
// the map lies under the gallery's purse row, gift bar and corner buttons,
// and its bottom corners under the video buttons.
constexpr Vec2 kBanner{0, -120};
// A car's preview over the road between the levels it is won after, below
// the gallery's bars.
constexpr float kPreviewY = 100;
// Each land fades into the next over this much either side of their border.
constexpr float kJoinHalfWidth = 160;

Vec2 CellPosition(int pack, int level) {
    return {(pack - 3) * kLocationWidth + (level - 5) * kLevelStep, kRoadY[level - 1]};
}

// Levels 1..9 count on across the locations; a location's bonus levels
// 10..12 carry its letter.
std::string Number(int pack, int level) {
    if (level <= 9) return std::to_string((pack - 1) * 9 + level);
    return std::string(1, static_cast<char>('A' + pack - 1)) + std::to_string(level - 9);
}

// Places the map under the title bar at its scale for the screen's shape.
class LevelsMapLayout : public engine::Component {
public:
    engine::Handle<Object> canvas, map;
    /// Corner buttons, larger on a portrait screen, with their landscape places.
    struct Corner {
        engine::Handle<Object> button;
        Vec2 at;
    };
    std::vector<Corner> corners;
    /// The map's content, the ground that goes on below it and the sky above
    /// it, and what else rides in the scroll view with its share of the
    /// map's height.
    engine::Handle<Object> content;
    std::vector<engine::Handle<Object>> grounds, skies;
    struct Rider {
        engine::Handle<Object> object;
        float share;
    };
    std::vector<Rider> riders;

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit() {
        auto* c = canvas.Get();
        auto* m = map.Get();
        if (!c || !m) return;
        auto* rect = m->GetComponent<engine::RectTransform>();
        if (!rect) return;
        const auto& screen = world().screen();
        const bool portrait = screen.height > screen.width;
        const engine::Rect area = engine::UILayout::LocalRect(*c);
        const float k = portrait ? kPortraitScale : 1.0f;
        const float height =
            portrait ? std::clamp((area.height - kTitleBar - kVideoButtonsBand) / k, kMapHeight, kMapHeight * kPortraitStretch)
                     : kMapHeight;
        const float y = portrait ? 40.0f : area.height / 2 - kTitleBar - kMapHeight / 2;
        // The lands' ground goes on from the map's bottom edge to the screen's,
        // under the gift bar and the video buttons, and their sky from the
        // map's top edge to the screen's, under the bars.
        const float below = std::max(0.0f, (area.height / 2 + y - height * k / 2) / k);
        const float above = std::max(0.0f, (area.height / 2 - y - height * k / 2) / k);
        const float total = height + below + above;
        rect->SetAnchor({0.5f, 0.5f}, {area.width / k, total});
        m->SetLocalScale({k, k});
        m->SetLocalPosition({0, y + (above - below) * k / 2});
        const float bottom = below / total, top = 1 - above / total;
        if (auto* inner = content.Get() ? content->GetComponent<engine::RectTransform>() : nullptr) {
            inner->anchorMin.y = bottom;
            inner->anchorMax.y = top;
        }
        for (const auto& ground : grounds)
            if (auto* g = ground.Get() ? ground->GetComponent<engine::RectTransform>() : nullptr) g->sizeDelta.y = below;
        for (const auto& sky : skies)
            if (auto* g = sky.Get() ? sky->GetComponent<engine::RectTransform>() : nullptr) g->sizeDelta.y = above;
        for (const auto& rider : riders)
            if (auto* r = rider.object.Get() ? rider.object->GetComponent<engine::RectTransform>() : nullptr)
                r->anchorMin.y = r->anchorMax.y = bottom + rider.share * (top - bottom);
        const float big = portrait ? kPortraitButtons : 1.0f;
        for (const auto& corner : corners)
            if (auto* b = corner.button.Get()) {
                b->SetLocalScale({big, big});
                b->SetLocalPosition(corner.at * big);
            }
    }
};

// Keeps an object at its share of the map's height, so a taller map
// spreads its road and scenery instead of leaving room above and below.
void KeepShareOfHeight(Object& o) {
    auto* rect = o.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const Vec2 at = o.localPosition();
    rect->anchorMin.y = rect->anchorMax.y = 0.5f + at.y / kMapHeight;
    o.SetLocalPosition({at.x, 0});
}

void FillHeight(Object& o) {
    auto* rect = o.GetComponent<engine::RectTransform>();
    rect->anchorMin.y = 0;
    rect->anchorMax.y = 1;
    rect->sizeDelta.y = 0;
}

// The lands' pictures and their strips off the map, which keep the
// anchoring they were made with.
bool OfALand(const Object& o) {
    for (const char* kind : {"land", "ground", "sky"})
        if (o.name().rfind(kind, 0) == 0) return true;
    return false;
}

engine::Image* Tinted(World& w, const std::string& name, Object* parent, const std::string& sprite, Vec2 pos,
                      Vec2 size, Color color) {
    auto* image = build::Picture(w, name, parent, sprite, pos, size);
    image->color = color;
    return image;
}

void Cell(World& w, Object* map, int pack, int level) {
    auto* root = build::Rect(w, "cell_" + std::to_string(pack) + "_" + std::to_string(level), map,
                             CellPosition(pack, level), {kCellSize, kCellSize});
    auto* hit = root->AddComponent<engine::Image>();
    hit->color = Color(1, 1, 1, 0);
    auto* cell = root->AddComponent<CellContainer>();
    cell->packNumber = static_cast<CellContainer::packInGallery>(pack);
    cell->levelNumber = static_cast<CellContainer::levelInPack>(level);
    const std::string face = level >= 10 ? "level_cell_bonus" : "level_cell";
    const Vec2 size{kCellSize, kCellSize};
    cell->opened = &build::Picture(w, "opened", root, face, {}, size)->gameObject();
    cell->complete = &Tinted(w, "complete", root, face, {}, size, Color::Bytes(150, 232, 118))->gameObject();
    auto* locked = &Tinted(w, "locked", root, face, {}, size, Color::Bytes(128, 138, 160))->gameObject();
    build::Picture(w, "lock", locked, "icon_lock", {23, -20}, {30, 30});
    cell->locked = locked;
    cell->active = &build::Picture(w, "active", root, "level_cell_ring", {}, {94, 94})->gameObject();
    build::Label(w, "number", root, Number(pack, level), {0, 3}, {62, 38}, 28, "", Color::Bytes(30, 42, 66));
    cell->star = &build::Picture(w, "star", root, "star", {-21, -30}, {30, 30})->gameObject();
    cell->cup = &build::Picture(w, "cup", root, "icon_cup", {21, -30}, {30, 30})->gameObject();
    if (level == 9) build::Picture(w, "boss", root, "map_boss", {0, 46}, {38, 32});
    auto* avatar = build::Rect(w, "avatarFB", root, {0, 62}, {44, 44});
    cell->avatarFB = avatar->AddComponent<engine::RawImage>();
    avatar->SetActive(false);
    for (auto* layer : {cell->opened.Get(), cell->complete.Get(), cell->star.Get(), cell->cup.Get(),
                        cell->active.Get()})
        layer->SetActive(false);
}

// The road's steps from each level to the next, the last of a location on to
// the first of the next one.
// Lights the road up to every level that is open; the way on to a locked
// one stays faint.
class RoadSteps : public engine::Component {
public:
    struct Step {
        engine::Handle<engine::Image> image;
        int pack, level;  // where the step leads
    };
    engine::Handle<GalleryCanvasView> view;
    std::vector<Step> steps;

    void LateUpdate() override {
        auto* v = view.Get();
        if (!v) return;
        for (const auto& step : steps) {
            auto* image = step.image.Get();
            const CellContainer* cell = v->cells[step.pack][step.level].Get();
            if (!image || !cell || !cell->locked.Get()) continue;
            image->color = cell->locked->activeSelf() ? Color(0.55f, 0.56f, 0.62f, 0.5f) : Color::White();
        }
    }
};

void Road(World& w, Object* map, GalleryCanvasView& view) {
    auto* road = build::Stretch(w, "road", map);
    auto* lights = road->AddComponent<RoadSteps>();
    lights->view = &view;
    int n = 0;
    for (int i = 0; i + 1 < 60; ++i) {
        const Vec2 a = CellPosition(i / 12 + 1, i % 12 + 1), b = CellPosition((i + 1) / 12 + 1, (i + 1) % 12 + 1);
        const Vec2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const float clear = kCellSize / 2 + 10;
        const int steps = static_cast<int>((length - 2 * clear) / 26);
        for (int s = 0; s <= steps; ++s) {
            const float t = (clear + (length - 2 * clear) * (steps > 0 ? s / static_cast<float>(steps) : 0.5f)) / length;
            auto* step = build::Picture(w, "step" + std::to_string(n++), road, "map_path_dot", a + d * t, {18, 18});
            lights->steps.push_back({step, (i + 1) / 12 + 1, (i + 1) % 12 + 1});
        }
    }
}

// Where a land lies on the map: the outer lands reach to the map's ends.
struct LandSpan {
    float left, right;
    float centre() const { return (left + right) / 2; }
    float width() const { return right - left + 2; }
};

LandSpan SpanOf(int pack) {
    return {pack == 1 ? -kMapWidth / 2 : (pack - 3.5f) * kLocationWidth,
            pack == 5 ? kMapWidth / 2 : (pack - 2.5f) * kLocationWidth};
}

Object* Land(World& w, Object* map, int pack) {
    const LandSpan span = SpanOf(pack);
    auto* land = build::Picture(w, "land" + std::to_string(pack), map, "map_land_" + std::to_string(pack),
                                {span.centre(), 0}, {span.width(), kMapHeight});
    land->raycastTarget = true;  // a drag anywhere on the land scrolls the map
    FillHeight(land->gameObject());
    return &land->gameObject();
}

// Past the map's end, where a drag pulls the map beyond it, an outer land
// (its picture of `kind`: land, ground or sky) goes on mirrored at the end,
// so the edge shows neither a seam nor the screen behind the map. A drag
// pulls the map less than a screen's width past its end: one mirrored land
// is enough.
Object* PastTheEnd(World& w, Object* map, int pack, const std::string& kind) {
    const LandSpan span = SpanOf(pack);
    const float end = pack == 1 ? span.left : span.right;
    auto* image = build::Picture(w, kind + "end" + std::to_string(pack), map, "map_" + kind + "_" + std::to_string(pack),
                                 {2 * end - span.centre(), 0}, {span.width(), kMapHeight});
    image->raycastTarget = true;
    image->gameObject().SetLocalScale({-1, 1});
    return &image->gameObject();
}

// What must stay round on a land (its sun, moon or planet, its trees,
// bushes, lamps and glowing stones) is a picture of its own over it: it
// rides at its share of the land's width and height but keeps its size when
// a portrait screen makes the map taller. Places and sizes are in the land
// picture's own pixels (550 x 310); a prop that stands is placed by the
// middle of its foot, the others by their centre.
struct LandProp {
    int pack;
    const char* sprite;
    float x, y, width, height;
    bool stands;
};
constexpr LandProp kLandProps[] = {
    {1, "map_tree", 101, 138, 52, 68, true},      {1, "map_tree", 43.5f, 258, 41.6f, 54.4f, true},
    {1, "map_bush", 244, 261, 48, 27, true},      {1, "map_bush", 305, 141, 28.8f, 16.2f, true},
    {2, "map_sun", 470, 54, 70, 70, false},       {4, "map_moon", 90, 52, 58, 58, false},
    {5, "map_planet", 420, 62, 90, 90, false},    {5, "map_lamp", 42, 28, 20, 20, false},
    {5, "map_lamp", 508, 28, 20, 20, false},      {5, "map_glow", 40, 230, 10, 10, false},
    {5, "map_glow", 220, 290, 12.5f, 12.5f, false}, {5, "map_glow", 360, 240, 10, 10, false},
    {5, "map_glow", 520, 292, 10, 10, false},
};

void LandProps(World& w, Object* map) {
    constexpr float kLandPixel = kMapHeight / 310;
    int n = 0;
    for (const LandProp& prop : kLandProps) {
        const LandSpan span = SpanOf(prop.pack);
        const Vec2 at{span.left + prop.x / 550 * (span.right - span.left), kMapHeight / 2 - prop.y * kLandPixel};
        auto* image = build::Picture(w, "prop" + std::to_string(n++), map, prop.sprite, at,
                                     {prop.width * kLandPixel, prop.height * kLandPixel});
        if (prop.stands) image->GetComponent<engine::RectTransform>()->pivot.y = 0;
    }
}

// The name of a location over its land.
void Banner(World& w, Object* map, int pack) {
    auto* banner = build::Picture(w, "banner" + std::to_string(pack), map, "map_banner",
                                  {(pack - 3) * kLocationWidth + kBanner.x, kBanner.y}, {300, 58});
    build::Label(w, "name", &banner->gameObject(), LocationName(pack), {0, 2}, {270, 44}, 30, LocationKey(pack),
                 build::kGold);
}

// Where land `pack` meets the next, each fades into the other: over a band
// either side of their border the neighbour's land shows, mirrored at the
// border, from half its strength at the border to nothing at the band's
// edge, so both sides meet in the same colours.
std::vector<Object*> LandJoin(World& w, Object* map, int pack, const std::string& kind = "land") {
    std::vector<Object*> made;
    const float border = SpanOf(pack).right;
    for (int side = 0; side < 2; ++side) {
        // Left of the border the next land shows, right of it this one: the
        // part of it along the border, mirrored.
        const int shown = side == 0 ? pack + 1 : pack;
        const LandSpan span = SpanOf(shown);
        auto* image = build::Picture(w, kind + "join" + std::to_string(pack) + (side == 0 ? "_left" : "_right"), map,
                                     "map_" + kind + "_" + std::to_string(shown), {2 * border - span.centre(), 0},
                                     {span.width(), kMapHeight});
        image->gameObject().SetLocalScale({-1, 1});
        image->type = engine::ImageType::Filled;
        image->fillMethod = engine::FillMethod::Horizontal;
        image->fillOrigin = side == 0 ? 0 : 1;
        image->fillAmount = kJoinHalfWidth / span.width();
        // In the picture's own (unmirrored) terms the border is its left edge
        // for the next land, its right edge for this one.
        image->fadeLeft = side == 0 ? 0.5f : 0.0f;
        image->fadeRight = side == 0 ? 0.0f : 0.5f;
        made.push_back(&image->gameObject());
    }
    return made;
}

// A strip below the map, its top at the map's bottom edge, or above it, its
// bottom at the map's top edge; the layout gives it its height.
void OffTheMap(Object& o, bool above) {
    auto* rect = o.GetComponent<engine::RectTransform>();
    rect->anchorMin.y = rect->anchorMax.y = above ? 1.0f : 0.0f;
    rect->pivot.y = above ? 0.0f : 1.0f;
    rect->sizeDelta.y = 0;
    o.SetLocalPosition({o.localPosition().x, 0});
}


// Strips of the lands' colours off the map, below it (their ground, each
// land's lowest colour) or above it (their sky, the highest), past the map's
// ends for the outer lands, and where two lands meet, the same fade as on
// the map. Every land's strip comes before the fades, as on the map: a strip
// drawn after its neighbour's fade would cover that fade's half on its side.
void Strips(World& w, Object* map, const std::string& kind, std::vector<engine::Handle<Object>>& strips) {
    std::vector<Object*> made;
    for (int pack = 1; pack <= 5; ++pack) {
        const LandSpan span = SpanOf(pack);
        made.push_back(&build::Picture(w, "land" + kind + std::to_string(pack), map,
                                       "map_" + kind + "_" + std::to_string(pack), {span.centre(), 0}, {span.width(), 0})
                            ->gameObject());
        if (pack == 1 || pack == 5) made.push_back(PastTheEnd(w, map, pack, kind));
    }
    for (int pack = 1; pack < 5; ++pack)
        for (Object* join : LandJoin(w, map, pack, kind)) made.push_back(join);
    for (Object* o : made) {
        OffTheMap(*o, kind == "sky");
        strips.emplace_back(o);
    }
}

// A car's preview over the map: dark with a lock until it is earned, then a
// button to the car's page.
void Preview(World& w, Object* map, const std::string& car, Vec2 at, engine::Handle<Object>& locked,
             engine::Handle<Object>& unlocked) {
    auto* whole = build::Rect(w, "preview_" + car, map, at, {200, 110});
    auto car3 = [&](Object* parent, Color tint) {
        Tinted(w, "wheel_back", parent, car + "_wheel0.0", {-50, -18}, {44, 44}, tint);
        Tinted(w, "wheel_front", parent, car + "_wheel0.0", {50, -18}, {44, 44}, tint);
        Tinted(w, "body", parent, car + "_body0.0", {0, 2}, {170, 50}, tint);
    };
    auto* dark = build::Rect(w, "locked", whole, {}, {200, 110});
    car3(dark, Color(0.05f, 0.06f, 0.1f, 0.75f));
    build::Picture(w, "lock", dark, "icon_lock", {0, 4}, {40, 40});
    locked = dark;
    auto* button = build::Button(w, "unlocked", whole, "", {}, {200, 110});
    button->GetComponent<engine::Image>()->color = Color(1, 1, 1, 0);
    car3(&button->gameObject(), Color::White());
    auto* plate = build::Picture(w, "plate", &button->gameObject(), "map_banner", {0, -52}, {190, 40});
    build::Label(w, "Text", &plate->gameObject(), "NEW CAR!", {0, 1}, {176, 32}, 22, "NEW CAR", build::kGold);
    unlocked = &button->gameObject();
    button->gameObject().SetActive(false);
}

// Clouds over the map that drift by faster than the land as it scrolls.
void Clouds(World& w, Object* scroll, Object* content, const std::string& name, float factor, float y0, float scale,
            float alpha) {
    auto* layer = build::Rect(w, name, scroll, {0, y0}, {10, 10});
    KeepShareOfHeight(*layer);
    auto* cloud = layer->AddComponent<LevelGalleryCloud>();
    cloud->dxyMovement = {factor, 1};
    cloud->scrollContent = content;
    // Far enough both ways for the layer to follow the map from end to end.
    const float reach = (kMapWidth * kPortraitScale / 2) * factor + 1400;
    int i = 0;
    for (float x = -reach; x <= reach; x += 430 * scale, ++i) {
        const float wobble = static_cast<float>((i * 37) % 11) / 10.0f;
        const float size = (140 + 110 * wobble) * scale;
        Tinted(w, "cloud" + std::to_string(i), layer, "cloud", {x + 90 * wobble, 50 * wobble},
               {size, size / 2}, Color(1, 1, 1, alpha));
    }
}

// A video button: what one video pays, the watch text or countdown, the video sign.
engine::Button* VideoButton(World& w, Object* parent, const std::string& name, const char* icon, Vec2 anchor,
                            Vec2 pos, engine::Handle<engine::Text>& amount, engine::Handle<engine::Text>& label) {
    auto* button = build::Button(w, name, parent, "button_blue", pos, {250, 84});
    button->GetComponent<engine::RectTransform>()->SetAnchor(anchor, {250, 84});
    auto* o = &button->gameObject();
    build::Picture(w, "icon", o, icon, {-88, 2}, {58, 58});
    amount = build::Label(w, "amount", o, "0", {-8, 16}, {110, 36}, 30, "", build::kGold);
    label = build::Label(w, "label", o, "WATCH VIDEO", {-8, -18}, {120, 30}, 18, ForMapBtnVideo::kWatchKey,
                         Color::White());
    build::Picture(w, "video", o, "icon_video", {86, 0}, {48, 48});
    return button;
}

}  // namespace

void BuildLevelsViewCanvas(World& w) {
    auto* canvas = build::Canvas(w, "LevelsViewCanvas", 10);

    auto* scroll = build::Rect(w, "Scroll View", canvas, {0, -50}, {1280, kMapHeight});
    scroll->AddComponent<engine::RectMask>();
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->vertical = false;
    auto* map = build::Rect(w, "GalleryCanvasView", scroll, {}, {kMapWidth, kMapHeight});
    scrollRect->content = map->GetComponent<engine::RectTransform>();
    auto* view = map->AddComponent<GalleryCanvasView>();
    view->IconAnimCurve.keys = {{0, 0.96f}, {1, 1.1f}};
    view->animateActiveCells = true;
    for (int p = 1; p <= 5; ++p) Land(w, map, p);
    for (int p = 1; p < 5; ++p)
        for (Object* join : LandJoin(w, map, p)) FillHeight(*join);
    for (int p : {1, 5}) FillHeight(*PastTheEnd(w, map, p, "land"));
    std::vector<engine::Handle<Object>> grounds, skies;
    Strips(w, map, "ground", grounds);
    Strips(w, map, "sky", skies);
    LandProps(w, map);
    for (int p = 1; p <= 5; ++p) Banner(w, map, p);
    for (int p = 1; p < 5; ++p)
        build::Picture(w, "gate" + std::to_string(p), map, "map_gate", {(p - 2.5f) * kLocationWidth, -110}, {36, 120});
    Road(w, map, *view);
    Preview(w, map, "predator", {CellPosition(2, 8).x, kPreviewY}, view->previewPredatorLocked,
            view->previewPredatorUnLocked);
    Preview(w, map, "defender", {CellPosition(5, 8).x, kPreviewY}, view->previewDefenderLocked,
            view->previewDefenderUnLocked);
    for (int p = 1; p <= 5; ++p)
        for (int l = 1; l <= 12; ++l) Cell(w, map, p, l);
    for (Object* o : map->children()) {
        if (o->name() == "road")
            for (Object* step : o->children()) KeepShareOfHeight(*step);
        else if (!OfALand(*o))
            KeepShareOfHeight(*o);
    }
    FillHeight(*map);
    BuildFriendsAvatars(w, map, kMapHeight, [](int pack, int level) { return CellPosition(pack, level); });
    Clouds(w, scroll, map, "clouds_far", 1.12f, 225, 0.8f, 0.55f);
    Clouds(w, scroll, map, "clouds_near", 1.3f, 255, 1.0f, 0.85f);
    auto* layout = canvas->AddComponent<LevelsMapLayout>();
    layout->canvas = canvas;
    layout->map = scroll;
    layout->content = map;
    layout->grounds = grounds;
    layout->skies = skies;
    for (Object* o : scroll->children())
        if (o != map)
            if (auto* rect = o->GetComponent<engine::RectTransform>()) layout->riders.push_back({o, rect->anchorMin.y});

    // The title takes the bar between the back button (170 in from the left
    // edge) and the cups' counter of the windows' scene (430 in from the right).
    build::TitleBar(w, canvas, "SELECT LEVEL", "SELECT LEVEL", {170 + 14 - 640, 640 - 430 - 14});
    auto* back = build::Button(w, "back", canvas, "button_red", {100, -48}, {140, 62}, "BACK", "BACK", 26);
    back->GetComponent<engine::RectTransform>()->SetAnchor({0, 1}, {140, 62});
    view->back = back;

    auto* videos = build::Stretch(w, "VideoButtons", canvas);
    auto* buttons = videos->AddComponent<ForMapBtnVideo>();
    buttons->_btnFirstVideoCoin = VideoButton(w, videos, "coins", "coin_pile", {0, 0}, {145, 52},
                                              buttons->_objNextVideoCoin, buttons->_textNextVideoCoin);
    auto* fuel = build::Stretch(w, "isInf", videos);
    buttons->isInf = fuel;
    buttons->_btnFirstVideoFuel = VideoButton(w, fuel, "fuel", "icon_fuel", {1, 0}, {-145, 52},
                                              buttons->_objNextVideoFuel, buttons->_textNextVideoFuel);
    for (auto* b : {buttons->_btnFirstVideoCoin.Get(), buttons->_btnFirstVideoFuel.Get()})
        layout->corners.push_back({&b->gameObject(), b->gameObject().localPosition()});
}
