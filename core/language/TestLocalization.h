#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Text.h"

#include <string>
#include <vector>

/// A language entry of the localisation test's designer data.
struct Language {
    std::string Code;
    bool isActive = false;
};

/// The localisation test's designer data; nothing reads it.
struct TestLocalizationScript {
    std::vector<Language> Languages;
};

/// The localisation test scene: each visit stores the next language and
/// shows the code of the loaded one; its button reloads the scene.
class TestLocalization : public engine::Component {
public:
    engine::Handle<engine::Text> t;

    void Start() override;
    /// Reloads the active scene, which moves on to the next language.
    void OnNext();
};
