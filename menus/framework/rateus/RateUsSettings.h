#pragma once
#include "core/xml/Record.h"

#include <string>

/// The rate window's texts (localisation keys) and store links; the data
/// file "RateUsSettings", read once.
struct RateUsSettings {
    static constexpr const char* kAssetName = "RateUsSettings";

    std::string title, message, rate, later, no;
    std::string url_android, url_ios;

    /// The loaded record; an empty one (logged) when the file is missing or unreadable.
    static const RateUsSettings& instance();
    /// Forgets the loaded record (tests, a new data folder).
    static void Reset();

    static const XML::Record<RateUsSettings>& Fields();
};
