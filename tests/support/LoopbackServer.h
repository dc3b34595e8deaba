#pragma once
// An HTTP server on 127.0.0.1 and a free port for tests: add routes to
// server(), then Start(); it stops when it goes out of scope.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
public:
    httplib::Server& server() { return server_; }
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

/// Answers one path with a fixed status and body, after a delay.
class FixedAnswerServer : public LoopbackServer {
public:
    FixedAnswerServer(const std::string& path, int status, std::string body, int delayMs = 0) {
        server().Get(path, [=](const httplib::Request&, httplib::Response& res) {
            if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            res.status = status;
            res.set_content(body, "application/json");
        });
        Start();
    }
};

}  // namespace testing_support
