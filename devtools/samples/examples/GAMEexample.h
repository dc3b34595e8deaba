#pragma once
#include "core/game/GameManagerBase.h"
#include "engine/scene/Handle.h"

#include <string>

/// The example scenes' application manager: the base manager's scene loading
/// through the transit scene, and three debug buttons, "Shop", "Menu" and
/// "Level", that go to the scene of that name. It lives on the persistent
/// object "_gameManager", made on first use.
class GAMEexample : public GameManagerBase {
public:
    static GAMEexample* instance();

    void InitAll() override { GameManagerBase::InitAll(); }
    void LoadLevel(const std::string& name, bool showPreloader) override {
        GameManagerBase::LoadLevel(name, showPreloader);
    }
    /// The base handler (the transit scene leads on), then a log line naming the active scene.
    void OnSceneLoaded(int buildIndex) override;
    void OnStateChange(const std::string&) {}

    void OnGUI() override;
    void OnDestroy() override;

private:
    static engine::Handle<GAMEexample> _instance;
    std::string _someGameState = "Level";
};
