// Thousands of friends whose pictures come from a host that never answers:
// the downloads wait for the network's few workers, the thread count stays
// put, frames go on, and a service's own request is still answered.
#include "engine/net/Http.h"
#include "services/social/FBManager.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SocialLogIn.h"

#include "ServicesFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace services_test {
namespace {

// Threads of this process now.
std::size_t ThreadCount() {
    // Linux lists one entry per thread in /proc/self/task. The error_code overloads keep a failed
    // read from throwing; the count reached so far is returned.
    std::size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

// A loopback port that takes connections into its backlog and never reads
// or answers them.
class SilentHost {
public:
    SilentHost() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port is left at zero, so bind picks a free one and getsockname reads it back.
        // Nothing calls accept, so a client can connect but its request goes unanswered.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentHost() { ::close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(ServicesTest, ThreeThousandFriendsWaitForTheFewWorkersAndTheServicesStillGetAnswers) {
    testing_support::LoopbackServer services;
    services.server().Get("/time", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"unixtime\": 1700000000}", "application/json");
    });
    services.Start();
    SilentHost pictures;

    StartGame();
    auto& sdk = Sdks().social();
    constexpr int kFriends = 3000;
    // Distinct ids give one row each; the scores cycle through 101 to 109.
    for (int i = 0; i < kFriends; ++i) sdk.SetRow({std::to_string(400000000000000 + i), "Friend", 101 + i % 9});
    auto* http = world->AddSubsystem<engine::Http>();
    http->SetAddress("pictures", pictures.Url());
    testing_support::LogInThroughStandIn([this, &sdk] { RunFrames(sdk.settings().answerFrames + 1); });
    ASSERT_TRUE(FBManager::isLogged());
    // At least, not exactly, because the player has a row too.
    ASSERT_GE(FBManager::users().size(), static_cast<std::size_t>(kFriends));

    // Taken before the first download, so workers started from here on have to fit in the
    // allowance of kWorkers.
    const std::size_t before = ThreadCount();
    for (auto& row : FBManager::users()) row->LoadImage();
    bool answered = false;
    // Asked for after every picture, so a single first-come queue would leave it stuck behind
    // them.
    http->Get(services.Url() + "/time", [&](const engine::HttpResponse& r) { answered = r.ok; });

    std::size_t most = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int frames = 0;
    // Goes on for 60 frames even if the answer comes at once, so the thread count is sampled over
    // a while. The deadline ends the loop if no answer comes.
    while ((!answered || frames < 60) && std::chrono::steady_clock::now() < deadline) {
        RunFrames(1);
        ++frames;
        most = std::max(most, ThreadCount());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(answered) << "a service's request has a worker of its own, whatever the pictures do";
    EXPECT_GE(frames, 60);
    EXPECT_EQ(http->workers(), engine::Http::kWorkers);
    EXPECT_LE(most, before + engine::Http::kWorkers) << "no thread per download";
    // At most kWorkers downloads can have left the queue, and none of those finishes, so the rest
    // must still be pending.
    EXPECT_GE(http->pending(), static_cast<std::size_t>(kFriends) - engine::Http::kWorkers)
        << "the pictures wait in the queue";
    std::size_t loading = 0;
    // Adds 0 or 1 per row; no picture may have been given up as failed while it waits.
    for (auto& row : FBManager::users()) loading += row->pictureState == FBUserScore::PictureState::Loading;
    EXPECT_GE(loading, static_cast<std::size_t>(kFriends));
}

}  // namespace
}  // namespace services_test
