/*
 * Builds a mailto link with an escaped subject and body and gives it to the device to open.
 */
#include "menus/framework/rateus/SendMail.h"

#include "engine/app/Device.h"
#include "engine/net/Url.h"

std::string SendMail::MyEscapeURL(const std::string& text) {
    // EscapeURL writes a "+" of the text as %2B, so every "+" left is a space.
    std::string escaped = engine::EscapeURL(text);
    std::string out;
    // "a b+c" is escaped to "a+b%2Bc" and leaves here as "a%20b%2Bc".
    for (char c : escaped) out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}

void SendMail::EmailUs(const std::string& subject, const std::string& body) {
    // The blank lines and the rule of 39 dashes keep the device details apart from the player's
    // own words.
    const std::string fullBody = body + "\n\n\n\n\n" + std::string(39, '-') + "\n" + engine::Device::model() + "\n" +
                                 engine::Device::graphicsDeviceName() + "\n" + engine::Device::operatingSystem() + "\n";
    engine::Device::OpenURL(std::string("mailto:") + kSupportAddresses + "?subject=" + MyEscapeURL(subject) +
                            "&body=" + MyEscapeURL(fullBody));
}
