#pragma once
#include "engine/net/Http.h"

#include <string>
#include <vector>

namespace engine {

/// The HTTP requests of one component, kept as a member: destroying it
/// (with its component) cancels every request still open, so no answer
/// arrives after the component is gone.
class OwnedRequests {
public:
    OwnedRequests() = default;
    ~OwnedRequests() { CancelAll(); }
    OwnedRequests(const OwnedRequests&) = delete;
    OwnedRequests& operator=(const OwnedRequests&) = delete;

    void Get(Http& http, const std::string& url, Http::TextCallback done, HttpOptions options = {});
    void Get(Http& http, const std::string& url, Http::TextCallback done, HttpOptions options, HttpAccount account);
    void CancelAll();
    std::size_t open() const { return open_.size(); }

private:
    Http* http_ = nullptr;  // a subsystem: it outlives every component of its world
    std::vector<Http::RequestId> open_;
};

}  // namespace engine
