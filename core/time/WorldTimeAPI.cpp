/*
 * Supplies the game's current time and a bitcoin price, both refined by web requests. The
 * component starts from the device clock, and `Start` replaces that base if the time service gives
 * a believable answer. The static readers turn an answer into a value or into nothing, so a bad
 * answer leaves the earlier value in place. One instance lives across scenes, and callers reach it
 * through static methods that also work without it.
 */
#include "core/time/WorldTimeAPI.h"

#include "core/time/DeviceClock.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "engine/log/Trace.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <regex>

engine::Handle<WorldTimeAPI> WorldTimeAPI::s_instance;

// Device time cut to whole seconds serves until a service answer is accepted.
WorldTimeAPI::WorldTimeAPI() : _currentDateTime(std::floor(grumbold::DeviceNowUnix())) {}

WorldTimeAPI* WorldTimeAPI::Instance() { return s_instance.Get(); }

void WorldTimeAPI::Awake() {
    // The first instance wins; a later one destroys its own object and leaves the shared handle
    // alone.
    if (s_instance && s_instance.Get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    s_instance = this;
    world().DontDestroyOnLoad(&gameObject());
}

void WorldTimeAPI::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

// No current world, or a world without the HTTP subsystem, counts as being offline.
bool WorldTimeAPI::IsHaveInternet() {
    auto* world = engine::World::Current();
    auto* http = world ? world->GetSubsystem<engine::Http>() : nullptr;
    return http && http->IsReachable();
}

engine::DateTime WorldTimeAPI::GetCurrentDateTime() {
    auto* api = s_instance.Get();
    // Callers get a usable time even before the component exists or after it is gone.
    if (!api) return grumbold::DeviceNow();
    return engine::DateTime::FromUnixSeconds(api->_currentDateTime + api->world().time().realtimeSinceStartup);
}

// The date must open the text, while the time may follow anywhere. "2024-03-05T14:07:09.123+02:00"
// gives 14:07:09 on March 5: the fraction and the zone offset are ignored, and milliseconds are 0.
// The fixed digit counts keep `stoi` from failing.
std::optional<engine::DateTime> WorldTimeAPI::ParseDateTime(const std::string& text) {
    static const std::regex date(R"(^(\d{4})-(\d{2})-(\d{2}))");
    static const std::regex time(R"((\d{2}):(\d{2}):(\d{2}))");
    std::smatch d, t;
    if (!std::regex_search(text, d, date) || !std::regex_search(text, t, time)) return std::nullopt;
    engine::DateTime result{std::stoi(d[1]), std::stoi(d[2]), std::stoi(d[3]),
                            std::stoi(t[1]), std::stoi(t[2]), std::stoi(t[3]), 0};
    if (!result.Valid()) return std::nullopt;
    return result;
}

std::optional<engine::DateTime> WorldTimeAPI::ReadTimeAnswer(const std::string& body) {
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // and so ends at the next check.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto it = json.find("datetime");
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return ParseDateTime(it->get<std::string>());
}

// Rejects real dates from impossible years; both limits are allowed.
bool WorldTimeAPI::IsAnswerTimeNow(const engine::DateTime& t) {
    return t.Valid() && t.year >= kEarliestAnswerYear && t.year <= kLatestAnswerYear;
}

std::optional<double> WorldTimeAPI::ReadRateAnswer(const std::string& body) {
    // One number, with nothing but white space around it.
    const auto first = body.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = body.find_last_not_of(" \t\r\n") + 1;
    double rate = 0;
    auto res = std::from_chars(body.data() + first, body.data() + last, rate);
    // The number must reach the end of the trimmed text, so "0.00002 BTC" fails. Requiring a rate
    // above zero also keeps the division below valid.
    if (res.ec != std::errc() || res.ptr != body.data() + last || !std::isfinite(rate) || !(rate > 0))
        return std::nullopt;
    // The service says how much bitcoin one dollar buys, so the price is the inverse: 0.00002
    // gives 50,000 dollars.
    const double dollars = 1.0 / rate;
    // A tiny rate can pass the check above and still give a huge or infinite price, which the
    // upper limit stops.
    if (!(dollars >= kLowestBitcoinPrice && dollars <= kHighestBitcoinPrice)) return std::nullopt;
    return dollars;
}

void WorldTimeAPI::Start() {
    if (!IsHaveInternet()) return;
    auto* http = world().GetSubsystem<engine::Http>();
    std::string base = http->Address(kServiceName);
    // Without an address for the service no request is made and the device time stays.
    if (base.empty()) return;
    engine::Log::Info("getting real datetime...");
    // The answer may come after this component is destroyed, so the callback holds a handle and
    // looks it up again.
    engine::Handle<WorldTimeAPI> self(this);
    http->Get(base + "/api/ip", [self](const engine::HttpResponse& r) {
        engine::Trace::Emit("http", std::string(kServiceName) + " " + std::to_string(r.status));
        WorldTimeAPI* api = self.Get();
        if (!api) return;
        // Set for any answer, failed ones included; `IsTimeLodaed` is set only when the time was
        // accepted.
        api->answered_ = true;
        if (!r.ok) {
            engine::Log::Warning("Error: " + r.error);
            return;
        }
        auto parsed = ReadTimeAnswer(r.body);
        if (!parsed) {
            engine::Log::Warning("Error: the time service's answer " + engine::LogQuote(r.body) +
                                 " holds no readable \"datetime\"");
            return;
        }
        if (!IsAnswerTimeNow(*parsed)) {
            engine::Log::Warning("Error: the time service answered " + parsed->ToIso() +
                                 ", which no clock can say now (years " + std::to_string(kEarliestAnswerYear) +
                                 " to " + std::to_string(kLatestAnswerYear) + "); the device clock stays");
            return;
        }
        // Reached only after the status, the format and the year range have all passed.
        api->_currentDateTime = parsed->ToUnixSeconds();
        api->IsTimeLodaed = true;
        engine::Log::Info("Success.");
    }, engine::HttpOptions{requestTimeoutSeconds, 64 * 1024});
}

// Returns -1 when offline, otherwise the price held at that point. It does not wait for the
// request: an answer arriving later is seen by the next call, and a failed one leaves the old
// price.
double WorldTimeAPI::GetBitCoinValue() {
    if (!IsHaveInternet()) return -1;
    auto* http = world().GetSubsystem<engine::Http>();
    std::string base = http->Address(kCurrencyServiceName);
    if (base.empty()) return BitCoinsValue;
    engine::Handle<WorldTimeAPI> self(this);
    http->Get(base + "/tobtc?currency=USD&value=1", [self](const engine::HttpResponse& r) {
        engine::Trace::Emit("http", std::string(kCurrencyServiceName) + " " + std::to_string(r.status));
        WorldTimeAPI* api = self.Get();
        if (!api) return;
        // The panel asks at every refresh: a failing service is warned of once a run.
        auto* http = engine::World::Current() ? engine::World::Current()->GetSubsystem<engine::Http>() : nullptr;
        // Without a world or its HTTP subsystem there is nothing to remember earlier warnings, so
        // the text goes straight to the log.
        auto fault = [http](const std::string& text) {
            if (http) http->WarnOnce(kCurrencyServiceName, text);
            else engine::Log::Warning(text);
        };
        if (!r.ok) {
            fault("Error: " + r.error);
            return;
        }
        auto value = ReadRateAnswer(r.body);
        if (!value) {
            fault("Error: the currency rate " + engine::LogQuote(r.body) + " is not one number giving a bitcoin " +
                  "price from 0.01 to 1,000,000,000 dollars");
            return;
        }
        api->BitCoinsValue = *value;
    }, engine::HttpOptions{requestTimeoutSeconds, 64 * 1024});
    return BitCoinsValue;
}
