// Downloads for the test component: only a 200 answer reaches the callback.
#include "core/config/DownloadManager.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "tests/support/DataSandbox.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using testing_support::LogCapture;

// A real HTTP server on the loopback address that lives as long as the object. The constructor
// returns only once the server thread is running, so a test can send a request straight away, and
// the destructor ends that thread. Declared first in each test, it is destroyed last, after the
// world and its Http subsystem.
class Server {
public:
    Server() {
        server_.Get("/settings.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"a\":1}", "application/json");
        });
        // The 404 carries a body on purpose: a download that only looked for bytes, and not at the
        // status, would hand this page to the callback.
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("an error page with bytes in it", "text/html");
        });
        // The system picks a free port, so test runs side by side do not collide. Binding happens
        // before the thread starts, so port_ is set before Url() can read it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        // stop() makes listen_after_bind() return. Joining first would wait forever, and
        // destroying a thread that is still joinable ends the program.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Frames until the component is gone or a log line came, at most 5 s.
void RunFor(engine::World& world, const LogCapture& log, bool untilGone) {
    // Running out of time is not reported here; the function simply returns and the caller's own
    // expectations fail.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        world.RunFrame(1.0 / 60);
        if (untilGone && !world.FindObjectOfType<DownloadManager>()) return;
        if (!untilGone && log.Has("download of")) return;
        // Frames advance the world by 1/60 s of its own time, but the answer needs real time to
        // arrive from the server thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(DownloadManager, AnAnswerWithStatus200ReachesTheCallbackAndTheComponentGoes) {
    Server server;
    LogCapture log;
    engine::World world;
    world.AddSubsystem<engine::Http>();
    std::string got;
    DownloadManager::InitWithUrl(server.Url("/settings.json"), [&](const std::string& t) { got = t; });
    RunFor(world, log, true);
    EXPECT_EQ(got, "{\"a\":1}");
    EXPECT_EQ(world.FindObjectOfType<DownloadManager>(), nullptr);
    EXPECT_NE(world.Find("_DownloadManager"), nullptr) << "only the component is removed";
}

TEST(DownloadManager, AnythingElseIsLoggedAndNeverReachesTheCallback) {
    Server server;
    // Two ways to fail: an answer with a status other than 200, and a port where no server of this
    // test listens, so no answer comes at all.
    for (std::string url : {server.Url("/missing"), std::string("http://127.0.0.1:1/nothing")}) {
        SCOPED_TRACE(url);
        LogCapture log;
        engine::World world;
        world.AddSubsystem<engine::Http>();
        bool called = false;
        DownloadManager::InitWithUrl(url, [&](const std::string&) { called = true; });
        RunFor(world, log, false);
        EXPECT_FALSE(called);
        EXPECT_TRUE(log.Has("download of " + url + " failed")) << log.All();
        // After a failure the component stays, unlike after a success. Waiting for it to go would
        // use up the full 5 s, so RunFor waits for the log line instead.
        EXPECT_NE(world.FindObjectOfType<DownloadManager>(), nullptr);
    }
}

}  // namespace

namespace {

// A download whose object goes before the answer: the request goes with it
// and the callback never runs.
TEST(DownloadManager, ADestroyedDownloadNeverCallsBack) {
    Server server;
    LogCapture log;
    engine::World world;
    auto* http = world.AddSubsystem<engine::Http>();
    bool called = false;
    auto* manager = DownloadManager::InitWithUrl(server.Url("/settings.json"), [&](const std::string&) { called = true; });
    ASSERT_EQ(http->pending(), 1u);
    // No frame has run yet, so the request is still open when its object goes.
    world.DestroyImmediate(&manager->gameObject());
    EXPECT_EQ(http->pending(), 0u);
    // At least 150 ms of real time, enough for a late answer from the local server to show itself.
    for (int i = 0; i < 30; ++i) {
        world.RunFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(called);
}

TEST(DownloadManager, TheExampleLogsWhatItDownloaded) {
    Server server;
    LogCapture log;
    engine::World world;
    world.AddSubsystem<engine::Http>();
    auto* example = world.CreateObject("example")->AddComponent<DownloadManagerExample>();
    example->address = server.Url("/settings.json");
    world.RunFrame(1.0 / 60);
    ASSERT_NE(world.Find("example/download example canvas/Start"), nullptr) << "its Start button";
    // Calls the handler directly instead of pressing the button, so the address must already be
    // set.
    example->OnStart();
    RunFor(world, log, true);
    EXPECT_TRUE(log.Has("Downloaded = {\"a\":1}")) << log.All();
}

}  // namespace
