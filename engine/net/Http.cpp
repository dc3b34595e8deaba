#include "engine/net/Http.h"

#include "engine/log/Log.h"
#include "engine/net/Url.h"
#include "engine/resources/PictureHeader.h"
#include "engine/scene/World.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

struct Body {
    std::string* text;
    std::size_t cap;
    bool overflow = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    std::size_t n = size * count;
    if (body->text->size() + n > body->cap) {
        body->overflow = true;
        return 0;  // curl stops the transfer with a write error
    }
    body->text->append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

Http::Http() = default;

Http::~Http() {
    for (auto& t : transfers_) t->cancelled = true;
    for (auto& t : transfers_)
        if (t->worker.joinable()) t->worker.join();
}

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
    const int maxSide = options.maxPictureSide;
    return Start(url, options, [done = std::move(done), url, maxSide](const HttpResponse& r) {
        if (!done) return;
        if (!r.ok) {
            done(r, std::nullopt);
            return;
        }
        std::string why;
        auto picture = DecodePicture(r.body, maxSide, &why);
        if (!picture) {
            HttpResponse bad = r;
            bad.ok = false;
            bad.error = "the answer of " + url + " is not a picture we take: " + why;
            bad.body.clear();
            done(bad, std::nullopt);
            return;
        }
        done(r, std::move(picture));
    });
}

Http::RequestId Http::Start(const std::string& url, HttpOptions options,
                            std::function<void(const HttpResponse&)> deliver, HttpAccount account) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->url = url;
    t->options = options;
    t->account = std::move(account);
    t->deliver = std::move(deliver);
    if (!reachable_) {
        t->response.error = "the network is not reachable";
        t->finished = true;
    } else {
        // Made ready on the first transfer, before any worker runs: a run
        // that never reaches the network never loads its library.
        GlobalInit();
        Transfer* raw = t.get();
        t->worker = std::thread([raw] { Run(*raw); });
    }
    RequestId id = t->id;
    transfers_.push_back(std::move(t));
    return id;
}

void Http::Run(Transfer& t) {
    HttpResponse r;
    std::string body;
    Body sink{&body, t.options.maxBytes};
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a transfer";
    } else {
        char errorText[CURL_ERROR_SIZE] = {0};
        curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(t.options.timeoutSeconds * 1000.0));
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.options.maxBytes));
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t.cancelled);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Grumbold");
        if (!t.account.username.empty() && MayCarryAccount(t.url)) {
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(curl, CURLOPT_USERNAME, t.account.username.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, t.account.password.c_str());
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        }
        CURLcode code = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        if (sink.overflow || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "the answer is larger than " + std::to_string(t.options.maxBytes) + " bytes";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.error = "no answer within " + std::to_string(t.options.timeoutSeconds) + " s";
        } else if (code != CURLE_OK) {
            r.error = errorText[0] ? errorText : curl_easy_strerror(code);
        } else if (status != 200) {
            r.error = "HTTP status " + std::to_string(status);
        } else {
            r.ok = true;
            r.body = std::move(body);
        }
        curl_easy_cleanup(curl);
    }
    if (!r.ok) r.error = t.url + ": " + r.error;
    t.response = std::move(r);
    t.finished.store(true, std::memory_order_release);
}

void Http::Cancel(RequestId id) {
    // Also among those being delivered: an earlier callback of the same
    // frame may cancel a later one.
    for (auto* list : {&transfers_, &delivering_})
        for (auto& t : *list)
            if (t->id == id) t->cancelled = true;
}

std::size_t Http::pending() const {
    return static_cast<std::size_t>(
        std::count_if(transfers_.begin(), transfers_.end(), [](auto& t) { return !t->cancelled.load(); }));
}

void Http::SetReachabilityProbe(std::function<bool()> probe, double intervalSeconds) {
    probe_ = std::move(probe);
    probeInterval_ = intervalSeconds;
    nextProbe_ = 0;
    if (probe_) reachable_ = probe_();
}

void Http::OnFrameBegin(World& world) {
    if (probe_ && world.time().realtimeSinceStartup >= nextProbe_) {
        reachable_ = probe_();
        nextProbe_ = world.time().realtimeSinceStartup + probeInterval_;
    }
    // Deliver in the order the requests were made; a callback may start more.
    std::vector<std::unique_ptr<Transfer>> done;
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if ((*it)->finished.load(std::memory_order_acquire)) {
            if ((*it)->worker.joinable()) (*it)->worker.join();
            done.push_back(std::move(*it));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    delivering_.swap(done);
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        Transfer& t = *delivering_[i];
        if (t.cancelled) continue;
        t.deliver(t.response);
    }
    delivering_.clear();
}

std::string Http::Address(const std::string& name) const {
    auto it = addresses_.find(name);
    if (it != addresses_.end()) return it->second;
    Log::Warning("no network address is set for \"" + name + "\"");
    return "";
}

std::vector<std::string> Http::AddressNames() const {
    std::vector<std::string> names;
    for (auto& [name, url] : addresses_) names.push_back(name);
    return names;
}

bool Http::LoadAddresses(const std::string& jsonText) {
    auto json = nlohmann::json::parse(jsonText, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("the network addresses are not a JSON object; none loaded");
        return false;
    }
    for (auto& [name, value] : json.items()) {
        if (value.is_string()) addresses_[name] = value.get<std::string>();
        else Log::Warning("network address \"" + name + "\" is not text; skipped");
    }
    return true;
}

std::optional<Picture> Http::DecodePicture(const std::string& body, int maxSide, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<Picture> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const auto header = PictureHeader::Read(body);
    if (!header) return refuse("neither a PNG nor a JPEG with its size");
    if (header->width > maxSide || header->height > maxSide)
        return refuse(std::to_string(header->width) + "x" + std::to_string(header->height) + " is larger than " +
                      std::to_string(maxSide) + " a side");
    auto picture = Picture::Decode(std::vector<unsigned char>(body.begin(), body.end()));
    if (!picture) return refuse("it does not decode");
    if (picture->width() != header->width || picture->height() != header->height)
        return refuse("it decodes to another size than its header says");
    return picture;
}

}  // namespace engine
