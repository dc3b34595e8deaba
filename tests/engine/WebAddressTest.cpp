// Which texts are web addresses a request can go to, and the reason a
// refused one gives.
#include "engine/net/Url.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of texts through WebAddressProblem, which returns an empty text for an address a
// request can go to and otherwise the reason it is refused. The whole reason is compared, so a
// change of its wording must be made here too.
TEST(WebAddress, TakesAHostAndAPortAndRefusesWhatNoRequestCanGoTo) {
    // The scheme may be in capitals, and the port may be left out, but a colon after the host must
    // be followed by a number: 65535 is taken, while 0, 65536 and nothing at all are refused. A
    // user name before the "@" does not count as a host, and a percent escape is refused in the
    // host.
    const struct {
        const char* url;
        const char* why;
    } kCases[] = {
        {"http://127.0.0.1:8767", ""},
        {"HTTPS://time.example/api", ""},
        {"http://[::1]:8080/x?y#z", ""},
        {"https://user:pw@host.example:443/p", ""},
        {"http://127.0.0.1:65535", ""},
        {"ftp://127.0.0.1/", "its scheme is not http or https"},
        {"127.0.0.1:8767", "its scheme is not http or https"},
        {"http://", "it names no host"},
        {"http:///path", "it names no host"},
        {"http://user@/", "it names no host"},
        {"http://a b", "it holds a space"},
        {"http://host/\tx", "it holds a control character"},
        {"http://host/\x7f", "it holds a control character"},
        {"http://h\xc3\xa9te.example", "it holds a byte outside ASCII (a URL carries those percent-encoded)"},
        {"http://host/<x>", "it holds \"<\", which a URL cannot"},
        {"http://ho%73t", "its host is not a host name"},
        {"http://host:0", "its port is not a number from 1 to 65535"},
        {"http://host:65536", "its port is not a number from 1 to 65535"},
        {"http://host:", "its port is not a number from 1 to 65535"},
        {"http://host:80x", "its port is not a number from 1 to 65535"},
        {"http://[::1", "its host is not an IPv6 address in brackets"},
        {"http://[]:80", "its host is not an IPv6 address in brackets"},
        {"http://[::g]/", "its host is not an IPv6 address in brackets"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(engine::WebAddressProblem(c.url), c.why);
    }
}

}  // namespace
