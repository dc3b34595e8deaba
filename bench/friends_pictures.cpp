// Friends' profile pictures arriving while the game runs at 60 frames a
// second: 200 friends (--friends N) logged in through the social stand-in,
// each picture a 1024x1024 PNG (--side N) from a loopback host, every
// download started at once as the level map does. The frames are paced as a
// window paces them; printed: the fewest frames in any one second while the
// pictures came, the longest frame, and how long they all took.
//
// --decode-on-main decodes and resizes each answer in its callback on the
// main loop instead, as the game once did, to compare.
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Picture.h"
#include "engine/scene/World.h"
#include "services/sdk/PlatformSdks.h"
#include "services/social/FBManager.h"
#include "services/social/FBUserScore.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A smooth picture with a little grain: what a photo's PNG costs to decode,
// within the picture host's 1 MB.
std::string PictureBytes(int side) {
    // The seed is fixed, so every run encodes the same pixels and the download and decode work
    // stays comparable between runs.
    engine::Picture p(side, side);
    unsigned seed = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // A linear congruential step. Unsigned arithmetic wraps, so the overflow is well
            // defined. The grain comes from bits 16 to 18, giving 0 to 7.
            seed = seed * 1103515245u + 12345u;
            const int grain = static_cast<int>((seed >> 16) & 7);
            // Red needs the mask because the grain can push it past 255: with side 1024, x = 1023
            // gives 254, and a grain of 7 makes 261, stored as 5. Blue stays within 90 to 97.
            p.SetPixel(x, y, {static_cast<std::uint8_t>((x * 255 / side + grain) & 255),
                              static_cast<std::uint8_t>(y * 255 / side), static_cast<std::uint8_t>(90 + grain), 255});
        }
    auto png = p.EncodePng();
    return std::string(png.begin(), png.end());
}

}  // namespace

int main(int argc, char** argv) {
    int friends = 200, side = 1024;
    bool onMain = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--friends") && i + 1 < argc) friends = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--side") && i + 1 < argc) side = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--decode-on-main")) onMain = true;
        else {
            std::fprintf(stderr, "usage: friends_pictures [--friends N] [--side N] [--decode-on-main]\n");
            return 2;
        }
    }
    engine::Log::SetConsoleEnabled(false);
    const std::string bytes = PictureBytes(side);

    httplib::Server server;
    // The handler reads the picture by reference from the server's threads, so the string must
    // stay unchanged and outlive the join below.
    server.Get(R"(/(\d+)/picture)", [&bytes](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes, "image/png");
    });
    // Binding before the thread starts makes the port known here. The loop below then waits until
    // the server is accepting requests.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string host = "http://127.0.0.1:" + std::to_string(port);

    // These live outside the block because callbacks write to them by reference and the final
    // print reads them after the world is gone.
    int arrived = 0, failed = 0;
    double loadSeconds = 0, longestMs = 0;
    int fewest = 1 << 30;
    std::vector<int> perSecond;
    {
        engine::PrefsStore store;
        engine::Prefs::Install(&store);
        engine::World world;
        auto* http = world.AddSubsystem<engine::Http>();
        http->SetAddress("pictures", host);
        auto& sdk = sdk::PlatformSdks::Current()->social();
        for (int i = 0; i < friends; ++i) sdk.SetRow({std::to_string(500000000000000 + i), "Friend", 101 + i % 9});
        // Runs one frame more than answerFrames, since the bound is inclusive: a setting of 3
        // gives 4 frames.
        auto answer = [&] {
            for (int f = 0; f <= sdk.settings().answerFrames; ++f) world.RunFrame(1.0 / 60);
        };
        FBManager::LogIn();
        answer();
        FBManager::LogIn();
        answer();
        answer();
        // Subscribed before the first LoadImage, so no arrival goes uncounted.
        FBManager::OnUserImageLoaded().Add([&](const FBManager::UserScore&) { ++arrived; });

        std::vector<FBManager::UserScore> rows;
        for (auto& row : FBManager::users())
            if (!row->isMe()) rows.push_back(row);
        for (auto& row : rows) {
            if (!onMain) {
                row->LoadImage();
                continue;
            }
            engine::HttpOptions options;
            options.maxBytes = 1024 * 1024;
            http->Get(row->GetProfileUrl(), [&, row](const engine::HttpResponse& r) {
                // A failed request and an undecodable body both end as an empty optional, so each
                // counts once as failed.
                auto picture = r.ok ? FBUserScore::DecodeProfilePicture(r.body) : std::nullopt;
                if (!picture) {
                    ++failed;
                    return;
                }
                row->image = std::make_shared<engine::Picture>(std::move(*picture));
                row->image->Apply();
                ++arrived;
            }, options);
        }

        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
        const auto start = Clock::now();
        auto next = start, secondStart = start;
        int inSecond = 0;
        const int expected = static_cast<int>(rows.size());
        // The 60 second cap ends the run even if some picture neither arrives nor fails.
        while (Clock::now() - start < std::chrono::seconds(60)) {
            const auto frameStart = Clock::now();
            world.RunFrame(1.0 / 60);
            const auto frameEnd = Clock::now();
            // Only the work of RunFrame is timed; the pacing sleep is left out.
            longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(frameEnd - frameStart).count());
            ++inSecond;
            // A window closes at the first frame ending a second or more after it opened, so one
            // long stall leaves a low count.
            if (frameEnd - secondStart >= std::chrono::seconds(1)) {
                perSecond.push_back(inSecond);
                inSecond = 0;
                secondStart = frameEnd;
            }
            if (!onMain) {
                // Recounted from zero each frame, or a failed row would be added again every time.
                // The other mode counts in its callback, which this reset would wipe.
                failed = 0;
                for (auto& row : rows) failed += row->pictureState == FBUserScore::PictureState::Failed;
            }
            if (arrived + failed >= expected) break;
            next += period;
            // After a late frame the schedule restarts from now. Otherwise a 50 ms frame would be
            // followed by unpaced catch-up frames that inflate the count.
            if (next > Clock::now()) std::this_thread::sleep_until(next);
            else next = Clock::now();
        }
        loadSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        // An unfinished window counts only when no full one exists; otherwise its few frames would
        // pass for the minimum.
        if (inSecond > 0 && perSecond.empty()) perSecond.push_back(inSecond);
        for (int n : perSecond) fewest = std::min(fewest, n);
    }
    engine::Prefs::Install(nullptr);
    // Stopping makes the listening call return, so the join can finish.
    server.stop();
    serving.join();

    std::printf("friends=%d side=%d decode=%s arrived=%d failed=%d load_s=%.2f seconds=%zu fewest_fps=%d "
                "longest_frame_ms=%.1f nproc=%u\n",
                friends, side, onMain ? "main" : "worker", arrived, failed, loadSeconds, perSecond.size(), fewest,
                longestMs, std::thread::hardware_concurrency());
    // Compared with the number requested, so friends missing from the list also fail the run.
    return arrived == friends ? 0 : 1;
}
