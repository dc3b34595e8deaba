#pragma once
#include <string>

namespace engine {

/// What the game asks of the device it runs on: opening a link (a mail
/// program, a store page) and its model, graphics device and operating
/// system. A headless run opens nothing: it records the link (readable with
/// lastOpenedURL, and a `url` trace line) so tests can check it.
namespace Device {

void OpenURL(const std::string& url);
/// The last link the game asked to open; "" before any.
const std::string& lastOpenedURL();

std::string model();
std::string graphicsDeviceName();
std::string operatingSystem();

/// Set by the application: headless runs record links and report a fixed model.
void SetHeadless(bool headless);
/// Set by the renderer once it knows its device.
void SetGraphicsDeviceName(std::string name);

}  // namespace Device
}  // namespace engine
