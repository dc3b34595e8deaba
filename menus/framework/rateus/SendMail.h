#pragma once
#include "engine/scene/Component.h"

#include <string>

/// A mail to the support addresses through the device's mail program, with
/// the device's model, graphics device and operating system appended.
class SendMail : public engine::Component {
public:
    static constexpr const char* kSupportAddresses = "support@grumbold.example,feedback@grumbold.example";

    static void EmailUs(const std::string& subject, const std::string& body);
    /// Link escaping with spaces as "%20" (mail programs show a "+" as it is).
    static std::string MyEscapeURL(const std::string& text);
};
