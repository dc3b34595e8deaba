// The config settings: cache switch, where the upload account comes from,
// and that the upload request never sends it in the clear.
#include "core/config/ConfigSettings.h"
#include "tests/support/DataSandbox.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace {

using testing_support::DataSandbox;
using testing_support::LogCapture;

// Sets a variable for the length of a block and unsets it at the end, so that it does not leak
// into later tests. Only the pointer to the name is kept, so the name must outlive the object, as
// a string literal does.
struct EnvVar {
    EnvVar(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
    ~EnvVar() { unsetenv(name_); }
    const char* name_;
};

TEST(ConfigSettings, WithoutTheAssetTheCacheIsOffAndNoAccountIsSet) {
    DataSandbox box;
    const auto& s = ConfigSettings::Instance();
    EXPECT_FALSE(s.useCache);
    EXPECT_EQ(s.httpAddress, "");
    EXPECT_EQ(s.username, "");
    EXPECT_EQ(s.password, "");
    EXPECT_EQ(&s, &ConfigSettings::Instance()) << "one instance per process";
}

TEST(ConfigSettings, TheAccountComesFromTheUserFileOrTheEnvironmentNeverFromTheShippedAsset) {
    DataSandbox box;
    LogCapture log;
    box.Write("ConfigSettings.xml",
              "<ConfigSettings><httpAddress>ftp://shipped</httpAddress><username>shipped-user</username>"
              "<password>shipped-secret</password><useCache>true</useCache></ConfigSettings>");
    {
        // The reference stays inside this block so that none is held across the Reset that
        // follows.
        const auto& s = ConfigSettings::Instance();
        EXPECT_TRUE(s.useCache);
        EXPECT_EQ(s.username, "");
        EXPECT_EQ(s.password, "");
        EXPECT_TRUE(log.Has("they are ignored"));
    }
    // Instance keeps what it has read, so each change of source needs a Reset before it can show.
    // The shipped asset stays in place throughout, which makes the later sources compete with it.
    ConfigSettings::Reset();
    box.WriteAppData("upload_settings.xml",
                     "<ConfigSettings><httpAddress>ftp://deploy/up</httpAddress><username>file-user</username>"
                     "<password>file-secret</password></ConfigSettings>");
    EXPECT_EQ(ConfigSettings::Instance().username, "file-user");
    EXPECT_EQ(ConfigSettings::Instance().password, "file-secret");
    ConfigSettings::Reset();
    {
        EnvVar user("GRUMBOLD_UPLOAD_USER", "env-user");
        EnvVar pass("GRUMBOLD_UPLOAD_PASSWORD", "env-secret");
        EXPECT_EQ(ConfigSettings::Instance().username, "env-user");
        EXPECT_EQ(ConfigSettings::Instance().password, "env-secret");
        // The environment sets only the user and the password, so the address still comes from the
        // user file: the sources are combined field by field, not swapped whole.
        EXPECT_EQ(ConfigSettings::Instance().httpAddress, "ftp://deploy/up");
    }
    // The log was opened before the first read, so this covers all three stages.
    for (const char* secret : {"shipped-secret", "file-secret", "env-secret"})
        EXPECT_FALSE(log.Has(secret)) << "a password reached the log";
}

TEST(ConfigSettings, TheRequestAddressTakesTheFtpSchemeAndTheFileName) {
    ConfigSettings s;
    // An account must be set for CreateRequest to return anything; the last check clears it again
    // to show that.
    s.username = "u";
    struct Case {
        const char* address;
        const char* file;
        const char* url;
    };
    // Whatever scheme the address has, or none, becomes ftp, while host, port and path are kept. A
    // slash at the end is not doubled: "example.org/settings/" and "a.xml" are joined by a single
    // one.
    const Case cases[] = {
        {"http://example.org/settings", "a.xml", "ftp://example.org/settings/a.xml"},
        {"example.org/settings/", "a.xml", "ftp://example.org/settings/a.xml"},
        {"ftps://example.org:2121/x", "b.xml", "ftp://example.org:2121/x/b.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        s.httpAddress = c.address;
        auto r = s.CreateRequest("LIST", c.file);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->url(), c.url);
        EXPECT_EQ(r->method(), "LIST");
    }
    LogCapture log;
    s.username.clear();
    EXPECT_FALSE(s.CreateRequest("LIST", "a.xml").has_value()) << "no account, no request";
}

// A server that speaks plain FTP only: it greets, refuses TLS, and records
// every command it is sent.
class PlainFtpServer {
public:
    PlainFtpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address asks for port 0, so the system picks a free one and getsockname reads
        // it back. The socket listens before the thread starts, so a client may connect as soon as
        // the constructor returns.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        listen(listener_, 1);
        thread_ = std::thread([this] { Serve(); });
    }
    ~PlainFtpServer() {
        // The shutdown is there to wake a thread still waiting in accept. The join must come
        // before the members go, since Serve uses them and destroying a joinable std::thread ends
        // the program.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    int port = 0;
    std::string received;

private:
    void Serve() {
        int c = accept(listener_, nullptr, nullptr);
        if (c < 0) return;
        auto send = [&](const char* line) { (void)::write(c, line, strlen(line)); };
        send("220 plain ftp\r\n");
        char buf[512];
        std::string pending;
        while (true) {
            ssize_t n = read(c, buf, sizeof buf);
            if (n <= 0) break;
            pending.append(buf, static_cast<size_t>(n));
            size_t eol;
            // TCP keeps no command borders, so a read may bring half a command or several. From
            // "AUTH TLS\r\nAU" the first 10 bytes are taken as one command, and "AU" waits for the
            // next read.
            while ((eol = pending.find("\r\n")) != std::string::npos) {
                std::string cmd = pending.substr(0, eol);
                pending.erase(0, eol + 2);
                received += cmd + "\n";
                // USER and PASS get the replies of a working login, so a client that carried on
                // after the refused AUTH would go on to give its password and be recorded.
                if (cmd.rfind("AUTH", 0) == 0) send("530 no TLS here\r\n");
                else if (cmd.rfind("USER", 0) == 0) send("331 password\r\n");
                else if (cmd.rfind("PASS", 0) == 0) send("230 in\r\n");
                else send("502 no\r\n");
            }
        }
        close(c);
    }
    int listener_ = -1;
    std::thread thread_;
};

TEST(ConfigSettings, TheUploadRequestGivesUpRatherThanSendTheAccountInTheClear) {
    PlainFtpServer server;
    ConfigSettings s;
    s.httpAddress = "ftp://127.0.0.1:" + std::to_string(server.port) + "/up";
    s.username = "tool";
    s.password = "secret";
    auto request = s.CreateRequest("LIST", "");
    ASSERT_TRUE(request.has_value());
    auto result = request->Perform(5);
    EXPECT_FALSE(result.ok);
    // Seeing AUTH proves that the client reached the server; without it the two checks below would
    // also pass if no connection had been made.
    EXPECT_NE(server.received.find("AUTH"), std::string::npos) << server.received;
    EXPECT_EQ(server.received.find("USER"), std::string::npos) << server.received;
    EXPECT_EQ(server.received.find("secret"), std::string::npos) << server.received;
}

}  // namespace
