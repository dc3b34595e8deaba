#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/Text.h"

#include <map>
#include <string>
#include <vector>

/// A label and the key of its text.
struct LocalizationPair {
    std::string StringKey;
    engine::Handle<engine::Text> UITextReference;
};

/// Puts the current language's texts into a list of labels when its scene
/// starts and whenever it is asked to refresh.
class LocalizationObjectReferences : public engine::Component {
public:
    std::vector<LocalizationPair> Pairs;

    void Start() override;
    void RefreshLanguageLables();
    /// Each label whose key is in the table gets its text; a missing label or
    /// key is logged and the other labels are still filled.
    void SetLanguageToLabels(const std::map<std::string, std::string>& table);
};
