// The sprite catalogue: numbered names, collections, the placeholder, bad
// files, and that every shipped sprite draws cleanly.
#include "engine/log/Log.h"
#include "engine/render/sprites/ArtExpression.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "tests/support/BoundedChild.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <regex>
#include <thread>
#include <vector>

namespace {

using engine::SpriteCatalogue;

struct LogCapture {
    LogCapture() {
        engine::Log::SetConsoleEnabled(false);
        id = engine::Log::AddListener([this](engine::LogLevel l, std::string_view t) {
            if (l != engine::LogLevel::Info) lines.emplace_back(t);
        });
    }
    ~LogCapture() {
        engine::Log::RemoveListener(id);
        engine::Log::SetConsoleEnabled(true);
    }
    int Count(const std::string& part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    std::string All() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
    std::vector<std::string> lines;
    int id;
};

const char* kCatalogue = R"xml(<sprites collection="cars" ppu="50">
  <sprite name="body{L:0-5}.{D:0-2}" w="40" h="20" pivot="0.5,1">
    <rect x="0" y="0" w="40" h="20" fill="pick(L,#ff0000,#00ff00,#0000ff,#ffff00,#00ffff,#ff00ff)"/>
    <damage level="D"/>
  </sprite>
  <sprite name="panel" w="30" h="30" border="10,8,10,8"><rect x="0" y="0" w="30" h="30" fill="#888"/></sprite>
  <sprite name="dot" w="8" h="8"><circle cx="4" cy="4" r="3" fill="#fff"/></sprite>
</sprites>)xml";

double Difference(const engine::RasterImage& a, const engine::RasterImage& b) {
    double d = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            auto p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            d += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) + std::fabs(p.a - q.a);
        }
    return d / (a.width() * a.height());
}

TEST(SpriteCatalogue, NumberedNamesAnswerOnlyTheirRanges) {
    SpriteCatalogue cat;
    ASSERT_TRUE(cat.LoadText(kCatalogue, "test"));
    struct Case {
        const char* name;
        bool has;
    } cases[] = {{"body0.0", true},  {"body5.2", true},  {"body3.1", true}, {"body6.0", false},
                 {"body3.3", false}, {"body3", false},   {"body03.1", false}, {"body3.1x", false},
                 {"panel", true},    {"panel2", false}, {"", false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cat.Has(c.name), c.has);
    }
    EXPECT_TRUE(cat.Has("cars", "body1.0"));
    EXPECT_FALSE(cat.Has("ui", "body1.0"));
}

TEST(SpriteCatalogue, EachLevelAndDamageStateLooksDifferent) {
    SpriteCatalogue cat;
    ASSERT_TRUE(cat.LoadText(kCatalogue, "test"));
    std::vector<std::string> names = {"body0.0", "body1.0", "body2.0", "body0.1", "body0.2"};
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            SCOPED_TRACE(names[i] + " vs " + names[j]);
            EXPECT_GT(Difference(cat.Paint(names[i]), cat.Paint(names[j])), 0.02);
        }
    EXPECT_EQ(Difference(cat.Paint("body2.1"), cat.Paint("body2.1")), 0.0);  // the same name, the same picture
}

TEST(SpriteCatalogue, InfoGivesSizePivotAndBorders) {
    SpriteCatalogue cat;
    ASSERT_TRUE(cat.LoadText(kCatalogue, "test"));
    const auto& body = cat.Info("body1.1");
    EXPECT_FLOAT_EQ(body.worldSize().x, 0.8f);
    EXPECT_FLOAT_EQ(body.worldSize().y, 0.4f);
    EXPECT_FLOAT_EQ(body.pivot.y, 1.0f);
    EXPECT_EQ(body.collection, "cars");
    const auto& panel = cat.Info("panel");
    EXPECT_TRUE(panel.sliced());
    EXPECT_FLOAT_EQ(panel.border[1], 8);
    EXPECT_FALSE(cat.Info("dot").sliced());
}

TEST(SpriteCatalogue, AnUnknownNameIsAPlaceholderLoggedOnce) {
    LogCapture log;
    SpriteCatalogue cat;
    ASSERT_TRUE(cat.LoadText(kCatalogue, "test"));
    EXPECT_TRUE(cat.Info("no_such").placeholder);
    cat.Paint("no_such");
    cat.Info("no_such");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no_such"), std::string::npos);
    auto img = cat.Paint("no_such");
    auto c = img.PixelAt(1, 1);
    EXPECT_GT(c.r, 0.9f);  // magenta
    EXPECT_LT(c.g, 0.1f);
}

// A file that is not XML, one of another kind, and one with faults of every
// sort (sprites skipped, a number held to its range, attributes found bad as
// a sprite is painted): what is sound is kept, and each file is one line of
// the run naming it, however many faults it holds and however often its
// sprites are painted.
TEST(SpriteCatalogue, EachBadFileIsOneLineOfTheRunAndItsGoodSpritesStay) {
    LogCapture log;
    engine::World run;
    SpriteCatalogue cat;
    EXPECT_FALSE(cat.LoadText("<sprites><sprite name='a' w='4'", "broken.xml"));
    EXPECT_FALSE(cat.LoadText("<other/>", "wrong.xml"));
    EXPECT_TRUE(cat.LoadText("<sprites><sprite name='huge' w='99999' h='2'/><sprite name='b{X:3-1}' w='2' h='2'/>"
                             "<sprite name='c{X:3-1}' w='2' h='2'/><sprite name='far' w='2' h='2' ppu='1e9'/>"
                             "<sprite name='ok' w='4' h='4'><rect w='4' h='4' x='bogus+' fill='#zz'/></sprite></sprites>",
                             "mixed.xml"));
    EXPECT_FALSE(cat.Has("huge"));
    EXPECT_FALSE(cat.Has("b2"));
    EXPECT_TRUE(cat.Has("ok"));
    EXPECT_TRUE(cat.Has("far"));
    for (int i = 0; i < 3; ++i) cat.Paint("ok");  // bad attributes are found while drawing, and fall back
    cat.Info("b2");  // a name a skipped sprite would have drawn: a placeholder
    EXPECT_EQ(log.lines.size(), 3u) << log.All();
    for (const char* origin : {"broken.xml", "wrong.xml", "mixed.xml"}) EXPECT_EQ(log.Count(origin), 1) << origin;
    for (const char* fault : {"\"huge\" needs w and h", "bad range in \"b{X:3-1}\"", "3 sprites skipped"})
        EXPECT_EQ(log.Count(fault), 1) << fault << "\n" << log.All();
}

// Numbers no artist would write, far outside int's range or not numbers at
// all: the sprite still draws, at its own size, in bounded time and memory.
TEST(SpriteCatalogue, OutOfRangeNumbersStillDraw) {
    const std::pair<const char*, const char*> cases[] = {
        {"a polygon point at 1e30", "<polygon points='0,0 8,1e30 8,8' fill='#ff0000'/>"},
        {"a polygon point that is not a number", "<polygon points='0,0 nan,4 8,8' fill='#ff0000'/>"},
        {"a corner radius of 1e30", "<rect x='0' y='0' w='1e30' h='1e30' r='1e30' fill='#ff0000'/>"},
        {"a circle of radius 1e30", "<circle cx='4' cy='4' r='1e30' fill='#ff0000'/>"},
        {"a star of 1e30 points", "<star cx='4' cy='4' r='4' n='1e30' fill='#ff0000'/>"},
        {"a repeat of 1e30", "<rect repeat='1e30' x='0' y='0' w='2' h='2' fill='#ff0000'/>"},
        {"damage of level 1e30 and seed -1e30", "<damage level='1e30' seed='-1e30'/>"},
        {"level marks of value 1e30", "<levelmarks value='1e30'/>"},
        {"repeats inside repeats, 256 to the fourth",
         "<group repeat='256'><group repeat='256'><group repeat='256'>"
         "<rect repeat='256' x='0' y='0' w='2' h='2' fill='#ff0000'/></group></group></group>"},
        {"a sprite using itself inside a repeat",
         "<group repeat='256'><use sprite='s'/><use sprite='s'/></group>"},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        // In a child: a painting without end fails here instead of holding the run.
        const auto child = testing_support::RunBounded(
            [body = body] {
                LogCapture log;
                SpriteCatalogue cat;
                if (!cat.LoadText(std::string("<sprites><sprite name='s' w='16' h='8'>") + body + "</sprite></sprites>",
                                  "extreme.xml"))
                    return 2;
                auto img = cat.Paint("s");
                return img.width() == 16 && img.height() == 8 ? 0 : 1;
            },
            20, 512);
        EXPECT_TRUE(child.finished) << "the painting did not end";
        EXPECT_EQ(child.signal, 0);
        EXPECT_EQ(child.exitCode, 0) << "1: not drawn at its own size; 2: not loaded";
    }
}

// Pixels a unit, repeat counts and the shapes of one painting are held to
// what a picture can use, each mend told once with the value used.
TEST(SpriteCatalogue, ANumberPastItsRangeIsHeldToItWithALine) {
    LogCapture log;
    SpriteCatalogue cat;
    ASSERT_TRUE(cat.LoadText("<sprites ppu='0'><sprite name='plain' w='8' h='8'/>"
                             "<sprite name='fine' w='8' h='8' ppu='1e9'/>"
                             "<sprite name='many' w='8' h='8'><group repeat='1000'><group repeat='1000'>"
                             "<rect repeat='99999' x='0' y='0' w='1' h='1' fill='#ff0000'/></group></group></sprite>"
                             "</sprites>",
                             "ranges.xml"));
    EXPECT_EQ(cat.Info("plain").pixelsPerUnit, SpriteCatalogue::kMinPixelsPerUnit);
    EXPECT_EQ(cat.Info("fine").pixelsPerUnit, SpriteCatalogue::kMaxPixelsPerUnit);
    cat.Paint("many");
    cat.Paint("many");
    auto said = [&log](const std::string& text) {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(said("sprite catalogue ranges.xml: ppu 0 is outside 1..4096; 1 is used"), 1);
    EXPECT_EQ(said("sprite \"fine\" ppu 1000000000 is outside 1..4096; 4096 is used"), 1);
    EXPECT_EQ(said("repeat 1000 is outside 0..256; 256 is used"), 1);
    EXPECT_EQ(said("repeat 99999 is outside 0..256; 256 is used"), 1);
    EXPECT_EQ(said("more than 100000 shapes to paint; the rest are left out"), 1);
}

TEST(SpriteCatalogue, EveryShippedSpriteDrawsWithoutComplaint) {
    LogCapture log;
    SpriteCatalogue cat;
    cat.LoadFolder(engine::Resources::DataDir() / "sprites");
    auto names = cat.Names();
    ASSERT_FALSE(names.empty());
    // A numbered name is drawn at the top of each of its ranges.
    std::regex numbered(R"(\{[A-Za-z_]+:(\d+)-(\d+)\})");
    for (const auto& pattern : names) {
        std::string name = std::regex_replace(pattern, numbered, "$2");
        SCOPED_TRACE(name);
        ASSERT_TRUE(cat.Has(name));
        auto img = cat.Paint(name);
        double alpha = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) alpha += img.PixelAt(x, y).a;
        EXPECT_GT(alpha, 0) << "draws nothing";
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(SpriteCatalogue, LargeSpritesPaintedInBandsHaveTheWholePicturesBytes) {
    // Gradients, strokes, tints, damage and nested sprites (the last comic
    // page's damaged rival among them), each large enough at its scale to be
    // painted a band of rows at a time.
    const char* own = R"xml(<sprites collection="bands" ppu="50">
  <sprite name="wide" w="700" h="500">
    <rect x="0" y="0" w="700" h="500" fill="linear(#102030,#f0e0d0)"/>
    <circle cx="350" cy="250" r="240" fill="radial(#ffffff,#00000000)"/>
    <polyline points="10,10 690,480 10,480" stroke="#ff8000" stroke-width="9"/>
    <use sprite="dot"/>
    <damage level="3"/>
    <tint color="#c0c0ffe0"/>
  </sprite>
  <sprite name="dot" w="8" h="8"><circle cx="4" cy="4" r="3" fill="#fff"/></sprite>
</sprites>)xml";
    SpriteCatalogue cat;
    ASSERT_TRUE(cat.LoadText(own, "bands"));
    SpriteCatalogue shipped;
    shipped.LoadFolder(engine::Resources::DataDir() / "sprites");
    struct Case {
        const SpriteCatalogue* catalogue;
        const char* name;
        float scale;
    } cases[] = {{&cat, "wide", 1}, {&cat, "wide", 1.37f}, {&cat, "wide", 0.5f}, {&cat, "dot", 2}, {&shipped, "hills_far", 4},
                 {&shipped, "comix_1", 1}, {&shipped, "comix_4", 1.3f}, {&shipped, "no_such_sprite", 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.scale));
        const auto whole = c.catalogue->Paint(c.name, c.scale);
        const auto bytes = whole.ToRgba8();
        int w = 0, h = 0;
        const auto banded = c.catalogue->PaintPixels(c.name, c.scale, w, h);
        ASSERT_EQ(w, whole.width());
        ASSERT_EQ(h, whole.height());
        ASSERT_EQ(banded.size() * 4, bytes.size());
        EXPECT_EQ(std::memcmp(banded.data(), bytes.data(), bytes.size()), 0);
    }
}

// A damaged or tinted sprite drawn within another (a comic page's rival)
// is marked and darkened where it is drawn and nowhere else: the page
// around it keeps its colours, and it looks as it does painted alone.
TEST(SpriteCatalogue, ASpriteUsedInAnotherKeepsItsDamageAndTintToItself) {
    const char* own = R"xml(<sprites collection="use" ppu="50">
  <sprite name="car" w="40" h="20">
    <rect x="0" y="0" w="40" h="20" fill="#3080ff"/>
    <damage level="2" seed="5"/>
  </sprite>
  <sprite name="pale" w="40" h="20">
    <rect x="0" y="0" w="40" h="20" fill="#ffffff"/>
    <tint color="#808080"/>
  </sprite>
  <sprite name="page" w="200" h="100">
    <rect x="0" y="0" w="200" h="100" fill="#a0d0f0"/>
    <use sprite="car" dx="120" dy="60"/>
    <use sprite="pale" dx="20" dy="60"/>
  </sprite>
</sprites>)xml";
    SpriteCatalogue cat;
    ASSERT_TRUE(cat.LoadText(own, "use"));
    const engine::Color sky = engine::Color::Bytes(0xa0, 0xd0, 0xf0);
    auto near = [](engine::Color a, engine::Color b) {
        return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f &&
               std::fabs(a.a - b.a) < 0.01f;
    };
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE("at " + std::to_string(scale));
        const auto page = cat.Paint("page", scale);
        int off = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const bool underCar = x >= 119 * scale && x < 161 * scale && y >= 59 * scale && y < 81 * scale;
                const bool underPale = x >= 19 * scale && x < 61 * scale && y >= 59 * scale && y < 81 * scale;
                if (!underCar && !underPale && !near(page.PixelAt(x, y), sky)) ++off;
            }
        EXPECT_EQ(off, 0) << "pixels of the page around its cars marked or darkened";
        struct Used {
            const char* name;
            int x, y;
        };
        for (const Used used : {Used{"car", 120, 60}, Used{"pale", 20, 60}}) {
            SCOPED_TRACE(used.name);
            const auto alone = cat.Paint(used.name, scale);
            int differ = 0;
            for (int y = 0; y < alone.height(); ++y)
                for (int x = 0; x < alone.width(); ++x)
                    if (!near(page.PixelAt(x + int(used.x * scale), y + int(used.y * scale)), alone.PixelAt(x, y))) ++differ;
            EXPECT_LT(differ, alone.width() * alone.height() / 50) << "not as it looks alone";
        }
    }
}

TEST(SpriteCatalogue, PaintsOnSeveralThreadsAtOnceMatchPaintsAlone) {
    // Each thread meets every name for the first time in its own order, and a
    // bad number on the way, so the facts and warnings are learnt side by side.
    const std::string own = std::string(kCatalogue).replace(std::string(kCatalogue).find("</sprites>"), 10,
                                                            "<sprite name='odd' w='9' h='9'><circle cx='4' cy='4' "
                                                            "r='oops' fill='#fff'/></sprite><sprite name='n{K:0-500}' w='2' h='2'>"
                                                            "<rect x='0' y='0' w='2' h='2' fill='#0f0'/></sprite></sprites>");
    std::vector<std::string> names{"panel", "dot", "odd", "no_such"};
    for (int l = 0; l <= 5; ++l)
        for (int d = 0; d <= 2; ++d) names.push_back("body" + std::to_string(l) + "." + std::to_string(d));
    for (int k = 0; k <= 500; ++k) names.push_back("n" + std::to_string(k));
    std::vector<std::vector<std::uint8_t>> alone;
    {
        LogCapture quiet;
        SpriteCatalogue lone;
        ASSERT_TRUE(lone.LoadText(own, "test"));
        for (const auto& n : names) alone.push_back(lone.Paint(n, 1.5f).ToRgba8());
    }
    LogCapture log;
    SpriteCatalogue cat;
    ASSERT_TRUE(cat.LoadText(own, "test"));
    constexpr int kThreads = 8;
    std::vector<std::vector<std::vector<std::uint8_t>>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            got[t].resize(names.size());
            // Names in an order of the thread's own (523 names, a prime: any step visits all).
            for (std::size_t i = 0; i < names.size(); ++i) {
                const std::size_t k = (i * (2 * t + 1) + t) % names.size();
                got[t][k] = cat.Paint(names[k], 1.5f).ToRgba8();
                EXPECT_EQ(cat.Info(names[k]).placeholder, names[k] == "no_such");
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t)
        for (std::size_t k = 0; k < names.size(); ++k) {
            SCOPED_TRACE(names[k] + " on thread " + std::to_string(t));
            EXPECT_EQ(got[t][k], alone[k]);
        }
    // One line for the bad number, one for the unknown name, however many painted them.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(ArtExpression, Evaluates) {
    auto vars = [](std::string_view id) -> std::optional<double> {
        if (id == "L") return 3;
        if (id == "i") return 2;
        return std::nullopt;
    };
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"1+2*3", 7},   {"(1+2)*3", 9},     {"-L+10", 7},      {"L>=2", 1},      {"L>=2 && i<2", 0},
                 {"L==3||0", 1}, {"10%4", 2},        {"min(L,i)", 2},   {"max(L,i)*2", 6}, {"4/0", 0},
                 {"floor(7/2)", 3}, {"nope", std::nullopt}, {"1+", std::nullopt}, {"(1", std::nullopt}, {"2 3", std::nullopt}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = engine::ArtExpression::Evaluate(c.text, vars);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value);
        }
    }
}

TEST(SpriteCatalogue, AFolderIsTakenInFileByFileInNameOrder) {
    // Enough files to be read side by side; two are broken. Each file has a
    // sprite of its own and one that every file has, of its own size: the
    // first good file in name order owns the shared name, and the warnings
    // come in that order too.
    const auto dir = testing_support::TempDir("sprite-folder");
    const int files = 13;
    for (int i = 0; i < files; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%02d.xml", i);
        std::ofstream out(dir / name);
        if (i == 0 || i == 7) out << "<sprites><sprite name=\"shared\" w=\"3\"";  // cut short
        else
            out << "<sprites collection=\"c" << i << "\"><sprite name=\"shared\" w=\"" << i + 1
                << "\" h=\"4\"/><sprite name=\"own" << i << "\" w=\"2\" h=\"2\"/></sprites>";
    }
    std::filesystem::create_directories(dir / "folder.xml");  // not a file: passed over
    LogCapture log;
    SpriteCatalogue cat;
    cat.LoadFolder(dir);
    EXPECT_EQ(cat.loads(), std::uint64_t(files));
    EXPECT_EQ(cat.Info("shared").width, 2);
    EXPECT_EQ(cat.Info("shared").collection, "c1");
    for (int i = 0; i < files; ++i) EXPECT_EQ(cat.Has("own" + std::to_string(i)), i != 0 && i != 7) << i;
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("f00.xml"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("f07.xml"), std::string::npos) << log.lines[1];
    std::filesystem::remove_all(dir);
}

TEST(SpriteCatalogue, TheSharedOneTakesTheFolderReadAheadOnlyWhenItIsStillTheDataFolders) {
    const auto previous = engine::Resources::DataDir();
    const auto a = testing_support::TempDir("sprites-a"), b = testing_support::TempDir("sprites-b");
    for (const auto& [dir, name] : {std::pair{a, "only_a"}, std::pair{b, "only_b"}}) {
        std::filesystem::create_directories(dir / "sprites");
        std::ofstream(dir / "sprites" / "s.xml") << "<sprites><sprite name=\"" << name << "\" w=\"5\" h=\"3\"/></sprites>";
    }
    // Read ahead, then asked for: the folder read ahead.
    engine::Resources::SetDataDir(a);
    SpriteCatalogue::Preload();
    EXPECT_TRUE(SpriteCatalogue::Shared().Has("only_a"));
    EXPECT_EQ(SpriteCatalogue::Shared().Info("only_a").width, 5);
    SpriteCatalogue::Preload();  // read already: nothing to do
    EXPECT_TRUE(SpriteCatalogue::Shared().Has("only_a"));
    // Read ahead for a data folder that is changed before the first use.
    engine::Resources::SetDataDir(previous);
    SpriteCatalogue::Preload();
    engine::Resources::SetDataDir(b);
    EXPECT_TRUE(SpriteCatalogue::Shared().Has("only_b"));
    EXPECT_FALSE(SpriteCatalogue::Shared().Has("only_a"));
    // Back to the game's own, read ahead: the very sprites a plain load has.
    engine::Resources::SetDataDir(previous);
    SpriteCatalogue::Preload();
    SpriteCatalogue plain;
    plain.LoadFolder(previous / "sprites");
    EXPECT_EQ(SpriteCatalogue::Shared().Names(), plain.Names());
    EXPECT_FALSE(SpriteCatalogue::Shared().Has("only_b"));
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

}  // namespace
