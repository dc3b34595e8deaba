/*
 * Gives a set of labels one common font size each frame, the smallest that any of them needs to
 * fit its box. It runs in LateUpdate and measures the text as displayed.
 */
#include "menus/framework/widgets/SameTextSize.h"

#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

void SameTextSize::LateUpdate() {
    auto* ui = world().GetSubsystem<engine::UISystem>();
    if (!ui) return;
    // Sizes are recorded again only when the number of labels changes; replacing one label by
    // another keeps the old entry.
    if (designed_.size() != texts.size()) {
        designed_.clear();
        for (const auto& h : texts) designed_.push_back(h.Get() ? h->fontSize : 0);
    }
    // Every frame: the words change with the language, and their widths
    // with the font the screen is drawn in.
    std::vector<std::string> shown;
    for (const auto& h : texts) shown.push_back(h.Get() ? h->displayedText() : std::string());
    float size = 0;
    bool any = false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const engine::Text* t = texts[i].Get();
        if (!t || shown[i].empty()) continue;
        engine::TextLook look = t->look();
        // Fitting starts from the designed size, not the current one, or a label once shrunk could
        // never grow back.
        look.fontSize = designed_[i];
        const float fitted = engine::FittedFontSize(shown[i], t->LocalRect(), look, ui->textMeasure());
        size = any ? std::min(size, fitted) : fitted;
        any = true;
    }
    if (!any) return;
    // A label designed smaller than the common size keeps its own.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (auto* t = texts[i].Get()) t->fontSize = std::min(designed_[i], size);
}
