// The portrait gallery's map as drawn with nothing over it: where two lands
// meet, in the sky above the map, on it and in the ground under it, each
// fades into the next; on the taller portrait map the lands' sun, moon and
// planet stay round; and the green hills' trees and bushes stand on their
// feet.
#include "engine/render/RenderSystem.h"
#include "engine/resources/Picture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderBridge.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "tests/menus/gallery/GalleryFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

struct Drawn {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Rgb At(int x, int y) const {
        const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

struct GalleryMapPicture : menus_test::GalleryTest {
    engine::RenderSystem* render = nullptr;
    GalleryCanvasView* view = nullptr;

    void SetUp() override {
        GalleryTest::SetUp();
        world->AddSubsystem<engine::UIRenderBridge>();
        render = world->AddSubsystem<engine::RenderSystem>(nullptr);
        world->screen() = {720, 1280};
        OpenGallery();
        view = world->FindObjectOfType<GalleryCanvasView>();
        ASSERT_NE(view, nullptr);
        // The map alone: no window, bar, button or cloud over the lands.
        for (auto* canvas : world->FindObjectsOfType<engine::Canvas>())
            if (!canvas->gameObject().parent() && canvas->gameObject().name() != "LevelsViewCanvas")
                canvas->gameObject().SetActive(false);
        for (const char* over : {"clouds_far", "clouds_near", "VideoButtons"})
            if (auto* o = world->Find(over)) o->SetActive(false);
    }
    engine::Rect Land(int pack) {
        auto* land = world->Find("land" + std::to_string(pack));
        return land ? engine::UILayout::ScreenBounds(*land) : engine::Rect{};
    }
    /// Scrolls the map until `where` (a screen x that moves left as the map
    /// scrolls on) stands at the middle of the screen.
    void ScrollUntilCentred(const std::function<float()>& where) {
        float lo = 0, hi = 1;
        for (int i = 0; i < 24; ++i) {
            const float t = (lo + hi) / 2;
            view->scrollRect->SetNormalizedPosition({t, 0});
            Frames(1);
            (where() > world->screen().width / 2.0f ? lo : hi) = t;
        }
        Frames(1);
    }
    Drawn Draw() {
        Drawn out;
        render->CaptureFrame([&](const engine::Picture& p) {
            out = {p.width(), p.height(), p.Rgba8TopDown()};
        });
        Frames(1);
        return out;
    }
};

// Column by column, the middle colour of the rows from y0 to y1.
std::vector<Rgb> Columns(const Drawn& d, int y0, int y1) {
    std::vector<Rgb> out;
    for (int x = 0; x < d.width; ++x) {
        Rgb mid{};
        for (int k = 0; k < 3; ++k) {
            std::vector<int> channel;
            for (int y = y0; y < y1; ++y) channel.push_back(d.At(x, y)[k]);
            std::nth_element(channel.begin(), channel.begin() + channel.size() / 2, channel.end());
            mid[k] = channel[channel.size() / 2];
        }
        out.push_back(mid);
    }
    return out;
}

TEST_F(GalleryMapPicture, EachPairOfLandsMeetsWithoutAnEdgeAboveOnAndBelowTheMap) {
    const char* kLands[] = {"", "green hills", "desert", "ice fields", "graveyard", "tournament"};
    for (int pack = 1; pack < 5; ++pack) {
        ScrollUntilCentred([&] { return Land(pack).xMax(); });
        const engine::Rect map = Land(pack);
        ASSERT_GT(map.height, 0);
        ASSERT_NEAR(map.xMax(), 360, 4);
        const Drawn shot = Draw();
        struct Band {
            const char* name;
            int y0, y1;
        };
        const int top = static_cast<int>(map.y), bottom = static_cast<int>(map.yMax());
        // Under the title bar down to the map's top edge; the map's lowest
        // ground, under its cells; and from its bottom edge to the screen's.
        const Band bands[] = {{"the sky above the map", 70, top - 4},
                              {"the map's ground", bottom - 50, bottom - 4},
                              {"the ground under the map", bottom + 4, shot.height - 4}};
        for (const Band& band : bands) {
            SCOPED_TRACE(std::string(kLands[pack]) + " and " + kLands[pack + 1] + ", " + band.name);
            ASSERT_LT(band.y0 + 10, band.y1) << "a portrait map leaves room above and below it";
            const auto columns = Columns(shot, band.y0, band.y1);
            int across = 0, hardest = 0, at = 0;
            for (int k = 0; k < 3; ++k) across = std::max(across, std::abs(columns.back()[k] - columns.front()[k]));
            for (std::size_t x = 1; x < columns.size(); ++x)
                for (int k = 0; k < 3; ++k)
                    if (std::abs(columns[x][k] - columns[x - 1][k]) > hardest) {
                        hardest = std::abs(columns[x][k] - columns[x - 1][k]);
                        at = static_cast<int>(x);
                    }
            EXPECT_GT(across, 20) << "two lands on the screen";
            EXPECT_LT(hardest, 12) << "an edge between the lands at x " << at;
        }
    }
}

// The distance of a colour from the line of colours between two.
double FromGradient(const Rgb& c, const Rgb& a, const Rgb& b) {
    double ab2 = 0, t = 0;
    for (int k = 0; k < 3; ++k) {
        ab2 += double(b[k] - a[k]) * (b[k] - a[k]);
        t += double(c[k] - a[k]) * (b[k] - a[k]);
    }
    t = std::clamp(t / ab2, 0.0, 1.0);
    double d2 = 0;
    for (int k = 0; k < 3; ++k) {
        const double p = a[k] + t * (b[k] - a[k]);
        d2 += (c[k] - p) * (c[k] - p);
    }
    return std::sqrt(d2);
}

TEST_F(GalleryMapPicture, TheLandsSunMoonAndPlanetStayRound) {
    struct Body {
        const char* name;
        int pack;
        float x, y;       // its centre in the land's picture, as a share of its width and height
        Rgb inner, outer;  // its colours from the middle out
    };
    const Body kBodies[] = {
        {"the desert's sun", 2, 470 / 550.0f, 54 / 310.0f, {255, 248, 200}, {255, 212, 74}},
        {"the graveyard's moon", 4, 90 / 550.0f, 52 / 310.0f, {255, 232, 208}, {224, 154, 128}},
        {"the tournament's planet", 5, 420 / 550.0f, 62 / 310.0f, {216, 192, 240}, {154, 114, 200}},
    };
    for (const Body& body : kBodies) {
        SCOPED_TRACE(body.name);
        ScrollUntilCentred([&] { return Land(body.pack).x + body.x * Land(body.pack).width; });
        const engine::Rect land = Land(body.pack);
        const Drawn shot = Draw();
        const int cx = static_cast<int>(land.x + body.x * land.width), cy = static_cast<int>(land.y + body.y * land.height);
        ASSERT_LT(FromGradient(shot.At(cx, cy), body.inner, body.outer), 24) << "not at its place";
        // Its pixels, those of its colours joined to its middle.
        std::vector<char> seen(std::size_t(shot.width) * shot.height, 0);
        std::vector<std::pair<int, int>> todo{{cx, cy}};
        int left = cx, right = cx, up = cy, down = cy, count = 0;
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height || seen[std::size_t(y) * shot.width + x]) continue;
            seen[std::size_t(y) * shot.width + x] = 1;
            if (FromGradient(shot.At(x, y), body.inner, body.outer) >= 24) continue;
            ++count;
            left = std::min(left, x), right = std::max(right, x), up = std::min(up, y), down = std::max(down, y);
            todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        const double w = right - left + 1, h = down - up + 1;
        EXPECT_GT(w, 40) << "too small to be it";
        EXPECT_NEAR(count / (w * h), 3.14159 / 4, 0.05) << "not a whole disc: covered or cut";
        EXPECT_NEAR(h / w, 1.0, 0.05) << w << " wide and " << h << " tall";
    }
}

// The lowest row within `dx` of column `x`, from y0 down to y1, holding a
// pixel of colour `c`; -1 when none does.
int LowestOf(const Drawn& d, int x, int dx, int y0, int y1, const Rgb& c) {
    int lowest = -1;
    for (int y = std::max(0, y0); y < std::min(d.height, y1); ++y)
        for (int i = std::max(0, x - dx); i <= std::min(d.width - 1, x + dx); ++i) {
            const Rgb p = d.At(i, y);
            if (std::abs(p[0] - c[0]) + std::abs(p[1] - c[1]) + std::abs(p[2] - c[2]) < 24) lowest = y;
        }
    return lowest;
}

TEST_F(GalleryMapPicture, TheGreenHillsTreesAndBushesStandOnTheirFeet) {
    struct Prop {
        const char* name;
        float x, y;    // the middle of its foot in the land's picture, as a share of its width and height
        float height;  // in the land's picture's pixels
        Rgb foot;      // the colour its lowest pixels are drawn in: a trunk, a bush's middle leaves
    };
    const Prop kProps[] = {
        {"the big tree", 101 / 550.0f, 138 / 310.0f, 68, {0x6a, 0x44, 0x24}},
        {"the small tree", 43.5f / 550, 258 / 310.0f, 54.4f, {0x6a, 0x44, 0x24}},
        {"the big bush", 244 / 550.0f, 261 / 310.0f, 27, {0x4a, 0xae, 0x3c}},
    };
    for (const Prop& prop : kProps) {
        SCOPED_TRACE(prop.name);
        ScrollUntilCentred([&] { return Land(1).x + prop.x * Land(1).width; });
        const engine::Rect land = Land(1);
        const Drawn shot = Draw();
        const float pixel = land.height / 310;  // of the land's picture, on the screen
        const int x = static_cast<int>(land.x + prop.x * land.width);
        const int foot = static_cast<int>(land.y + prop.y * land.height);
        const int height = static_cast<int>(prop.height * pixel);
        const int lowest = LowestOf(shot, x, static_cast<int>(pixel), foot - height, foot + height, prop.foot);
        ASSERT_GE(lowest, 0) << "not drawn at its place";
        // Within a few of the picture's pixels (a bush's middle leaves end
        // just above its foot); sunk by half, a bush is 13 lower, a tree 27.
        EXPECT_NEAR(lowest, foot, 3 * pixel) << "its foot is " << lowest - foot << " pixels below the ground";
    }
}

}  // namespace
