/*
 * Answers questions about the device from one shared state, which starts out headless, so that
 * until SetHeadless(false) links are recorded but not opened and the model is a fixed name.
 */
#include "engine/app/Device.h"

#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/resources/RegularFile.h"

#include <SDL.h>
#include <sys/utsname.h>


namespace engine::Device {
namespace {

struct State {
    bool headless = true;
    std::string lastUrl;
    std::string graphics;
};

// Built on first use, so a call made during static initialisation finds it ready too.
State& S() {
    static State s;
    return s;
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

void OpenURL(const std::string& url) {
    // Recorded and traced before the headless test, so both kinds of run leave the link behind.
    S().lastUrl = url;
    Trace::Emit("url", url);
    if (S().headless) return;
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("cannot open the link " + url + ": " + SDL_GetError());
}

const std::string& lastOpenedURL() { return S().lastUrl; }

std::string model() {
    if (S().headless) return "Headless";
    auto read = ReadRegularFile("/sys/devices/virtual/dmi/id/product_name", FileCaps::kSystemLine);
    std::string name = read.text.value_or("");
    // Keeps the first line without its trailing blanks: "X1 \n" gives "X1"; an unreadable or blank
    // file ends as "PC".
    name = Trimmed(name.substr(0, name.find('\n')));
    return name.empty() ? "PC" : name;
}

std::string graphicsDeviceName() {
    if (!S().graphics.empty()) return S().graphics;
    return S().headless ? "Null Device" : "unknown";
}

std::string operatingSystem() {
    std::string os = SDL_GetPlatform();
    utsname u{};
    if (uname(&u) == 0) os += std::string(" ") + u.release;
    return os;
}

void SetHeadless(bool headless) { S().headless = headless; }
void SetGraphicsDeviceName(std::string name) { S().graphics = std::move(name); }

}  // namespace engine::Device
