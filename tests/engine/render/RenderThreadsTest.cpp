// The renderer's own threads refused at the system's thread limit: the work
// is shared by the threads that did start, the caller's at least, and said
// once in the log.
#include "engine/log/Log.h"
#include "engine/render/FontFile.h"
#include "engine/render/RenderThreads.h"
#include "engine/render/raster/RowBands.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/resources/Resources.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

using engine::SpriteCatalogue;

// A thread limit of `allowed` more threads; counts what was asked.
class ThreadLimit : public testing::Test {
protected:
    // Puts in a starter that runs the first `allowed` requests as real threads and throws on each
    // later one, with the error std::thread itself gives at the system's limit. Refused requests
    // count too: with `allowed` 1 the first call sees 0 and starts, the second sees 1 and throws,
    // leaving `asked` at 2. The count is not reset here.
    void Allow(int allowed) {
        engine::SetRenderThreadStarterForTests([this, allowed](std::function<void()> body) {
            if (asked++ >= allowed)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(body));
        });
    }
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        listener_ = engine::Log::AddListener([this](engine::LogLevel l, std::string_view t) {
            // The text arrives as a view, so a copy is kept for the checks made later.
            if (l != engine::LogLevel::Info) warnings.emplace_back(t);
        });
    }
    void TearDown() override {
        // The starter and the listener both hold `this`, so both go before the fixture does.
        engine::SetRenderThreadStarterForTests(nullptr);
        engine::Log::RemoveListener(listener_);
        engine::Log::SetConsoleEnabled(true);
    }
    // Counts the messages that contain `part`; one that holds it twice still counts once.
    int Said(const std::string& part) const {
        int n = 0;
        for (auto& w : warnings) n += w.find(part) != std::string::npos;
        return n;
    }

    std::atomic<int> asked{0};
    std::vector<std::string> warnings;

private:
    int listener_ = 0;
};

TEST_F(ThreadLimit, RowBandsDrawEveryBandOnTheThreadsThatStarted) {
    for (int allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        // Both cases share one fixture, and the starter compares `asked` with the limit, so the
        // count has to start again from zero.
        asked = 0;
        warnings.clear();
        Allow(allowed);
        {
            engine::RowBands bands(4);
            for (int run = 0; run < 3; ++run) {
                std::vector<std::atomic<int>> done(16);
                // Bands may run on several threads at once, hence the atomic counts. Exactly 1
                // catches a band left out as well as one drawn twice.
                bands.Run(16, [&done](int band) { ++done[band]; });
                for (int band = 0; band < 16; ++band) EXPECT_EQ(done[band].load(), 1) << "band " << band;
            }
        }
        // One refusal ends the asking: limit 0 gives one request, limit 1 gives two, and the three
        // runs add none.
        EXPECT_EQ(asked.load(), allowed + 1) << "a refused thread is not asked for again";
        EXPECT_EQ(Said("row bands: cannot start a drawing thread"), 1);
        EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST_F(ThreadLimit, FontFilesFoundAheadAreTheOnesFoundAtFirstUse) {
    // Each case a family of its own: what another test found ahead is not taken.
    struct Case {
        const char* family;
        int allowed;
    } cases[] = {{"DejaVu Serif", 1}, {"DejaVu Sans Mono", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        asked = 0;
        warnings.clear();
        Allow(c.allowed);
        engine::FindFontFilesAhead(c.family);
        engine::FindFontFilesAhead(c.family);
        // With a limit of 1 the second call asks for nothing more. With 0 each call asks, is
        // refused and warns, so two requests and two warnings.
        EXPECT_EQ(asked.load(), c.allowed ? 1 : 2) << "found ahead once; refused, asked again";
        for (bool bold : {false, true})
            EXPECT_EQ(engine::FontFileFoundAhead(c.family, bold), engine::FindFontFile(c.family, bold)) << bold;
        EXPECT_EQ(Said("fonts: cannot start a thread to find the font files ahead"), c.allowed ? 0 : 2);
    }
}

TEST_F(ThreadLimit, TheSpriteFolderIsReadWholeOnTheCallingThread) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: the folder is read on one thread anyway";
    const auto sprites = engine::Resources::DataDir() / "sprites";
    // The catalogue to compare with is loaded before the limit is set, so its threads are not
    // counted in `asked`.
    SpriteCatalogue plain;
    plain.LoadFolder(sprites);
    ASSERT_TRUE(warnings.empty());
    Allow(0);
    SpriteCatalogue limited;
    limited.LoadFolder(sprites);
    EXPECT_EQ(limited.Names(), plain.Names());
    EXPECT_EQ(limited.loads(), plain.loads());
    // Without a request for a thread, the equal catalogues above would prove nothing about a
    // refusal.
    EXPECT_GT(asked.load(), 0);
    EXPECT_EQ(Said("sprite catalogue: cannot start a thread to read"), 1);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ThreadLimit, AFolderThatCannotBeReadAheadIsReadAtItsFirstUse) {
    const auto previous = engine::Resources::DataDir();
    const auto dir = testing_support::TempDir("sprites-limit");
    std::filesystem::create_directories(dir / "sprites");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything reads the folder.
    std::ofstream(dir / "sprites" / "s.xml") << "<sprites><sprite name=\"only_here\" w=\"5\" h=\"3\"/></sprites>";
    Allow(0);
    engine::Resources::SetDataDir(dir);
    SpriteCatalogue::Preload();
    EXPECT_EQ(Said("it is read at its first use"), 1);
    // The sprite's name is written only to the temporary folder, so finding it shows that this
    // folder was read after the refused preload.
    EXPECT_TRUE(SpriteCatalogue::Shared().Has("only_here"));
    EXPECT_EQ(SpriteCatalogue::Shared().Info("only_here").width, 5);
    // The data folder outlives this test's own objects, so it is put back before the temporary one
    // is deleted.
    engine::Resources::SetDataDir(previous);
    std::filesystem::remove_all(dir);
}

}  // namespace
