// The answers of the outside services: the time service's JSON, the geo-IP
// service's JSON and the rates service's number. Each reader takes any body.
#include "core/startup/GDPR_Controller.h"
#include "core/time/WorldTimeAPI.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body = fuzz_support::Text(data, size);
    if (auto time = WorldTimeAPI::ReadTimeAnswer(body)) fuzz_support::Expect(time->Valid(), "a read time is a date");
    if (auto value = WorldTimeAPI::ReadRateAnswer(body))
        fuzz_support::Expect(std::isfinite(*value) && *value >= 0, "a read rate is a number");
    if (auto code = GDPR_Controller::ReadCountryCode(body)) GDPR_Controller::NeedsConsent(*code);
    return 0;
}
