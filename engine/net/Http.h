#pragma once
#include "engine/resources/Picture.h"
#include "engine/scene/Subsystem.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

struct HttpOptions {
    double timeoutSeconds = 10;
    std::size_t maxBytes = 4 * 1024 * 1024;
    /// GetPicture: the largest width and height a picture may declare.
    int maxPictureSide = 4096;
    /// GetPicture: the size the picture arrives at, resized on the worker
    /// (0 by 0: as it came).
    int pictureWidth = 0, pictureHeight = 0;
};

/// An account for HTTP basic authentication. It goes only where
/// MayCarryAccount (engine/net/Url.h) allows, and a request that carries it
/// follows no redirect; elsewhere the request goes without it.
struct HttpAccount {
    std::string username;
    std::string password;
};

/// The outcome of one GET. `ok` means status 200, in time, within the size
/// cap; anything else carries the reason in `error` and an empty body.
struct HttpResponse {
    bool ok = false;
    int status = 0;  ///< 0 when no answer arrived
    std::string body;
    std::string error;
};

/// HTTP GET through libcurl. Transfers wait in a queue for one of a few
/// worker threads (kWorkers, started on the first request); a picture's
/// decoding and resizing happen there too. Pictures never take the last
/// worker, so a flood of them (a friends list) leaves the services their
/// lane. A callback runs on the main loop, at the start of the first frame
/// after its transfer finished. Service addresses are settings: base addresses by name ("time",
/// "geoip" ...; callers add their paths), filled from the data file
/// "NetAddresses.json" and then `--net-address NAME=URL`, so tests point them
/// at a loopback server. While the network counts as unreachable every request
/// fails at the next frame without touching the network.
///
/// Nothing waits for a worker at the end: destroying an Http lets go a
/// worker still busy with a transfer or a decode, which ends on its own.
class Http : public Subsystem {
public:
    using RequestId = std::uint64_t;
    using TextCallback = std::function<void(const HttpResponse&)>;
    /// The picture is set only when the answer was ok and held a PNG or JPEG
    /// whose declared size is within the options' cap.
    using PictureCallback = std::function<void(const HttpResponse&, std::optional<Picture>)>;
    /// How a picture's bytes become a picture, on the worker: DecodePicture
    /// unless a test stands in another.
    using PictureDecoder = std::function<std::optional<Picture>(const std::string& body, int maxSide, std::string* why)>;

    /// The workers of one Http, the most threads it ever runs.
    static constexpr std::size_t kWorkers = 4;
    /// How long destroying an Http waits for its workers to leave before it
    /// lets the busy ones go: enough for one between two jobs.
    static constexpr double kStopWaitSeconds = 0.05;

    Http();
    ~Http() override;

    RequestId Get(const std::string& url, TextCallback done, HttpOptions options = {});
    RequestId Get(const std::string& url, TextCallback done, HttpOptions options, HttpAccount account);
    RequestId GetPicture(const std::string& url, PictureCallback done, HttpOptions options = {});
    /// The callback of a cancelled request never runs.
    void Cancel(RequestId id);
    std::size_t pending() const;
    /// Worker threads running now (at most kWorkers).
    std::size_t workers() const;
    /// Network workers of this process still running, those let go by an
    /// Http already destroyed among them: a process may end without them
    /// (its store saved), not through the exit's clean-ups they may still use.
    static std::size_t WorkersRunning();
    /// How a worker thread is started; tests stand in one that fails, as
    /// the system does at its thread limit (std::system_error).
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;
    void SetThreadStarter(ThreadStarter start) { startThread_ = std::move(start); }
    void SetPictureDecoder(PictureDecoder decode) { decodePicture_ = std::move(decode); }

    /// Headless runs with the network: each frame begins only once every
    /// request in flight has its answer, or its time is up (its timeout,
    /// counted from when it was asked, covers the transfer and a picture's
    /// decoding; then it fails as "no answer within"). So an answer arrives
    /// on the frame after the one that asked, however loaded the machine.
    void SetAnswersAwaited(bool awaited) { answersAwaited_ = awaited; }

    bool IsReachable() const { return reachable_; }
    /// A fixed answer (headless runs, tests).
    void SetReachable(bool reachable) {
        reachable_ = reachable;
        probe_ = nullptr;
    }
    /// Asks the probe now and then every `intervalSeconds` of real time.
    void SetReachabilityProbe(std::function<bool()> probe, double intervalSeconds = 2.0);

    void SetAddress(const std::string& name, const std::string& url) { addresses_[name] = url; }
    bool HasAddress(const std::string& name) const { return addresses_.count(name) > 0; }
    std::vector<std::string> AddressNames() const;
    /// The configured address, or "" with a warning when it is not set.
    std::string Address(const std::string& name) const;
    /// Reads a JSON object of name -> address; false on bad text. What is
    /// wrong with `origin` (the file) is one line a run, unless `tell` is
    /// false (a look at the names before the run).
    bool LoadAddresses(const std::string& jsonText, std::string_view origin = kAddressesFile, bool tell = true);
    static constexpr std::string_view kAddressesFile = "NetAddresses.json";

    void OnFrameBegin(World& world) override;

    /// A service's failure, told once a run: the first as a warning, the
    /// same service's later ones as information lines (a screen that asks
    /// again on every visit, offline, says so once).
    void WarnOnce(const std::string& service, std::string_view text);

    /// Finds the picture in an answer; used by GetPicture and by callers
    /// that fetched the bytes themselves. Only PNG and JPEG are decoded, and
    /// only when the size their header declares is within `maxSide` both
    /// ways and the decoded picture has that size; otherwise nothing, with
    /// the reason in `why`.
    static std::optional<Picture> DecodePicture(const std::string& body, int maxSide = HttpOptions{}.maxPictureSide,
                                                std::string* why = nullptr);

private:
    using Clock = std::chrono::steady_clock;
    /// What a worker works on. Shared with the main loop, and kept by a
    /// worker that was let go for as long as it runs: it holds only plain
    /// data, never a caller's callback.
    struct Job {
        std::string url;
        HttpOptions options;
        HttpAccount account;
        /// Runs on the worker after the answer, before it counts as finished.
        std::function<void(HttpResponse&)> prepare;
        bool picture = false;  ///< a picture: never on the last free worker
        /// Tells the worker to stop: the transfer ends at curl's next
        /// progress call and nothing is prepared.
        std::atomic<bool> stop{false};
        /// Set, under the pool's mutex, once `response` is final: by the
        /// worker, or by the main loop that gave up or cancelled the job.
        std::atomic<bool> finished{false};
        HttpResponse response;
    };
    /// The queue and what the workers share; a worker keeps it alive.
    struct Pool {
        std::mutex mutex;
        std::condition_variable wake;     ///< a job queued, or the end
        std::condition_variable settled;  ///< a job finished, or a worker left
        std::deque<std::shared_ptr<Job>> queue;
        std::size_t workers = 0;  ///< started, still in their loop
        std::size_t picturesRunning = 0;
        bool stopping = false;
    };
    /// One request as the main loop keeps it.
    struct Transfer {
        RequestId id = 0;
        std::shared_ptr<Job> job;
        std::function<void(const HttpResponse&)> deliver;
        Clock::time_point deadline;
        bool cancelled = false;
    };
    RequestId Start(const std::string& url, HttpOptions options, std::function<void(const HttpResponse&)> deliver,
                    HttpAccount account = {}, std::function<void(HttpResponse&)> prepare = nullptr,
                    bool picture = false);
    /// Starts a worker when fewer than kWorkers run; false when none runs.
    bool EnsureWorker();
    static void WorkerLoop(const std::shared_ptr<Pool>& pool);
    /// The next job a worker may take, or null; under the pool's mutex.
    static std::shared_ptr<Job> TakeNext(Pool& pool);
    static HttpResponse Run(Job& job);
    /// Waits until every request in flight has finished or is past its
    /// deadline; those past it fail.
    void AwaitAnswers();

    std::set<std::string> warned_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::unique_ptr<Transfer>> delivering_;  // this frame's answers, while their callbacks run

    std::shared_ptr<Pool> pool_;
    std::vector<std::thread> workers_;
    bool threadRefused_ = false;
    ThreadStarter startThread_;
    PictureDecoder decodePicture_;
    bool answersAwaited_ = false;
    RequestId nextId_ = 1;
    bool reachable_ = true;
    std::function<bool()> probe_;
    double probeInterval_ = 2.0;
    double nextProbe_ = 0;
    std::map<std::string, std::string> addresses_;
    std::string addressesOrigin_{kAddressesFile};  ///< what a missing address's line goes under
};

}  // namespace engine
