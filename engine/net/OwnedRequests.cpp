/*
 * Records the id of each request it starts and drops it when the answer comes, so that CancelAll,
 * which the destructor also runs, cancels just those still waiting.
 */
#include "engine/net/OwnedRequests.h"

#include <algorithm>
#include <memory>

namespace engine {

void OwnedRequests::Get(Http& http, const std::string& url, Http::TextCallback done, HttpOptions options) {
    Get(http, url, std::move(done), options, {});
}

void OwnedRequests::Get(Http& http, const std::string& url, Http::TextCallback done, HttpOptions options,
                        HttpAccount account) {
    http_ = &http;
    // The answer comes on a later frame, by when the id is known.
    auto id = std::make_shared<Http::RequestId>(0);
    *id = http.Get(url, [this, id, done = std::move(done)](const HttpResponse& r) {
        // The id goes before done runs, so done sees open() without this request and may start
        // another.
        open_.erase(std::remove(open_.begin(), open_.end(), *id), open_.end());
        if (done) done(r);
    }, options, std::move(account));
    open_.push_back(*id);
}

void OwnedRequests::CancelAll() {
    if (http_)
        for (auto id : open_) http_->Cancel(id);
    open_.clear();
}

}  // namespace engine
