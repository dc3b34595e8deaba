#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/time/WallClock.h"

#include <optional>
#include <string>

/// The game's notion of "now": asks the time service once at start and
/// until it answers uses the device clock; readers get the base time plus
/// the real seconds since start-up. Placed in the boot scene; it keeps itself.
class WorldTimeAPI : public engine::Component {
public:
    /// The address setting of the time service; the request goes to its "/api/ip".
    static constexpr const char* kServiceName = "time";
    static constexpr const char* kCurrencyServiceName = "rates";

    struct TimeData {
        std::string datetime;
    };

    static WorldTimeAPI* Instance();
    /// The base time plus the real seconds since start-up; the device clock
    /// when no time service component exists.
    static engine::DateTime GetCurrentDateTime();
    static bool IsHaveInternet();
    /// The date and the time of an ISO-8601 text, fractions and offset dropped.
    static std::optional<engine::DateTime> ParseDateTime(const std::string& text);
    /// The time service's JSON answer: the date and time of its "datetime".
    static std::optional<engine::DateTime> ReadTimeAnswer(const std::string& body);
    /// The latest start the game keeps dates from: it stores dates up to the
    /// year 9999 and counts days, weeks and months on from "now".
    static constexpr engine::DateTime kLatestClock{9999, 1, 1, 0, 0, 0, 0};
    /// The years a time service's answer may say: no clock can say a time
    /// before this game was made, nor one centuries on. An answer outside
    /// them is refused as a failed one (the device clock stays).
    static constexpr int kEarliestAnswerYear = 2000;
    static constexpr int kLatestAnswerYear = 2200;
    static bool IsAnswerTimeNow(const engine::DateTime& t);
    /// What a bitcoin's price in dollars can be; a rate that makes it
    /// anything else is no answer.
    static constexpr double kLowestBitcoinPrice = 0.01;
    static constexpr double kHighestBitcoinPrice = 1e9;
    /// The rates service's answer (bitcoins for one dollar, as text): the
    /// dollars one bitcoin is worth, or nothing when it is not one positive
    /// number (white space around it aside) giving a price from
    /// kLowestBitcoinPrice to kHighestBitcoinPrice.
    static std::optional<double> ReadRateAnswer(const std::string& body);
    /// -1 without network; else starts a rate query and returns the last rate.
    double GetBitCoinValue();

    /// The dollars one bitcoin is worth, from the last good rates answer; 0 before one.
    double BitCoinsValue = 0;
    bool IsTimeLodaed = false;
    /// How long a request (the time's, a rate's) may take.
    double requestTimeoutSeconds = 5;
    /// The request has been answered, well or not.
    bool answered() const { return answered_; }

    WorldTimeAPI();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Handle<WorldTimeAPI> s_instance;
    double _currentDateTime;  ///< the base, unix seconds
    bool answered_ = false;
};
