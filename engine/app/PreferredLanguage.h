#pragma once
#include <string>

namespace engine {

/// The language the user prefers, as the system reports it ("de-DE", "fr"):
/// the first of SDL's preferred locales; "" when the system says nothing.
std::string PreferredLanguage();

}  // namespace engine
