// HTTP GET against a loopback server: good answers, refusals, a slow answer
// past the timeout, oversized answers, pictures, the unreachable network and
// cancelling; every answer arrives on the main loop during a frame.
#include "engine/net/Http.h"
#include "engine/net/Url.h"
#include "engine/scene/World.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Gives each of the 12 pixels its own colour, so a swapped row or column shows up: the first
// channel is 0, 60, 120 or 180 by x, the second 0, 100 or 200 by y, all within a byte. The server
// encodes this picture and the tests build it again for comparison.
engine::Picture TestPicture() {
    engine::Picture p(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            p.SetPixel(x, y, {static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 100), 7, 255});
    return p;
}

// Answers on its own thread from a port the system picks, so tests can run side by side. Each path
// stands for one kind of answer. A test declares it before its World, so it is destroyed after it
// and requests still running keep a live server.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Holds the answer for three seconds unless the destructor sets stopping_ first. Tests
        // that time out on this path check elapsed times below three seconds, which shows that the
        // client gave up and did not simply get the late answer.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait_for(lock, std::chrono::seconds(3), [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/late", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("late but in time", "text/plain");
        });
        // The body is 65536 bytes with its length announced in the header, so a client can refuse
        // it before reading the body.
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        // Sends the same 65536 bytes as sixteen parts of 4096 without announcing a length. With a
        // cap of 16384 the first four parts just fit and the fifth goes over, so the cap has to be
        // applied while the body arrives.
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // The offset counts the bytes already sent. Returning true after done() ends the
                // body normally, where false would abort the connection.
                if (offset >= 64 * 1024) {
                    sink.done();
                    return true;
                }
                std::string part(4096, 'y');
                return sink.write(part.data(), part.size());
            });
        });
        server_.Get("/avatar.png", [](const httplib::Request&, httplib::Response& res) {
            auto png = TestPicture().EncodePng();
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        // The logger runs once a request has been answered, so hits counts answered requests,
        // whatever their path or status. It is written on server threads and read by the test,
        // hence the atomic.
        server_.set_logger([this](const httplib::Request&, const httplib::Response&) { ++hits; });
        // Binding comes before the thread starts, so port_ is set by the time Url() can be called.
        // The constructor then waits until the server runs, and a test's first request cannot
        // arrive too early.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: a handler held in /slow has to be woken before the server stops, because
    // the listening thread ends only after its handlers do. Without the wake, join() could take up
    // to three seconds.
    ~LoopbackServer() {
        {
            // The flag changes under the mutex the handler waits with; otherwise the change could
            // fall between its check and its sleep, and the wake would be lost.
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::atomic<int> hits{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

// Runs frames until the predicate holds or five real seconds pass.
template <class Pred>
bool RunUntil(engine::World& world, Pred done) {
    auto deadline = Clock::now() + std::chrono::seconds(5);
    // The predicate is tested before the deadline, so an answer that came in the last frame still
    // counts.
    while (!done()) {
        if (Clock::now() > deadline) return false;
        world.RunFrame(1.0 / 60);
        // Frames advance by a fixed 1/60 whatever the real time, so without this sleep the loop
        // would spin while the transfer threads need real time to work.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One row of a table of requests, shared by the tests that poll for answers and the one that
// awaits them.
struct TextCase {
    const char* name;
    const char* path;
    // Rows give the timeout in seconds first, then the largest body in bytes; empty braces keep
    // the defaults.
    engine::HttpOptions options;
    bool ok;
    // Zero leaves the status unchecked in AnswersAndRefusals.
    int status;
    // Null on a good answer skips the body comparison, as for the 65536-byte one.
    const char* bodyOrError;  ///< the body when ok, a part of the error otherwise
};

// Runs the rows one after another through a single Http, so a refusal or timeout must not spoil
// the requests that follow. An oversized answer keeps its status 200, because the header had
// arrived before the body was refused.
TEST(Http, AnswersAndRefusals) {
    LoopbackServer server;
    const TextCase cases[] = {
        {"a good answer", "/hello", {}, true, 200, "hello world"},
        {"a redirect is followed", "/moved", {}, true, 200, "hello world"},
        {"not found", "/missing", {}, false, 404, "HTTP status 404"},
        {"server error", "/broken", {}, false, 500, "HTTP status 500"},
        {"slow past the timeout", "/slow", {0.3, 1 << 20}, false, 0, "no answer within"},
        {"oversized with a length", "/big", {5, 16 * 1024}, false, 200, "larger than 16384 bytes"},
        {"oversized in chunks", "/big-chunked", {5, 16 * 1024}, false, 200, "larger than 16384 bytes"},
        {"exactly at the cap", "/big", {5, 64 * 1024}, true, 200, nullptr},
    };
    engine::World world;
    auto* http = world.AddSubsystem<engine::Http>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<engine::HttpResponse> got;
        std::thread::id answeredOn;
        auto start = Clock::now();
        http->Get(server.Url(c.path), [&](const engine::HttpResponse& r) {
            // Copied out, because the checks run after the callback has returned and its reference
            // may no longer be valid.
            got = r;
            answeredOn = std::this_thread::get_id();
        }, c.options);
        // The request is on its way but no frame has run yet, so an answer here would mean the
        // callback was called from inside Get or from another thread.
        EXPECT_FALSE(got) << "answers come during a frame, never inside Get";
        ASSERT_TRUE(RunUntil(world, [&] { return got.has_value(); }));
        // The callback may touch game objects without locks only if it runs on the thread that
        // calls RunFrame.
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
        EXPECT_EQ(got->ok, c.ok) << got->error;
        if (c.status) {
            EXPECT_EQ(got->status, c.status);
        }
        if (c.ok && c.bodyOrError) {
            EXPECT_EQ(got->body, c.bodyOrError);
        }
        if (!c.ok) {
            EXPECT_NE(got->error.find(c.bodyOrError), std::string::npos) << got->error;
            EXPECT_NE(got->error.find(c.path), std::string::npos) << "the error names the address";
            // The 404 and 500 answers do carry text, "not here" and "oops", yet a failed response
            // must hand over no body that a caller could take for data.
            EXPECT_TRUE(got->body.empty());
        }
        if (std::string(c.path) == "/slow") {
            // The timeout is 0.3 s and the server holds on for 3 s, so a bound of 2 s leaves room
            // for a busy machine and still tells the two apart.
            EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0);
        }
    }
}

TEST(Http, NoServerListeningFailsWithoutAStatus) {
    // A port that was free a moment ago and that nobody listens on.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one. getsockname then reads back which it
    // was, and closing the socket leaves nobody listening there.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    ::close(fd);
    engine::World world;
    auto* http = world.AddSubsystem<engine::Http>();
    std::optional<engine::HttpResponse> got;
    http->Get("http://127.0.0.1:" + std::to_string(port) + "/x", [&](const engine::HttpResponse& r) { got = r; });
    ASSERT_TRUE(RunUntil(world, [&] { return got.has_value(); }));
    EXPECT_FALSE(got->ok);
    // Zero means that no HTTP answer came at all, which callers can tell from a refusal such as
    // 404.
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->error.empty());
}

// Both requests are in flight together. The second gets a sound 200 answer with plain text, so its
// failure comes from decoding and not from the transfer.
TEST(Http, PictureAnswersAreDecodedAndOtherAnswersRefused) {
    LoopbackServer server;
    engine::World world;
    auto* http = world.AddSubsystem<engine::Http>();
    std::optional<engine::Picture> picture;
    std::optional<engine::HttpResponse> notAPicture;
    bool pictureDone = false;
    http->GetPicture(server.Url("/avatar.png"), [&](const engine::HttpResponse& r, std::optional<engine::Picture> p) {
        EXPECT_TRUE(r.ok) << r.error;
        picture = std::move(p);
        pictureDone = true;
    });
    http->GetPicture(server.Url("/hello"), [&](const engine::HttpResponse& r, std::optional<engine::Picture> p) {
        EXPECT_FALSE(p);
        notAPicture = r;
    });
    // Either answer may come first, so the loop waits for both.
    ASSERT_TRUE(RunUntil(world, [&] { return pictureDone && notAPicture; }));
    ASSERT_TRUE(picture);
    auto expected = TestPicture();
    ASSERT_EQ(picture->width(), 4);
    ASSERT_EQ(picture->height(), 3);
    // PNG loses nothing, so the pixels must match exactly and no tolerance is needed.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(picture->GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
    EXPECT_FALSE(notAPicture->ok);
    EXPECT_NE(notAPicture->error.find("not a picture"), std::string::npos);
}

// The 4 by 3 picture is asked for at twice its size. The corners must keep their exact colours:
// pixel (7, 5) of the result equals pixel (3, 2) of the source, so scaling may not blend or shift
// the edges.
TEST(Http, APictureArrivesAtTheAskedSizeWithItsCornersKept) {
    LoopbackServer server;
    engine::World world;
    auto* http = world.AddSubsystem<engine::Http>();
    engine::HttpOptions options;
    options.pictureWidth = 8;
    options.pictureHeight = 6;
    std::optional<engine::Picture> picture;
    bool done = false;
    http->GetPicture(server.Url("/avatar.png"), [&](const engine::HttpResponse& r, std::optional<engine::Picture> p) {
        EXPECT_TRUE(r.ok) << r.error;
        picture = std::move(p);
        done = true;
    }, options);
    ASSERT_TRUE(RunUntil(world, [&] { return done; }));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 8);
    EXPECT_EQ(picture->height(), 6);
    const auto expected = TestPicture();
    EXPECT_EQ(picture->GetPixel(0, 0), expected.GetPixel(0, 0));
    EXPECT_EQ(picture->GetPixel(7, 5), expected.GetPixel(3, 2));
}

// The system refuses threads at its limit: the requests then fail as any
// other request does, or share the workers that did start.
TEST(Http, AWorkerThatCannotStartFailsItsRequestsOrLeavesThemToTheOthers) {
    LoopbackServer server;
    struct Case {
        const char* name;
        // How many calls to the starter succeed before it begins to throw.
        int startsAllowed;
        bool ok;
        std::size_t workers;
    } cases[] = {
        {"no thread at all", 0, false, 0},
        {"one thread, then none", 1, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        auto* http = world.AddSubsystem<engine::Http>();
        int starts = 0;
        http->SetThreadStarter([&starts, &c](std::function<void()> body) {
            // With one start allowed, the first call compares 0 with 1 and returns a thread, and
            // the second compares 1 with 1 and throws. The exception is the one std::thread itself
            // throws when the system is out of threads.
            if (starts++ >= c.startsAllowed)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(body));
        });
        std::vector<engine::HttpResponse> got;
        // Six requests at once give Http a reason to ask for more than one worker, so the refusal
        // is met while others are waiting.
        for (int i = 0; i < 6; ++i) http->Get(server.Url("/hello"), [&](const engine::HttpResponse& r) { got.push_back(r); });
        // Even when no thread could start, the failures wait for a frame and do not come from
        // inside Get.
        EXPECT_TRUE(got.empty());
        ASSERT_TRUE(RunUntil(world, [&] { return got.size() == 6; }));
        for (auto& r : got) {
            EXPECT_EQ(r.ok, c.ok) << r.error;
            if (!c.ok) {
                EXPECT_NE(r.error.find("cannot start a transfer"), std::string::npos) << r.error;
            }
        }
        // Only workers that really started are counted; a refused start must leave no entry
        // behind.
        EXPECT_EQ(http->workers(), c.workers);
    }
}

TEST(Http, UnreachableNetworkFailsAtTheNextFrameWithoutARequest) {
    LoopbackServer server;
    engine::World world;
    auto* http = world.AddSubsystem<engine::Http>();
    http->SetReachable(false);
    std::optional<engine::HttpResponse> got;
    http->Get(server.Url("/hello"), [&](const engine::HttpResponse& r) { got = r; });
    EXPECT_FALSE(got);
    // A single frame is enough because nothing has to travel; the test deliberately does not poll
    // with RunUntil.
    world.RunFrame(1.0 / 60);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_NE(got->error.find("not reachable"), std::string::npos);
    // The server would have answered this path, so zero hits shows that the request was never
    // sent.
    EXPECT_EQ(server.hits.load(), 0);
}

TEST(Http, CancelledAndAbandonedRequestsNeverAnswer) {
    LoopbackServer server;
    // Declared outside the world's block, so a callback that came during shutdown would still
    // write to a live variable and be caught below.
    bool answered = false;
    auto start = Clock::now();
    {
        engine::World world;
        auto* http = world.AddSubsystem<engine::Http>();
        auto id = http->Get(server.Url("/slow"), [&](const engine::HttpResponse&) { answered = true; });
        http->Get(server.Url("/slow"), [&](const engine::HttpResponse&) { answered = true; });
        http->Cancel(id);
        // Cancelling takes the first request off the count at once, without waiting for its
        // transfer to end.
        EXPECT_EQ(http->pending(), 1u);
        for (int i = 0; i < 5; ++i) world.RunFrame(1.0 / 60);
    }  // the world goes with one request still running
    EXPECT_FALSE(answered);
    // The server holds each answer for three seconds and is still alive here, so a shutdown that
    // waited for it would exceed 2.5.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.5) << "shutting down does not wait out the server";
}

// A decoder that holds its worker until released (or ten seconds pass), as
// a picture that takes a minute to refuse does.
class StalledDecoder {
public:
    // Lets a worker still held in the decoder go when a test leaves early, so that it does not sit
    // out the ten seconds.
    ~StalledDecoder() { Release(); }
    // The returned function holds its own share of the state and no pointer to this object, so a
    // worker may still be inside it after the StalledDecoder is gone. It signals its entry, waits,
    // and then refuses the picture.
    engine::Http::PictureDecoder decoder() const {
        return [s = state_](const std::string&, int, std::string* why) -> std::optional<engine::Picture> {
            std::unique_lock<std::mutex> lock(s->mutex);
            s->entered = true;
            s->changed.notify_all();
            // Waiting gives up the mutex, which lets the test call Release() or returned() while
            // the worker is held here.
            s->changed.wait_for(lock, std::chrono::seconds(10), [&] { return s->released; });
            s->returned = true;
            if (why) *why = "stalled";
            return std::nullopt;
        };
    }
    // Returns false if no worker enters the decoder within five seconds. The flag stays set, so a
    // call made after the entry returns at once.
    bool WaitUntilDecoding() {
        std::unique_lock<std::mutex> lock(state_->mutex);
        return state_->changed.wait_for(lock, std::chrono::seconds(5), [this] { return state_->entered; });
    }
    void Release() {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->released = true;
        // One condition variable serves two waits, for entered and for released, so every waiter
        // is woken and checks its own flag.
        state_->changed.notify_all();
    }
    bool returned() const {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->returned;
    }

private:
    // Shared with a worker that may outlive this test's Http.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool entered = false, released = false, returned = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Headless runs with the network wait for the answers at the start of each
// frame: whatever the server's pace, an answer comes on the frame after the
// one that asked, and one that is not there by its timeout fails there.
TEST(Http, AwaitedAnswersComeOnTheNextFrame) {
    LoopbackServer server;
    const TextCase cases[] = {
        {"a quick answer", "/hello", {}, true, 200, "hello world"},
        {"an answer that takes 300 ms", "/late", {}, true, 200, "late but in time"},
        {"a server that holds its answer past the timeout", "/slow", {0.4, 1 << 20}, false, 0, "no answer within"},
    };
    engine::World world;
    auto* http = world.AddSubsystem<engine::Http>();
    http->SetAnswersAwaited(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<engine::HttpResponse> got;
        http->Get(server.Url(c.path), [&](const engine::HttpResponse& r) { got = r; }, c.options);
        // Exactly one frame: it has to block until the answer or the timeout, up to about 0.3 s
        // for /late and 0.4 s for /slow.
        world.RunFrame(1.0 / 60);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->ok, c.ok) << got->error;
        EXPECT_NE((c.ok ? got->body : got->error).find(c.bodyOrError), std::string::npos);
    }
}

TEST(Http, AnAwaitedPictureStillDecodingAtItsTimeoutFailsThere) {
    LoopbackServer server;
    engine::World world;
    // Declared after the world and so destroyed before it, which releases the held worker before
    // Http shuts down.
    StalledDecoder stall;
    auto* http = world.AddSubsystem<engine::Http>();
    http->SetAnswersAwaited(true);
    http->SetPictureDecoder(stall.decoder());
    engine::HttpOptions options;
    options.timeoutSeconds = 0.4;
    std::optional<engine::HttpResponse> got;
    // Starts true, so that false afterwards proves the callback ran and was given no picture.
    bool picture = true;
    http->GetPicture(server.Url("/avatar.png"), [&](const engine::HttpResponse& r, std::optional<engine::Picture> p) {
        got = r;
        picture = p.has_value();
    }, options);
    world.RunFrame(1.0 / 60);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_FALSE(picture);
    EXPECT_NE(got->error.find("no answer within"), std::string::npos) << got->error;
    // The decoder can hold on for ten seconds and the timeout is 0.4, so the transfer was over and
    // the decode alone used up the time.
    EXPECT_FALSE(stall.returned()) << "the frame went on while the decode still ran";
}

// The game's end: a worker busy with a decode that does not finish, another
// waiting on a server that holds its answer; the Http goes at once and they
// end on their own.
TEST(Http, GoingAwayWaitsForNoBusyWorker) {
    LoopbackServer server;
    StalledDecoder stall;
    {
        engine::World world;
        auto* http = world.AddSubsystem<engine::Http>();
        http->SetPictureDecoder(stall.decoder());
        // A null callback is accepted; here only the workers matter, not the answers.
        http->GetPicture(server.Url("/avatar.png"), nullptr);
        http->Get(server.Url("/slow"), nullptr);
        // Without this wait the block could end before any worker had begun to decode, and the
        // test would prove nothing.
        ASSERT_TRUE(stall.WaitUntilDecoding());
    }
    EXPECT_FALSE(stall.returned()) << "the decode was not waited for";
    // The count is static, since it has to cover workers whose Http no longer exists.
    EXPECT_GT(engine::Http::WorkersRunning(), 0u);
    stall.Release();
    // Five seconds is longer than the three that /slow may hold its answer, so the second worker
    // has time to end as well.
    const auto giveUp = Clock::now() + std::chrono::seconds(5);
    while (engine::Http::WorkersRunning() > 0 && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(engine::Http::WorkersRunning(), 0u) << "the workers let go end once their work does";
}

TEST(Http, AddressesAreSettings) {
    engine::Http http;
    EXPECT_TRUE(http.LoadAddresses(R"({"time": "http://127.0.0.1:1/api/ip", "geo": "http://127.0.0.1:2/json", "bad": 5})"));
    // An address set by hand replaces the one loaded under the same name and leaves the others
    // alone.
    http.SetAddress("geo", "http://127.0.0.1:3/json");
    EXPECT_EQ(http.Address("time"), "http://127.0.0.1:1/api/ip");
    EXPECT_EQ(http.Address("geo"), "http://127.0.0.1:3/json");
    // A value that is not a string is skipped without failing the whole load, and its name then
    // reads as empty, just like an unknown one.
    EXPECT_EQ(http.Address("bad"), "");
    EXPECT_EQ(http.Address("unknown"), "");
    // The text is valid JSON but not an object, so it holds no names and the load reports failure.
    EXPECT_FALSE(http.LoadAddresses("[1, 2]"));
}

// A space becomes a plus and other reserved characters become percent codes with capital hex
// digits. Escaping goes byte by byte, so the two UTF-8 bytes of an accented letter give two codes,
// and a literal plus can't be confused with a space.
TEST(Url, EscapesLikeAMailLinkExpects) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"Grumbold/Suggestion", "Grumbold%2FSuggestion"},
        {"two words", "two+words"},
        {"a-b_c.d~e", "a-b_c.d~e"},
        {"line\nbreak", "line%0Abreak"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"100% & more?", "100%25+%26+more%3F"},
    };
    for (auto& c : cases) EXPECT_EQ(engine::EscapeURL(c.in), c.out) << c.in;
}

}  // namespace
