// The answers of the outside services: the time service's JSON, the geo-IP
// service's JSON and the rates service's number. Each reader takes any body,
// and any body quoted into the log is one short line.
#include "core/startup/GDPR_Controller.h"
#include "core/time/WorldTimeAPI.h"
#include "engine/log/LogQuote.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body = fuzz_support::Text(data, size);
    if (auto time = WorldTimeAPI::ReadTimeAnswer(body)) fuzz_support::Expect(time->Valid(), "a read time is a date");
    if (auto value = WorldTimeAPI::ReadRateAnswer(body))
        fuzz_support::Expect(*value >= WorldTimeAPI::kLowestBitcoinPrice && *value <= WorldTimeAPI::kHighestBitcoinPrice,
                             "a read rate is a price a bitcoin can have");
    const std::string quoted = engine::LogQuote(body);
    fuzz_support::Expect(quoted.size() <= engine::kLogQuoteLength * 4 + 32, "a quoted answer is short");
    for (unsigned char c : quoted) fuzz_support::Expect(c >= 0x20 && c != 0x7F, "a quoted answer has no control byte");
    if (auto code = GDPR_Controller::ReadCountryCode(body)) GDPR_Controller::NeedsConsent(*code);
    return 0;
}
