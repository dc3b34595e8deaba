// A window's drawings wait for the frame's end, and whatever later
// unblended drawings paint over is left out: the picture is the very one
// drawn with nothing left out. Here on SDL's window renderer of the dummy
// video driver (the software one), which rounds corners to whole pixels.
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderThreads.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/resources/Picture.h"
#include "engine/ui/UIRenderBridge.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::Graphics;
using engine::RectF;
using engine::Vec2;
using engine::Vertex;

constexpr const char* kCatalogue = R"xml(<sprites collection="window" ppu="64">
  <sprite name="hill" w="256" h="128">
    <polygon points="0,128 60,20 120,70 190,10 256,128" fill="#4a7a3a"/>
  </sprite>
  <sprite name="stand" w="128" h="96">
    <rect x="0" y="0" w="128" h="96" fill="#777788"/>
    <circle cx="40" cy="30" r="12" fill="#ffcc0080"/>
  </sprite>
  <sprite name="wall" w="512" h="256">
    <rect x="0" y="96" w="512" h="160" fill="#806040"/>
    <circle cx="256" cy="96" r="80" fill="#c0a08080"/>
  </sprite>
  <sprite name="glass" w="64" h="64"><rect x="0" y="0" w="64" h="64" fill="#3366ff66"/></sprite>
  <sprite name="disc" w="256" h="256">
    <circle cx="128" cy="128" r="126" fill="#c04030"/>
    <rect x="120" y="8" w="16" h="240" fill="#f0e0a0"/>
  </sprite>
  <sprite name="cornered disc" w="256" h="256">
    <circle cx="128" cy="128" r="126" fill="#c04030"/>
    <rect x="120" y="8" w="16" h="240" fill="#f0e0a0"/>
    <rect x="0" y="0" w="24" h="24" fill="#30303080"/>
  </sprite>
  <sprite name="rim" w="256" h="256">
    <circle cx="128" cy="128" r="114" fill="none" stroke="#e0a020" stroke-width="20"/>
  </sprite>
  <sprite name="ring" w="96" h="96" border="36,36,36,36">
    <rect x="4" y="4" w="88" h="88" r="24" fill="none" stroke="#ffe680" stroke-width="6"/>
  </sprite>
</sprites>)xml";

class WindowDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window_) << SDL_GetError();
        graphics_ = Graphics::ForWindow(window_, false);
        ASSERT_TRUE(graphics_);
        ASSERT_FALSE(graphics_->offscreen());
        ASSERT_TRUE(catalogue_.LoadText(kCatalogue, "window"));
        graphics_->SetCatalogue(&catalogue_);
    }
    void TearDown() override {
        otherGraphics_.reset();
        if (otherWindow_) SDL_DestroyWindow(otherWindow_);
        graphics_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A race's layers: sky, hills behind a grandstand and a ground mesh
    // reaching past the picture, glass over it all, a clipped panel.
    void DrawScene(Graphics& g, float shift) {
        g.Clear(Color::Black());
        g.FillRectGradient({0, 0, 320, 200}, Color::Bytes(90, 40, 60), Color::Bytes(200, 120, 90));
        for (int i = 0; i < 3; ++i) g.DrawSprite("hill", {-30.0f + 120 * i + shift, 60, 200, 100});
        engine::SpriteDraw turned;
        turned.rotation = 17;
        g.DrawSprite("hill", {150 + shift, 80, 120, 60}, turned);
        g.DrawSprite("stand", {20.5f + shift, 70.25f, 128, 70});
        g.DrawSprite("stand", {170.25f, 72, 140.5f, 68});
        // Wholly under the ground, and partly.
        g.DrawSprite("hill", {10 + shift, 147, 150, 50});
        g.DrawSprite("glass", {250, 120 + shift, 40, 60});
        std::vector<Vertex> ground;
        std::vector<int> strip;
        for (int i = 0; i <= 12; ++i) {
            const float x = -20 + 30.0f * i;
            ground.push_back({{x, 130 + 8 * std::sin(x / 17 + shift)}, Color::Bytes(110, 70, 40), {}});
            ground.push_back({{x - 5, 260}, Color::Bytes(60, 30, 20), {}});
            if (i > 0) {
                const int a = 2 * (i - 1);
                strip.insert(strip.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
            }
        }
        g.DrawTriangles(ground, strip);
        g.DrawSprite("glass", {100 + shift, 110, 90, 70});
        g.PushClip({30, 150, 120, 30});
        g.FillRect({0, 140, 320, 60}, Color::Bytes(20, 20, 30));
        g.DrawSprite("stand", {40, 145, 60, 40});
        g.PopClip();
        g.FillRect({200, 160, 100, 30}, Color::Bytes(255, 255, 255, 120));
    }

    /// Two hidden windows of a wheel's size on the catalogue: `part` draws
    /// its frames in part and counts what it fills, `whole` draws each frame
    /// whole, the picture `part`'s must equal.
    void InPartAndWhole(const std::function<void(Graphics& part, Graphics& whole)>& body) {
        SDL_Window* windows[2] = {SDL_CreateWindow("part", 0, 0, 960, 720, SDL_WINDOW_HIDDEN),
                                  SDL_CreateWindow("whole", 0, 0, 960, 720, SDL_WINDOW_HIDDEN)};
        if (windows[0] && windows[1]) {
            std::unique_ptr<Graphics> part = Graphics::ForWindow(windows[0], false);
            std::unique_ptr<Graphics> whole = Graphics::ForWindow(windows[1], false);
            if (part && whole && part->keepsShownFrame()) {
                part->SetCatalogue(&catalogue_);
                whole->SetCatalogue(&catalogue_);
                part->SetFillCount(true);
                body(*part, *whole);
            } else {
                ADD_FAILURE() << "no window that keeps its shown frame";
            }
        } else {
            ADD_FAILURE() << SDL_GetError();
        }
        for (SDL_Window* w : windows)
            if (w) SDL_DestroyWindow(w);
    }

    /// A second window of the same size, whose frames are each drawn whole:
    /// the pictures a frame drawn in part must equal. None when it cannot be made.
    Graphics* OtherWindow() {
        otherWindow_ = SDL_CreateWindow("whole", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
        if (!otherWindow_) return nullptr;
        otherGraphics_ = Graphics::ForWindow(otherWindow_, false);
        if (otherGraphics_) otherGraphics_->SetCatalogue(&catalogue_);
        return otherGraphics_.get();
    }
    /// The bytes two pictures differ in (all of them when their sizes differ).
    static std::size_t BytesApart(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        if (a.size() != b.size()) return std::max(a.size(), b.size());
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Graphics> graphics_;
    SDL_Window* otherWindow_ = nullptr;
    std::unique_ptr<Graphics> otherGraphics_;
    engine::SpriteCatalogue catalogue_;
};

TEST_F(WindowDrawing, LeavingOutWhatIsPaintedOverKeepsThePicture) {
    Graphics& g = *graphics_;
    for (float shift : {0.0f, 3.7f, -11.3f}) {
        SCOPED_TRACE("shift " + std::to_string(shift));
        const std::int64_t before = g.hiddenLeftOut();
        g.SetHiddenLeftOut(false);
        DrawScene(g, shift);
        const std::vector<std::uint8_t> whole = g.ReadPixels();
        EXPECT_EQ(g.hiddenLeftOut(), before) << "left out while told not to";
        g.SetHiddenLeftOut(true);
        DrawScene(g, shift);
        const std::vector<std::uint8_t> trimmed = g.ReadPixels();
        EXPECT_GT(g.hiddenLeftOut(), before) << "the hills and sky behind the ground were drawn all the same";
        ASSERT_EQ(whole.size(), trimmed.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) differ += whole[i] != trimmed[i];
        EXPECT_EQ(differ, 0u);
        g.Present();
    }
}

TEST_F(WindowDrawing, ALargeSpriteLookedAtBesideItsUploadOrAfterItDrawsTheSame) {
    // Which of a large texture's texels are opaque or clear is worked out
    // on a thread beside the upload; at the thread limit, after it. Either
    // way the frame leaves out the same drawings and has the same pixels.
    auto draw = [this](Graphics& g) {
        g.SetCatalogue(&catalogue_);
        g.Clear(Color::Black());
        g.DrawSprite("stand", {0, 0, 320, 200});
        // Under the wall's opaque rows, and partly.
        g.DrawSprite("glass", {100, 150, 40, 30});
        g.DrawSprite("stand", {20, 60, 100, 100});
        g.DrawSprite("wall", {-40, 20, 400, 200});
        g.DrawSprite("glass", {100, 60, 90, 70});
        auto px = g.ReadPixels();
        return std::make_pair(px, g.hiddenLeftOut());
    };
    const auto beside = draw(*graphics_);
    int asked = 0;
    engine::SetRenderThreadStarterForTests([&asked](std::function<void()>) -> std::thread {
        ++asked;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    std::vector<std::string> said;
    engine::Log::SetConsoleEnabled(false);
    const int listener = engine::Log::AddListener([&said](engine::LogLevel, std::string_view t) { said.emplace_back(t); });
    // A window has one renderer at a time: the first goes.
    graphics_.reset();
    graphics_ = Graphics::ForWindow(window_, false);
    ASSERT_TRUE(graphics_);
    const auto after = draw(*graphics_);
    const auto again = draw(*graphics_);
    engine::Log::RemoveListener(listener);
    engine::Log::SetConsoleEnabled(true);
    engine::SetRenderThreadStarterForTests(nullptr);
    EXPECT_GE(asked, 1) << "the large sprite was looked at beside its upload";
    EXPECT_EQ(beside.second, after.second) << "as many drawings left out";
    EXPECT_GT(beside.second, 0);
    EXPECT_EQ(beside.first, after.first);
    EXPECT_EQ(after.first, again.first);
    int told = 0;
    for (const auto& s : said) told += s.find("cannot start a thread beside an upload") != std::string::npos;
    EXPECT_LE(told, 1);
}

TEST_F(WindowDrawing, DrawingsWaitForTheFrameAndKeepTheirOrderAndClip) {
    Graphics& g = *graphics_;
    g.Clear(Color::Bytes(0, 0, 255));
    g.PushClip({0, 0, 160, 200});
    g.FillRect({0, 0, 320, 200}, Color::Bytes(255, 0, 0));
    g.PopClip();
    g.FillRect({100, 0, 40, 200}, Color::Bytes(0, 255, 0, 128));
    // Whoever reaches SDL itself finds what was drawn before, and the clip pushed here.
    g.PushClip({0, 0, 10, 10});
    SDL_Rect clip{};
    SDL_RenderGetClipRect(g.sdl(), &clip);
    EXPECT_EQ(clip.w, 10);
    g.PopClip();
    const std::vector<std::uint8_t> px = g.ReadPixels();
    auto at = [&](int x, int y) { return &px[(std::size_t(y) * 320 + x) * 4]; };
    EXPECT_EQ(at(50, 100)[0], 255) << "the red fill, clipped to the left half";
    EXPECT_EQ(at(250, 100)[2], 255) << "the clear's blue, right of the clip";
    EXPECT_GT(at(120, 100)[1], 100) << "the green over the red";
    EXPECT_GT(at(120, 100)[0], 100);
}

TEST_F(WindowDrawing, APictureChangedAfterItWasDrawnInAFrameShowsWhatItWasThenAndIsNow) {
    // The UI uploads a changed picture again, giving its old texture back:
    // the drawing still waiting with that texture must come out as it was.
    Graphics& g = *graphics_;
    engine::UIRenderBridge bridge;
    engine::Picture picture(4, 4, {255, 0, 0, 255});
    engine::DrawList list;
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Picture;
    c.picture = &picture;
    auto drawAt = [&](float x) {
        const Vec2 corners[4] = {{x, 50}, {x + 60, 50}, {x + 60, 110}, {x, 110}};
        std::copy(std::begin(corners), std::end(corners), c.corners);
        list.commands.assign(1, c);
        bridge.Draw(g, list);
    };
    g.Clear(Color::Black());
    drawAt(20);
    picture.Fill({0, 0, 255, 255});
    picture.Apply();
    drawAt(200);
    const std::vector<std::uint8_t> px = g.ReadPixels();
    auto at = [&](int x, int y) { return &px[(std::size_t(y) * 320 + x) * 4]; };
    EXPECT_EQ(at(50, 80)[0], 255) << "the picture as it was when first drawn";
    EXPECT_EQ(at(50, 80)[2], 0);
    EXPECT_EQ(at(230, 80)[2], 255) << "the picture as it is now";
    EXPECT_EQ(at(230, 80)[0], 0);
}

// A range of hills across the picture, in strips narrower than a tile,
// from a wavy top down past its foot.
void DrawRange(Graphics& g, Color c) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    for (int i = 0; i <= 64; ++i) {
        const float x = -4 + 5.25f * i;
        v.push_back({{x, 70 + 14 * std::sin(x / 23) + 5 * std::sin(x / 7)}, c, {}});
        v.push_back({{x, 230}, Color::Bytes(40, 60, 50, Color::ToByte(c.a)), {}});
        if (i > 0) {
            const int a = 2 * (i - 1);
            idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    g.DrawTriangles(v, idx);
}

// Draws a frame twice, with nothing left out and then with what is painted
// over left out: the pictures must be the same. Returns how many drawings
// were parted and how many things were left out the second time.
std::pair<std::int64_t, std::int64_t> BothWays(Graphics& g, const std::function<void(Graphics&)>& draw) {
    g.SetHiddenLeftOut(false);
    draw(g);
    const std::vector<std::uint8_t> whole = g.ReadPixels();
    g.Present();
    // What a clear wrongly left out would let show.
    g.Clear(Color::Bytes(1, 2, 3));
    g.ReadPixels();
    g.SetHiddenLeftOut(true);
    const std::int64_t parted = g.partedDrawings(), hidden = g.hiddenLeftOut();
    draw(g);
    const std::vector<std::uint8_t> trimmed = g.ReadPixels();
    g.Present();
    std::size_t differ = 0;
    for (std::size_t i = 0; i < whole.size() && i < trimmed.size(); ++i) differ += whole[i] != trimmed[i];
    EXPECT_EQ(whole.size(), trimmed.size());
    EXPECT_EQ(differ, 0u) << "the picture changed";
    return {g.partedDrawings() - parted, g.hiddenLeftOut() - hidden};
}

TEST_F(WindowDrawing, MeshesPartlyPaintedOverAreSentInPartsThatKeepThePicture) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> draw;
        std::int64_t parted;
    };
    // Two stands with a gap between them, where the hills show on down.
    const auto stand = [](Graphics& g) {
        g.FillRect({0, 112, 140, 88}, Color::Bytes(90, 90, 110));
        g.FillRect({171.5f, 104, 150, 96}, Color::Bytes(110, 90, 90));
    };
    const auto glass = [](Graphics& g) { g.FillRect({60, 40, 90, 120}, Color::Bytes(200, 220, 255, 90)); };
    const std::vector<Case> cases = {
        {"hills behind a stand",
         [&](Graphics& g) {
             g.Clear(Color::Black());
             DrawRange(g, Color::Bytes(80, 120, 70));
             stand(g);
             glass(g);
         },
         1},
        {"translucent hills behind a stand",
         [&](Graphics& g) {
             g.Clear(Color::Bytes(30, 60, 120));
             DrawRange(g, Color::Bytes(80, 120, 70, 140));
             stand(g);
         },
         1},
        {"hills clipped, behind a stand",
         [&](Graphics& g) {
             g.Clear(Color::Black());
             g.PushClip({12.5f, 6, 300, 190});
             DrawRange(g, Color::Bytes(80, 120, 70));
             g.PopClip();
             stand(g);
             glass(g);
         },
         1},
        {"hills in front of everything",
         [&](Graphics& g) {
             g.Clear(Color::Black());
             stand(g);
             DrawRange(g, Color::Bytes(80, 120, 70));
         },
         0},
        {"a mesh of narrow upright bars behind a stand",
         [&](Graphics& g) {
             g.Clear(Color::Black());
             std::vector<Vertex> v;
             std::vector<int> idx;
             for (int i = 0; i < 40; ++i) {
                 const float x = 8.0f * i;
                 const int a = static_cast<int>(v.size());
                 for (const Vec2 p : {Vec2{x, 30}, Vec2{x + 8, 30}, Vec2{x + 8, 200}, Vec2{x, 200}})
                     v.push_back({p, p.y < 100 ? Color::Bytes(40, 90, 200) : Color::Bytes(200, 90, 40), {}});
                 idx.insert(idx.end(), {a, a + 1, a + 2, a + 2, a + 3, a});
             }
             g.DrawTriangles(v, idx);
             stand(g);
         },
         0},
        {"a sky of two wide triangles behind a stand",
         [&](Graphics& g) {
             g.Clear(Color::Black());
             g.FillRectGradient({0, 0, 320, 200}, Color::Bytes(90, 40, 60), Color::Bytes(200, 120, 90));
             stand(g);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BothWays(*graphics_, c.draw).first, c.parted);
    }
}

TEST_F(WindowDrawing, AClearIsLeftOutOnlyUnderOpaqueDrawingsOverEveryPixel) {
    struct Case {
        const char* name;
        RectF fill;
        Color color;
        bool leftOut;
    };
    const std::vector<Case> cases = {
        {"an opaque fill over all", {0, 0, 320, 200}, Color::Bytes(10, 200, 30), true},
        {"an opaque fill past the edges", {-40, -3, 400, 250}, Color::Bytes(10, 200, 30), true},
        {"a fill a pixel short", {0, 0, 319, 200}, Color::Bytes(10, 200, 30), false},
        {"a translucent fill over all", {0, 0, 320, 200}, Color::Bytes(10, 200, 30, 200), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [parted, hidden] = BothWays(*graphics_, [&](Graphics& g) {
            g.Clear(Color::Bytes(250, 0, 250));
            g.FillRect(c.fill, c.color);
        });
        EXPECT_EQ(hidden, c.leftOut ? 1 : 0);
    }
}

}  // namespace

namespace {

// A window's frame whose drawings are those the window shows is left as
// shown; anything that could make the same drawings look otherwise (a
// picture made or uploaded, drawings sent before the frame's end, the
// window uncovered or resized) has the frame drawn and presented.
TEST_F(WindowDrawing, AFrameTheWindowAlreadyShowsIsNotDrawnAgain) {
    Graphics& g = *graphics_;
    engine::UIRenderBridge bridge;
    engine::Picture picture(4, 4, {255, 0, 0, 255});
    auto frame = [&](float shift, bool withPicture = false, const char* text = "12:30") {
        DrawScene(g, shift);
        g.DrawText(text, {10, 10}, 14, Color::White());
        if (withPicture) {
            engine::DrawList list;
            engine::DrawCommand c;
            c.kind = engine::DrawCommand::Kind::Picture;
            c.picture = &picture;
            const Vec2 corners[4] = {{20, 50}, {80, 50}, {80, 110}, {20, 110}};
            std::copy(std::begin(corners), std::end(corners), c.corners);
            list.commands.assign(1, c);
            bridge.Draw(g, list);
        }
        const std::uint64_t before = g.framesShownAgain();
        g.Present();
        return g.framesShownAgain() > before;
    };
    struct Step {
        const char* what;
        std::function<bool()> run;
        bool shownAgain;
    };
    const Step steps[] = {
        {"the first frame", [&] { return frame(0); }, false},
        {"the same frame", [&] { return frame(0); }, true},
        {"and again", [&] { return frame(0); }, true},
        {"the scene moved", [&] { return frame(3); }, false},
        {"still there", [&] { return frame(3); }, true},
        {"another text, a new picture of it", [&] { return frame(3, false, "12:31"); }, false},
        {"the same again", [&] { return frame(3, false, "12:31"); }, true},
        {"a UI picture uploaded", [&] { return frame(3, true, "12:31"); }, false},
        {"the UI picture as it was", [&] { return frame(3, true, "12:31"); }, true},
        {"and again", [&] { return frame(3, true, "12:31"); }, true},
        {"the UI picture changed", [&] { picture.Fill({0, 0, 255, 255}); picture.Apply(); return frame(3, true, "12:31"); }, false},
        {"the window uncovered", [&] { g.PresentNextFrameWhole(); return frame(3, true, "12:31"); }, false},
        {"drawings sent before the frame's end",
         [&] {
             DrawScene(g, 3);
             g.sdl();  // sends what waits
             g.DrawText("12:31", {10, 10}, 14, Color::White());
             const std::uint64_t before = g.framesShownAgain();
             g.Present();
             return g.framesShownAgain() > before;
         },
         false},
        {"the whole frame after that is drawn once", [&] { return frame(3); }, false},
        {"and then left", [&] { return frame(3); }, true},
    };
    for (const Step& s : steps) EXPECT_EQ(s.run(), s.shownAgain) << s.what;
}

}  // namespace

namespace {

// A frame that differs from the one the window holds is drawn again only
// where its drawings changed: the window's picture is the very one drawn
// whole, whatever came, went, moved or changed colour.
TEST_F(WindowDrawing, AFrameDrawnOnlyWhereItChangedIsTheFrameDrawnWhole) {
    Graphics& g = *graphics_;
    ASSERT_TRUE(g.keepsShownFrame()) << "the software renderer's window keeps its picture";
    // The same frames drawn whole, each the first of its window's.
    Graphics* other = OtherWindow();
    ASSERT_TRUE(other);
    struct Frame {
        const char* what;
        Vec2 glass{250, 20};        // a translucent sprite
        bool glassShown = true;
        float wave = 0;             // lifts the ground's third point
        Color panel = Color::Bytes(20, 20, 30);  // a fill inside a clip
        const char* text = "12:30";
        Vec2 textAt{10, 10};
        Color clear = Color::Black();
        float shift = 0;            // moves the whole scene
        // A UI picture over the ground: its pixels' colour, its side.
        std::uint8_t pictureRed = 255;
        int pictureSide = 4;
        bool inPart = true;
    };
    // A UI picture for each window, uploaded again when it changes.
    engine::UIRenderBridge bridges[2];
    engine::Picture pictures[2] = {engine::Picture(4, 4), engine::Picture(4, 4)};
    auto drawPicture = [&](Graphics& gr, const Frame& f) {
        const int which = &gr == &g ? 0 : 1;
        engine::Picture& p = pictures[which];
        if (p.width() != f.pictureSide) p = engine::Picture(f.pictureSide, f.pictureSide);
        const engine::Color32 colour{f.pictureRed, 40, 200, 255};
        if (p.GetPixel(0, 0) != colour) {
            p.Fill(colour);
            p.Apply();
        }
        engine::DrawCommand c;
        c.kind = engine::DrawCommand::Kind::Picture;
        c.picture = &p;
        const Vec2 corners[4] = {{150, 150}, {190, 150}, {190, 190}, {150, 190}};
        std::copy(std::begin(corners), std::end(corners), c.corners);
        engine::DrawList list;
        list.commands.assign(1, c);
        bridges[which].Draw(gr, list);
    };
    auto draw = [&](Graphics& gr, const Frame& f) {
        gr.Clear(f.clear);
        DrawScene(gr, f.shift);
        std::vector<Vertex> ground;
        std::vector<int> strip;
        for (int i = 0; i <= 10; ++i) {
            const float x = -5 + 33.0f * i, top = 175 - (i == 3 ? f.wave : 0.0f);
            ground.push_back({{x, top}, Color::Bytes(140, 90, 50), {}});
            ground.push_back({{x, 200}, Color::Bytes(90, 60, 30), {}});
            if (i > 0) {
                const int a = 2 * (i - 1);
                strip.insert(strip.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
            }
        }
        gr.DrawTriangles(ground, strip);
        gr.PushClip({200, 100, 60, 40});
        gr.FillRect({180, 90, 100, 60}, f.panel);
        gr.PopClip();
        if (f.glassShown) gr.DrawSprite("glass", {f.glass.x, f.glass.y, 30, 30});
        drawPicture(gr, f);
        gr.DrawText(f.text, f.textAt, 14, Color::White());
    };
    Frame f;
    std::vector<Frame> frames;
    auto step = [&](const char* what, auto change) {
        change(f);
        f.what = what;
        frames.push_back(f);
    };
    step("the first frame", [](Frame& x) { x.inPart = false; });
    step("the glass moved", [](Frame& x) { x.inPart = true, x.glass = {120.5f, 33}; });
    step("the glass gone", [](Frame& x) { x.glassShown = false; });
    step("the glass back", [](Frame& x) { x.glassShown = true, x.glass = {60, 90}; });
    step("a point of the ground lifted", [](Frame& x) { x.wave = 9; });
    step("the clipped panel's colour", [](Frame& x) { x.panel = Color::Bytes(200, 40, 40); });
    step("a new text: a new picture", [](Frame& x) { x.text = "12:31"; });
    step("the text moved", [](Frame& x) { x.textAt = {40, 150}; });
    step("the UI picture's pixels changed", [](Frame& x) { x.pictureRed = 10; });
    step("and as the glass moved", [](Frame& x) { x.pictureRed = 120, x.glass = {90, 40}; });
    step("the UI picture of another size", [](Frame& x) { x.pictureSide = 6, x.pictureRed = 30; });
    step("another clear colour", [](Frame& x) { x.clear = Color::Bytes(0, 0, 90), x.inPart = false; });
    step("the glass moved again", [](Frame& x) { x.glass = {10, 150}, x.inPart = true; });
    step("everything moved", [](Frame& x) { x.shift = 40, x.inPart = false; });
    step("and the glass after it", [](Frame& x) { x.glass = {200, 60}, x.inPart = true; });
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.what);
        const std::uint64_t before = g.framesDrawnInPart();
        draw(g, frame);
        g.Present();
        EXPECT_EQ(g.framesDrawnInPart() - before, frame.inPart ? 1u : 0u);
        const std::vector<std::uint8_t> shown = g.ReadPixels();
        other->PresentNextFrameWhole();
        draw(*other, frame);
        other->Present();
        EXPECT_EQ(BytesApart(shown, other->ReadPixels()), 0u) << "the picture is not the frame drawn whole";
    }
}

}  // namespace

namespace {

// Drawn in part, a frame leaves alone the pixels none of its changes reach:
// a nine-patch's clear middle, however its tint pulses, and what lies far
// from a sprite that moved. A pixel written there through SDL between the
// frames is still there after.
TEST_F(WindowDrawing, AFrameDrawnInPartLeavesAloneWhatNoChangeReaches) {
    struct Case {
        const char* what;
        std::function<void(Graphics&, int)> draw;  // the frame of step 0 or 1
        int x, y;                                  // a pixel no change reaches
    };
    const std::vector<Case> cases = {
        {"a ring's tint",
         [](Graphics& g, int step) {
             g.DrawSliced("ring", {40, 20, 240, 160}, Color(1, 1, 1, step ? 0.5f : 1.0f));
         },
         160, 100},
        {"the clear band of a ring's side, inside its stroke",
         [](Graphics& g, int step) {
             g.DrawSliced("ring", {40, 20, 240, 160}, Color(1, 1, 1, step ? 0.5f : 1.0f));
         },
         70, 100},
        {"a sprite moved",
         [](Graphics& g, int step) { g.DrawSprite("glass", {20.0f + 7 * step, 30, 40, 40}); }, 250, 150},
    };
    Graphics& g = *graphics_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto frame = [&](Graphics& gr, int step) {
            gr.Clear(Color::Bytes(30, 60, 90));
            gr.FillRectGradient({0, 0, 320, 200}, Color::Bytes(90, 40, 60), Color::Bytes(200, 120, 90));
            c.draw(gr, step);
        };
        g.PresentNextFrameWhole();
        frame(g, 0);
        g.Present();
        const std::vector<std::uint8_t> first = g.ReadPixels();
        SDL_Renderer* sdl = g.sdl();
        SDL_SetRenderDrawColor(sdl, 1, 2, 3, 255);
        const SDL_Rect mark{c.x, c.y, 1, 1};
        SDL_RenderFillRect(sdl, &mark);
        const std::uint64_t before = g.framesDrawnInPart();
        frame(g, 1);
        g.Present();
        EXPECT_EQ(g.framesDrawnInPart(), before + 1);
        const std::vector<std::uint8_t> second = g.ReadPixels();
        const std::size_t at = (std::size_t(c.y) * 320 + c.x) * 4;
        EXPECT_EQ(second[at], 1);
        EXPECT_EQ(second[at + 1], 2);
        EXPECT_EQ(second[at + 2], 3) << "a pixel no change reaches was drawn again";
        std::size_t changed = 0;
        for (std::size_t i = 0; i < first.size(); ++i) changed += first[i] != second[i];
        EXPECT_GT(changed, 3u) << "the change itself was not drawn";
    }
}

// What a window draws is counted: a frame drawn whole repaints every pixel,
// one drawn in part the tiles its change reaches; the pixels its drawings
// fill there are counted apart, textured or not.
TEST_F(WindowDrawing, TheRepaintedAndTheFilledPixelsAreThoseSent) {
    Graphics& g = *graphics_;
    ASSERT_TRUE(g.keepsShownFrame());
    g.SetFillCount(true);
    auto frame = [&](float glassX) {
        g.Clear(Color::Bytes(30, 60, 90));
        g.FillRect({10, 10, 100, 50}, Color::Bytes(200, 200, 200));
        g.DrawSprite("glass", {glassX, 100, 40, 40});
    };
    g.PresentNextFrameWhole();
    const std::uint64_t repainted = g.pixelsRepainted();
    const Graphics::FillCount before = g.filled();
    frame(200);
    g.Present();
    EXPECT_EQ(g.pixelsRepainted() - repainted, 320u * 200u);
    EXPECT_EQ(g.filled().untextured - before.untextured, 320u * 200u + 100u * 50u);
    EXPECT_EQ(g.filled().textured - before.textured, 40u * 40u);
    EXPECT_EQ(g.filled().blended - before.blended, 40u * 40u) << "the glass alone is blended";
    // The glass 16 pixels on: its tiles then and now, 192-272 by 96-144.
    const Graphics::FillCount whole = g.filled();
    frame(216);
    g.Present();
    EXPECT_EQ(g.pixelsRepainted() - repainted, 320u * 200u + 80u * 48u);
    EXPECT_EQ(g.filled().untextured - whole.untextured, 80u * 48u) << "the clear, within the tiles";
    EXPECT_EQ(g.filled().textured - whole.textured, 40u * 40u);
    frame(216);
    g.Present();
    EXPECT_EQ(g.pixelsRepainted() - repainted, 320u * 200u + 80u * 48u) << "a frame shown again repaints nothing";
}

// A nine-patch drawn within a clip (a mask's) is clipped to where its
// pieces show within that clip, never past it: outside the mask the picture
// is the one without it, and a change of its tint repaints the tiles of the
// mask alone, not those its pieces' own clips reach past it.
TEST_F(WindowDrawing, ANinePatchCutToWhereItShowsStaysWithinItsClip) {
    Graphics& g = *graphics_;
    ASSERT_TRUE(g.keepsShownFrame());
    // Over the ring's left side, short of its top and bottom, on whole tiles
    // of 16 pixels.
    const RectF mask{32, 64, 32, 48};
    auto frame = [&](bool ring, float alpha) {
        g.Clear(Color::Bytes(30, 60, 90));
        g.FillRectGradient({0, 0, 320, 200}, Color::Bytes(90, 40, 60), Color::Bytes(200, 120, 90));
        if (!ring) return;
        g.PushClip(mask);
        g.DrawSliced("ring", {40, 20, 240, 160}, Color(1, 1, 1, alpha));
        g.PopClip();
    };
    g.PresentNextFrameWhole();
    frame(false, 1);
    g.Present();
    const std::vector<std::uint8_t> bare = g.ReadPixels();
    // Drawn whole, then in part with another tint.
    for (const float alpha : {1.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        const std::uint64_t repainted = g.pixelsRepainted();
        frame(true, alpha);
        g.Present();
        // The stroke's column of tiles within the mask, 32..48 by 64..112.
        if (alpha != 1.0f) {
            EXPECT_LE(g.pixelsRepainted() - repainted, 16u * 48u) << "tiles past the mask repainted";
        }
        const std::vector<std::uint8_t> shown = g.ReadPixels();
        std::size_t outside = 0, inside = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const std::size_t at = (std::size_t(y) * 320 + x) * 4;
                const bool differs = std::memcmp(&shown[at], &bare[at], 3) != 0;
                (mask.Contains({x + 0.5f, y + 0.5f}) ? inside : outside) += differs;
            }
        EXPECT_EQ(outside, 0u) << "the ring drawn past its mask";
        EXPECT_GT(inside, 20u) << "the ring's side not drawn";
    }
}

// A disc turning over a backdrop, drawn in part: what is drawn again is
// the tiles round the disc, not the square its turned corners reach, and
// the backdrop under its opaque middle is not drawn there again; the
// picture is that of each frame drawn whole.
// A picture at an angle is cut along its blocks of texels, where a wide
// part can meet two narrow ones: the backdrop never shows through a seam
// between them. (A disc with a shaded corner, so it is not drawn as rings.)
TEST_F(WindowDrawing, APictureAtAnAngleCutAlongItsBlocksShowsNoCrackBetweenItsParts) {
    SDL_Window* window = SDL_CreateWindow("cut", 0, 0, 960, 720, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        std::unique_ptr<Graphics> g = Graphics::ForWindow(window, false);
        ASSERT_TRUE(g);
        g->SetCatalogue(&catalogue_);
        constexpr float kSide = 480;
        for (const float degrees : {7.0f, 45.0f, 100.0f}) {
            SCOPED_TRACE(degrees);
            g->PresentNextFrameWhole();
            g->Clear(Color::Bytes(0, 255, 0));
            engine::SpriteDraw turned;
            turned.rotation = degrees;
            g->DrawSprite("cornered disc", {240, 120, kSide, kSide}, turned);
            const std::vector<std::uint8_t> px = g->ReadPixels();
            g->Present();
            int cracks = 0;
            // Well inside the disc (126 of its 128 texels).
            for (int y = 0; y < 720; ++y)
                for (int x = 0; x < 960; ++x) {
                    const std::uint8_t* p = &px[(std::size_t(y) * 960 + x) * 4];
                    const float r = std::hypot(float(x) + 0.5f - 480, float(y) + 0.5f - 360);
                    const bool inside = r < kSide / 2 * 118 / 128;
                    cracks += inside && p[0] == 0 && p[1] == 255 && p[2] == 0;
                }
            EXPECT_EQ(cracks, 0);
        }
    }
    SDL_DestroyWindow(window);
}

TEST_F(WindowDrawing, ATurningDiscRepaintsItsCircleAndNotTheBackdropUnderIt) {
    // A wheel's size: blocks of texels a fraction of the disc across.
    InPartAndWhole([&](Graphics& part, Graphics& whole) {
        constexpr float kSide = 480;
        auto frame = [](Graphics& gr, float angle) {
            gr.Clear(Color::Bytes(30, 60, 90));
            gr.FillRectGradient({0, 0, 960, 720}, Color::Bytes(90, 40, 60), Color::Bytes(200, 120, 90));
            engine::SpriteDraw turned;
            turned.rotation = angle;
            gr.DrawSprite("disc", {240, 120, kSide, kSide}, turned);
        };
        part.PresentNextFrameWhole();
        frame(part, 0);
        part.Present();
        const double circle = 3.14159 * kSide * kSide / 4;
        for (const float angle : {7.0f, 45.0f, 100.0f}) {
            SCOPED_TRACE(angle);
            const std::uint64_t repainted = part.pixelsRepainted();
            const Graphics::FillCount before = part.filled();
            frame(part, angle);
            part.Present();
            // Its place in both frames; turned by 45 degrees its square reaches
            // 679 pixels across.
            EXPECT_LT(double(part.pixelsRepainted() - repainted), 1.5 * circle)
                << "the square round the disc drawn again";
            // The clear and the backdrop, each only in the ring of tiles
            // round the disc's opaque middle (drawn as rings, it covers what
            // is under it to a few texels from its edge).
            EXPECT_LT(double(part.filled().untextured - before.untextured), 0.4 * circle)
                << "the backdrop under the disc's middle drawn again";
            whole.PresentNextFrameWhole();
            frame(whole, angle);
            whole.Present();
            EXPECT_EQ(BytesApart(part.ReadPixels(), whole.ReadPixels()), 0u);
        }
    });
}

// A disc turning under a rim whose band overlaps the disc's opaque middle
// by a few pixels, as a wheel drawn small does: between the two every
// tile is covered, and neither the clear nor the backdrop is drawn again
// under them but in the tiles round the rim's outer edge.
TEST_F(WindowDrawing, ATurningDiscUnderARimDrawsNoBackdropWhereTheyMeet) {
    InPartAndWhole([&](Graphics& part, Graphics& whole) {
        // The disc opaque to about 231 pixels from the centre, the rim's band
        // from about 224 to 260: some seven pixels over it.
        constexpr float kDisc = 480, kRim = 544;
        auto frame = [](Graphics& gr, float angle) {
            gr.Clear(Color::Bytes(30, 60, 90));
            gr.FillRectGradient({0, 0, 960, 720}, Color::Bytes(90, 40, 60), Color::Bytes(200, 120, 90));
            engine::SpriteDraw turned;
            turned.rotation = angle;
            gr.DrawSprite("disc", {480 - kDisc / 2, 360 - kDisc / 2, kDisc, kDisc}, turned);
            gr.DrawSprite("rim", {480 - kRim / 2, 360 - kRim / 2, kRim, kRim});
        };
        part.PresentNextFrameWhole();
        frame(part, 0);
        part.Present();
        for (const float angle : {7.0f, 45.0f, 100.0f}) {
            SCOPED_TRACE(angle);
            const Graphics::FillCount before = part.filled();
            frame(part, angle);
            part.Present();
            EXPECT_LT(double(part.filled().untextured - before.untextured), 10000)
                << "the backdrop drawn again where the disc meets the rim";
            whole.PresentNextFrameWhole();
            frame(whole, angle);
            whole.Present();
            EXPECT_EQ(BytesApart(part.ReadPixels(), whole.ReadPixels()), 0u);
        }
    });
}

// In a window a nine-patch's pieces are drawn only where their texels can
// change a pixel (a ring's sides without the clear band inside the stroke):
// the picture is that of its nine pieces drawn whole, stretched, shrunk
// below its borders, tinted and at a fraction of a pixel.
TEST_F(WindowDrawing, ANinePatchDrawnWhereItShowsKeepsThePictureOfItsNinePiecesDrawnWhole) {
    struct Case {
        const char* what;
        RectF dst;
        Color tint;
    };
    const Case cases[] = {
        {"stretched", {40, 20, 240, 160}, Color::White()},
        {"shrunk below its borders", {100.5f, 60.25f, 50, 40}, Color::White()},
        {"tinted, at a fraction of a pixel", {12.3f, 7.7f, 290.4f, 181.9f}, Color(1, 0.8f, 0.6f, 0.5f)},
    };
    // The nine pieces of the ring's 96 texels, borders of 36, drawn whole as triangles of the sprite.
    auto pieces = [](Graphics& g, RectF d, Color tint) {
        const float l = std::min(36.0f, d.w / 2), t = std::min(36.0f, d.h / 2);
        const float xs[4] = {d.x, d.x + l, d.x + d.w - l, d.x + d.w}, ys[4] = {d.y, d.y + t, d.y + d.h - t, d.y + d.h};
        const float uv[4] = {0, 36.0f / 96, 1 - 36.0f / 96, 1};
        std::vector<Vertex> v;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) v.push_back({{xs[i], ys[j]}, tint, {uv[i], uv[j]}});
        std::vector<int> idx;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const int a = j * 4 + i;
                idx.insert(idx.end(), {a, a + 1, a + 5, a + 5, a + 4, a});
            }
        g.DrawTriangles(v, idx, "ring", 1);
    };
    Graphics& g = *graphics_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> pictures[2];
        for (int cut = 0; cut < 2; ++cut) {
            g.Clear(Color::Bytes(30, 60, 90));
            g.FillRectGradient({0, 0, 320, 200}, Color::Bytes(90, 40, 60), Color::Bytes(200, 120, 90));
            if (cut) g.DrawSliced("ring", c.dst, c.tint);
            else pieces(g, c.dst, c.tint);
            pictures[cut] = g.ReadPixels();
            g.Present();
        }
        EXPECT_EQ(BytesApart(pictures[0], pictures[1]), 0u);
    }
}

}  // namespace

namespace {

// More changes than a frame drawn in part keeps rectangles for (48): the
// two that cost the fewest pixels to join are joined, and the joined one
// reaches into a third, which it then takes in, so that no pixel is drawn,
// and its glass blended, twice. The frame drawn in part is the frame drawn
// whole. The tiles of a frame's changes are 16 pixels a side; the windows
// here are 640x400, room for that many changes apart.
TEST_F(WindowDrawing, ChangedRectanglesJoinedOverAnotherAreDrawnOnce) {
    SDL_Window* windows[2] = {SDL_CreateWindow("part", 0, 0, 640, 400, SDL_WINDOW_HIDDEN),
                              SDL_CreateWindow("whole", 0, 0, 640, 400, SDL_WINDOW_HIDDEN)};
    ASSERT_TRUE(windows[0] && windows[1]) << SDL_GetError();
    {
        std::unique_ptr<Graphics> part = Graphics::ForWindow(windows[0], false);
        std::unique_ptr<Graphics> whole = Graphics::ForWindow(windows[1], false);
        ASSERT_TRUE(part && whole);
        ASSERT_TRUE(part->keepsShownFrame());
        // Panes of tinted glass the second frame adds. The first two are rows
        // of tiles 0-9 and 0-7, one under the other: joined, they reach into
        // the third, a column of tile 9 in the second and third rows. The
        // rest stand apart, three tiles from each other, so that joining any
        // of them costs no less.
        std::vector<RectF> panes = {{2, 2, 156, 12}, {2, 18, 124, 12}, {146, 18, 12, 28}};
        for (int row = 5; row <= 23; row += 3)
            for (int col = 0; col < 40; col += 3) panes.push_back({col * 16.0f + 2, row * 16.0f + 2, 12, 12});
        ASSERT_GT(panes.size(), 48u + 2);
        // Frames drawn over what the window holds, with no clear: where two
        // rectangles overlapped, the glass there would be blended twice.
        auto frame = [&](Graphics& gr, bool panesShown) {
            gr.FillRect({620, 2, 16, 12}, Color::Bytes(250, 250, 250));
            if (panesShown)
                for (const RectF& p : panes) gr.FillRect(p, Color::Bytes(60, 110, 255, 100));
        };
        for (Graphics* gr : {part.get(), whole.get()}) {
            gr->PresentNextFrameWhole();
            gr->Clear(Color::Bytes(30, 60, 90));
            gr->FillRectGradient({0, 0, 640, 400}, Color::Bytes(90, 40, 60), Color::Bytes(200, 120, 90));
            gr->Present();
            frame(*gr, false);
            gr->Present();
        }
        const std::uint64_t before = part->framesDrawnInPart();
        frame(*part, true);
        part->Present();
        ASSERT_EQ(part->framesDrawnInPart(), before + 1) << "drawn in part";
        const std::vector<std::uint8_t> shown = part->ReadPixels();
        whole->PresentNextFrameWhole();
        frame(*whole, true);
        whole->Present();
        EXPECT_EQ(BytesApart(shown, whole->ReadPixels()), 0u) << "the picture is not the frame drawn whole";
    }
    for (SDL_Window* w : windows) SDL_DestroyWindow(w);
}

}  // namespace
