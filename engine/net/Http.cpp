/*
 * Fetches text and pictures over HTTP on a few worker threads and runs the callbacks from
 * OnFrameBegin. Start splits a request into a Transfer, which stays with the main loop, and a Job,
 * which the workers reach through the pool's queue. WorkerLoop takes a job and Run performs it,
 * with a picture's decoding as its last step; the finished flag then hands the response back. The
 * pool's mutex guards the queue and the counters. Workers share ownership of the pool and their
 * jobs, so they can outlive the Http.
 */
#include "engine/net/Http.h"

#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "engine/net/Url.h"
#include "engine/resources/PictureHeader.h"
#include "engine/scene/World.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

// Where WriteBody collects an answer. The overflow flag lets Run tell an answer over the cap from
// other write errors.
struct Body {
    std::string* text;
    std::size_t cap;
    bool overflow = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    std::size_t n = size * count;
    // Tested before the append, so the text never grows past the cap; an answer of exactly cap
    // bytes still passes.
    if (body->text->size() + n > body->cap) {
        body->overflow = true;
        return 0;  // curl stops the transfer with a write error
    }
    body->text->append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A result other than zero makes curl abort the transfer.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

std::string NoAnswerWithin(double seconds) { return "no answer within " + std::to_string(seconds) + " s"; }

void GlobalInit() {
    // The library is set up once for the whole process, whichever Http gets here first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Every worker of the process, counted from its start to its last step.
std::atomic<std::size_t>& RunningWorkers() {
    static std::atomic<std::size_t> running{0};
    return running;
}

}  // namespace

Http::Http()
    : pool_(std::make_shared<Pool>()),
      startThread_([](std::function<void()> body) { return std::thread(std::move(body)); }),
      decodePicture_([](const std::string& body, int maxSide, std::string* why) {
          return DecodePicture(body, maxSide, why);
      }) {
    workers_.reserve(kWorkers);  // a started thread is never lost to a failed push
}

Http::~Http() {
    {
        std::lock_guard<std::mutex> lock(pool_->mutex);
        // Set under the mutex: a worker that has just found nothing to do cannot miss it between
        // its check and its sleep.
        pool_->stopping = true;
        pool_->queue.clear();
        for (auto* list : {&transfers_, &delivering_})
            for (auto& t : *list) t->job->stop = true;
    }
    pool_->wake.notify_all();
    // A transfer under way stops at curl's next progress call, which an idle
    // connection may make only once a second, and a decode does not stop at
    // all: a worker still busy after a moment is let go, so that the game
    // ends now. It keeps its pool and its job.
    bool allLeft = false;
    {
        std::unique_lock<std::mutex> lock(pool_->mutex);
        // The wait releases the mutex, which the workers need in order to leave their loop and
        // count themselves out.
        allLeft = pool_->settled.wait_for(lock, std::chrono::duration<double>(kStopWaitSeconds),
                                          [this] { return pool_->workers == 0; });
    }
    for (auto& w : workers_) {
        // A std::thread destroyed while joinable ends the process, so each one is either joined or
        // detached here.
        if (!w.joinable()) continue;
        if (allLeft) w.join();
        else w.detach();
    }
}

std::size_t Http::WorkersRunning() { return RunningWorkers().load(); }

Http::RequestId Http::Get(const std::string& url, TextCallback done, HttpOptions options) {
    return Start(url, options, [done = std::move(done)](const HttpResponse& r) {
        if (done) done(r);
    });
}

Http::RequestId Http::Get(const std::string& url, TextCallback done, HttpOptions options, HttpAccount account) {
    return Start(url, options, [done = std::move(done)](const HttpResponse& r) {
        if (done) done(r);
    }, std::move(account));
}

Http::RequestId Http::GetPicture(const std::string& url, PictureCallback done, HttpOptions options) {
    // Within what the decoder takes without a log line: the log is the main loop's.
    const int maxSide = std::min(options.maxPictureSide, Picture::kMaxDecodedSide);
    const int width = options.pictureWidth, height = options.pictureHeight;
    // Written by the worker before its transfer counts as finished, read
    // here on the main loop after.
    auto decoded = std::make_shared<std::optional<Picture>>();
    // Captures copies and no Http, because a worker that was let go may still run this after the
    // Http is gone.
    auto prepare = [decoded, url, maxSide, width, height, decode = decodePicture_](HttpResponse& r) {
        if (!r.ok) return;
        std::string why;
        auto picture = decode(r.body, maxSide, &why);
        // The raw bytes have served their purpose; clearing them here also leaves the body empty
        // when the picture is refused.
        r.body.clear();
        if (!picture) {
            r.ok = false;
            r.error = "the answer of " + url + " is not a picture we take: " + why;
            return;
        }
        // Resizes only when both sides are given: 64 by 0 leaves the picture as it came.
        if (width > 0 && height > 0 && (picture->width() != width || picture->height() != height))
            picture = picture->Resized(width, height);
        *decoded = std::move(picture);
    };
    auto deliver = [done = std::move(done), decoded](const HttpResponse& r) {
        if (!done) return;
        if (!r.ok || !*decoded) done(r, std::nullopt);
        else done(r, std::move(*decoded));
    };
    return Start(url, options, std::move(deliver), {}, std::move(prepare), true);
}

// Never runs the callback itself: even a request that fails at once is only marked finished, and
// OnFrameBegin delivers it later.
Http::RequestId Http::Start(const std::string& url, HttpOptions options,
                            std::function<void(const HttpResponse&)> deliver, HttpAccount account,
                            std::function<void(HttpResponse&)> prepare, bool picture) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->deliver = std::move(deliver);
    const double timeout = options.timeoutSeconds > 0 ? options.timeoutSeconds : HttpOptions{}.timeoutSeconds;
    t->deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    t->job = std::make_shared<Job>();
    Job& job = *t->job;
    job.url = url;
    job.options = options;
    job.account = std::move(account);
    job.prepare = std::move(prepare);
    job.picture = picture;
    if (!reachable_) {
        job.response.error = "the network is not reachable";
        // No lock is needed, as no worker has seen this job.
        job.finished = true;
    } else {
        // Made ready on the first transfer, before any worker runs: a run
        // that never reaches the network never loads its library.
        GlobalInit();
        // Called before the lock below is taken, because EnsureWorker locks the same mutex, which
        // is not recursive. A job is queued only when a worker exists to take it.
        if (EnsureWorker()) {
            std::lock_guard<std::mutex> lock(pool_->mutex);
            pool_->queue.push_back(t->job);
        } else {
            job.response.error = url + ": cannot start a transfer (no network worker runs)";
            job.finished = true;
        }
        pool_->wake.notify_all();
    }
    // Read before the move below empties t.
    RequestId id = t->id;
    transfers_.push_back(std::move(t));
    return id;
}

bool Http::EnsureWorker() {
    std::lock_guard<std::mutex> lock(pool_->mutex);
    // Each request adds one thread until the limit, even when others are idle: the first four
    // requests start four workers. After a refusal the next request tries again.
    if (workers_.size() < kWorkers) {
        try {
            // Counted before the thread can leave: it waits for this lock.
            workers_.push_back(startThread_([pool = pool_] { WorkerLoop(pool); }));
            ++pool_->workers;
            ++RunningWorkers();
        } catch (const std::system_error& e) {
            // Said once: at the system's limit every request would say it again.
            if (!threadRefused_)
                Log::Warning(std::string("cannot start a network worker thread: ") + e.what() + " (" +
                             std::to_string(workers_.size()) + " of " + std::to_string(kWorkers) + " run)");
            threadRefused_ = true;
        }
    }
    // Workers leave their loop only when the pool stops, so a list that is not empty means
    // somebody serves the queue.
    return !workers_.empty();
}

std::size_t Http::workers() const {
    std::lock_guard<std::mutex> lock(pool_->mutex);
    return workers_.size();
}

std::shared_ptr<Http::Job> Http::TakeNext(Pool& pool) {
    // Pictures leave one worker to the rest, when there is more than one.
    const std::size_t pictureLanes = pool.workers > 1 ? pool.workers - 1 : 1;
    // Oldest first, but a picture without a free lane is passed over and keeps its place. With
    // four workers and three pictures running, a queue of picture, text yields the text.
    for (auto it = pool.queue.begin(); it != pool.queue.end(); ++it) {
        if ((*it)->picture && pool.picturesRunning >= pictureLanes) continue;
        auto job = std::move(*it);
        pool.queue.erase(it);
        return job;
    }
    return nullptr;
}

// Holds the mutex at all times except while waiting and while running a job.
void Http::WorkerLoop(const std::shared_ptr<Pool>& pool) {
    std::unique_lock<std::mutex> lock(pool->mutex);
    for (;;) {
        std::shared_ptr<Job> job;
        // The condition itself takes the job, under the lock, so two workers cannot get the same
        // one. Stopping is tested first, so no job is taken at the end.
        pool->wake.wait(lock, [&] { return pool->stopping || (job = TakeNext(*pool)) != nullptr; });
        if (pool->stopping) break;
        // Counted before the lock is released, so that the next TakeNext already sees the lane as
        // used.
        if (job->picture) ++pool->picturesRunning;
        lock.unlock();
        HttpResponse r = Run(*job);
        lock.lock();
        // The main loop may have given up on it meanwhile: its answer stands.
        if (!job->finished) {
            // The response is complete before the flag is stored with release; OnFrameBegin loads
            // the flag with acquire and then reads the response without the mutex.
            job->response = std::move(r);
            job->finished.store(true, std::memory_order_release);
        }
        if (job->picture) {
            --pool->picturesRunning;
            // A lane is free again, so sleeping workers must look once more at pictures they
            // passed over.
            pool->wake.notify_all();
        }
        // Wakes AwaitAnswers, which then looks over its requests again.
        pool->settled.notify_all();
    }
    --pool->workers;
    --RunningWorkers();
    pool->settled.notify_all();
}

// Performs one job from start to end on the worker, without the pool's mutex. Failures come back
// as text in the response.
HttpResponse Http::Run(Job& t) {
    HttpResponse r;
    std::string body;
    Body sink{&body, t.options.maxBytes};
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a transfer";
    } else {
        char errorText[CURL_ERROR_SIZE] = {0};
        curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
        // Keeps curl from using signals for its timeouts, which does not go together with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are held to the same two protocols, so an answer cannot lead the transfer to a
        // file: address, for instance.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        // Covers the whole transfer, connecting included; 2.5 seconds become 2500.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(t.options.timeoutSeconds * 1000.0));
        // Refuses an answer whose announced size is over the cap; WriteBody counts the bytes of
        // those that announce none.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.options.maxBytes));
        // Loopback servers are reached directly, even when the environment names a proxy.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        // Curl calls Progress only with this switched off; without it a stop request would go
        // unnoticed.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        // Must point to the atomic flag itself, as Progress casts it back to that type.
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t.stop);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Grumbold");
        if (!t.account.username.empty() && MayCarryAccount(t.url)) {
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(curl, CURLOPT_USERNAME, t.account.username.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, t.account.password.c_str());
            // Has to come after the general setting above, which it overrides. A redirect then
            // ends as a status other than 200, and so as a failure.
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        }
        CURLcode code = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        // Checked first: when WriteBody refuses data, curl reports just a write error, which would
        // hide the real reason.
        if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "the answer is larger than " + std::to_string(t.options.maxBytes) + " bytes";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.error = NoAnswerWithin(t.options.timeoutSeconds);
        } else if (code != CURLE_OK) {
            // Curl may leave the buffer empty; then its general text for the code is used.
            r.error = errorText[0] ? errorText : curl_easy_strerror(code);
        } else if (status != 200) {
            r.error = "HTTP status " + std::to_string(status);
        } else {
            r.ok = true;
            // Moved only on success, so a failed response keeps an empty body.
            r.body = std::move(body);
        }
        curl_easy_cleanup(curl);
    }
    // Comes before prepare, whose own error already names the URL and would otherwise get it
    // twice.
    if (!r.ok) r.error = t.url + ": " + r.error;
    // A job told to stop skips the decoding, which cannot be interrupted once it has begun.
    if (t.prepare && !t.stop) t.prepare(r);
    return r;
}

void Http::Cancel(RequestId id) {
    // Also among those being delivered: an earlier callback of the same
    // frame may cancel a later one.
    std::lock_guard<std::mutex> lock(pool_->mutex);
    for (auto* list : {&transfers_, &delivering_})
        for (auto& t : *list) {
            if (t->id != id) continue;
            // The transfer stays in its list: OnFrameBegin drops it once its job is finished, and
            // a delivery loop under way keeps its indices valid.
            t->cancelled = true;
            t->job->stop = true;
            // One no worker took yet leaves the queue now.
            auto& queue = pool_->queue;
            if (auto it = std::find(queue.begin(), queue.end(), t->job); it != queue.end()) {
                queue.erase(it);
                // No worker will ever finish a job taken off the queue, so it is marked here;
                // otherwise its transfer would stay in the list for good.
                t->job->finished.store(true, std::memory_order_release);
            }
        }
}

// Counts answers that are finished but not yet collected, and leaves out those whose callbacks are
// running this frame.
std::size_t Http::pending() const {
    return static_cast<std::size_t>(
        std::count_if(transfers_.begin(), transfers_.end(), [](auto& t) { return !t->cancelled; }));
}

// Looks over all transfers, sleeps until something settles or the nearest deadline passes, then
// looks again. With deadlines 3 and 10 seconds away it sleeps at most 3, fails the first if still
// open, and goes on waiting for the second.
void Http::AwaitAnswers() {
    std::unique_lock<std::mutex> lock(pool_->mutex);
    for (;;) {
        const auto now = Clock::now();
        std::optional<Clock::time_point> next;
        for (auto& t : transfers_) {
            Job& job = *t->job;
            // A cancelled request is not waited for, even while its worker is still busy.
            if (t->cancelled || job.finished) continue;
            if (now < t->deadline) {
                if (!next || t->deadline < *next) next = t->deadline;
                continue;
            }
            // Past its time: it fails here, as curl's own timeout would, and
            // its worker (a decode that does not end) is told to stop.
            job.stop = true;
            if (auto it = std::find(pool_->queue.begin(), pool_->queue.end(), t->job); it != pool_->queue.end())
                pool_->queue.erase(it);
            // Safe to write under the mutex: a worker that comes back later finds the job finished
            // and drops its own answer.
            job.response = HttpResponse{};
            job.response.error = job.url + ": " + NoAnswerWithin(job.options.timeoutSeconds);
            job.finished.store(true, std::memory_order_release);
        }
        // Nothing is left open, so the frame may begin.
        if (!next) return;
        pool_->settled.wait_until(lock, *next);
    }
}

void Http::SetReachabilityProbe(std::function<bool()> probe, double intervalSeconds) {
    probe_ = std::move(probe);
    probeInterval_ = intervalSeconds;
    // The probe is asked right here and again at the next frame, from where the interval counts.
    nextProbe_ = 0;
    if (probe_) reachable_ = probe_();
}

void Http::OnFrameBegin(World& world) {
    if (probe_ && world.time().realtimeSinceStartup >= nextProbe_) {
        reachable_ = probe_();
        nextProbe_ = world.time().realtimeSinceStartup + probeInterval_;
    }
    // Before the collection below, so that what was waited for is delivered in this same frame.
    if (answersAwaited_) AwaitAnswers();
    // Deliver in the order the requests were made; a callback may start more.
    std::vector<std::unique_ptr<Transfer>> done;
    // Finished transfers are moved out before any callback runs, since a callback may add to
    // transfers_ and invalidate the iterator.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if ((*it)->job->finished.load(std::memory_order_acquire)) {
            done.push_back(std::move(*it));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    // Kept in a member during delivery, so that Cancel can find an answer whose turn has not come
    // yet.
    delivering_.swap(done);
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        Transfer& t = *delivering_[i];
        // Asked right before each call, because an earlier callback of this loop may have
        // cancelled this one.
        if (t.cancelled) continue;
        t.deliver(t.job->response);
    }
    delivering_.clear();
}

void Http::WarnOnce(const std::string& service, std::string_view text) {
    // The insert reports true only for a name not yet in the set, which makes the first failure of
    // each service the warning.
    if (warned_.insert(service).second)
        Log::Warning(text);
    else
        Log::Info(text);
}

std::string Http::Address(const std::string& name) const {
    auto it = addresses_.find(name);
    if (it != addresses_.end()) return it->second;
    // Asked at every request: a damaged or thin addresses file is one line
    // a run, its own when it was damaged.
    Log::WriteOnceARun(LogLevel::Warning, addressesOrigin_, "no network address is set for \"" + name + "\"");
    return "";
}

// In alphabetical order, as the map keeps its keys sorted.
std::vector<std::string> Http::AddressNames() const {
    std::vector<std::string> names;
    for (auto& [name, url] : addresses_) names.push_back(name);
    return names;
}

bool Http::LoadAddresses(const std::string& jsonText, std::string_view origin, bool tell) {
    // Stored before parsing, so that Address reports a missing name under this origin even when
    // the text turns out to be bad.
    addressesOrigin_ = std::string(origin);
    // With exceptions switched off, bad text gives a discarded value, tested below.
    auto json = nlohmann::json::parse(jsonText, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (tell) Log::WriteOnceARun(LogLevel::Error, origin, std::string(origin) + " is not a JSON object; none loaded");
        return false;
    }
    Log::FileFaults faults{std::string(origin), {}};
    for (auto& [name, value] : json.items()) {
        // Replaces an address of the same name and keeps names the text does not mention, so the
        // later of two sources wins.
        if (value.is_string()) addresses_[name] = value.get<std::string>();
        else faults.Add("network address \"" + name + "\" is not text; skipped");
    }
    if (tell) faults.Tell();
    return true;
}

std::optional<Picture> Http::DecodePicture(const std::string& body, int maxSide, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<Picture> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // The header is read first, so an oversized picture is refused before its pixels are decoded.
    const auto header = PictureHeader::Read(body);
    if (!header) return refuse("neither a PNG nor a JPEG with its size");
    // A side equal to the limit passes: with 4096, a picture of 4096x4096 goes on and one of
    // 4097x1 is refused.
    if (header->width > maxSide || header->height > maxSide)
        return refuse(std::to_string(header->width) + "x" + std::to_string(header->height) + " is larger than " +
                      std::to_string(maxSide) + " a side");
    Picture::DecodeReport report;
    auto picture = Picture::Decode(std::vector<unsigned char>(body.begin(), body.end()), &report, maxSide);
    if (!picture) return refuse("it does not decode: " + report.why);
    // The limit was tested against the header's size, so the decoded picture has to match it for
    // that test to count.
    if (picture->width() != header->width || picture->height() != header->height)
        return refuse("it decodes to another size than its header says");
    return picture;
}

}  // namespace engine
