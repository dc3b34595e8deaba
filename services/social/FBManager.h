#pragma once
#include "services/Event.h"

#include <string>

/// The social network: initialisation and log-in. Answers arrive on the main
/// loop some frames after the request.
class FBManager {
public:
    static constexpr const char* kPermissions = "publish_actions,email,user_friends";

    /// The SDK finished initialising.
    static services::Event<>& OnInited();
    /// A log-in attempt ended (true: logged in), or the player logged out (false).
    static services::Event<bool>& OnLogged();

    static bool isInited();
    static bool isLogged();
    /// The SDK's current user id; empty while nobody is logged in.
    static std::string UserId();

    /// Asks the SDK to initialise.
    static void Init();
    /// Before the SDK is initialised this only initialises it (a later call
    /// logs in); afterwards it asks for the log-in, whose answer raises OnLogged.
    static void LogIn();
    /// Logs out and raises OnLogged with false, initialised or not.
    static void LogOut();
};
