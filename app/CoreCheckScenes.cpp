/*
 * Builds two small scenes and wires their components together through handles. Each builder makes
 * a canvas, hangs centred labels under it, then adds a component on an object of its own and hands
 * it the labels it works on. In the audio scene a routine runs through a fixed sequence of sounds
 * and a language switch, tracing the labels around the switch. In the other scene a button
 * forwards each click to the component.
 */
#include "app/CoreCheckScenes.h"

#include "core/audio/Audio.h"
#include "core/language/LocalizationManagerQZT.h"
#include "core/language/LocalizationObjectReferences.h"
#include "core/language/TestLocalization.h"
#include "engine/log/Trace.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"

namespace grumbold {
namespace {

engine::Object* MakeCanvas(engine::World& w, const char* name) {
    auto* o = w.CreateObject(name);
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Canvas>()->referenceResolution = {1280, 720};
    return o;
}

// The label is anchored to its parent's centre in a 900x120 box, and `pos` moves it from there.
// Callers space labels by that height: y values of -60 and -180 are 120 apart, so the two boxes
// touch without overlapping.
engine::Text* MakeLabel(engine::World& w, engine::Object* parent, const char* name, engine::Vec2 pos,
                        const char* designed, float size) {
    auto* o = w.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->SetAnchor({0.5f, 0.5f}, {900, 120});
    o->SetLocalPosition(pos);
    auto* t = o->AddComponent<engine::Text>();
    t->text = designed;
    t->fontSize = size;
    t->bold = true;
    return t;
}

class AudioCheck : public engine::Component {
public:
    engine::Handle<LocalizationObjectReferences> labels;
    engine::Handle<engine::Text> keyed;  // shows its key's text by itself

    void Start() override { StartRoutine(Run()); }

private:
    // Labels from the list are read through `text`, which the list fills in. The keyed label is
    // read through `displayedText()`, because its own `text` stays empty. A handle that no longer
    // resolves is skipped.
    void TraceLabels() {
        auto* refs = labels.Get();
        if (!refs) return;
        for (const auto& pair : refs->Pairs)
            if (auto* t = pair.UITextReference.Get())
                engine::Trace::Emit("label", t->gameObject().name() + " " + t->text);
        if (auto* t = keyed.Get()) engine::Trace::Emit("label", t->gameObject().name() + " " + t->displayedText());
    }

    engine::Routine Run() {
        co_await engine::NextFrame();  // the labels have their texts now
        TraceLabels();
        Audio::PlayBackgroundMusic("music_interface");
        Audio::Play("btn_push");
        co_await engine::WaitSeconds(0.5);
        // The switch must come before the refresh: the list's labels hold plain text and change
        // only when refreshed, while the keyed label needs no call.
        LocalizationManagerQZT::instance().SaveNextAvailableLanguage(true);
        if (auto* refs = labels.Get()) refs->RefreshLanguageLables();
        TraceLabels();
        Audio::PlayAsync("bns_money");
        co_await engine::WaitSeconds(1.0);
        Audio::PlayBackgroundMusic("music_gameplay");
    }
};

}  // namespace

void BuildAudioCheck(engine::World& w) {
    auto* canvas = MakeCanvas(w, "AudioCheck canvas");
    auto* title = MakeLabel(w, canvas, "title", {0, 80}, "RESUME", 64);
    auto* go = MakeLabel(w, canvas, "go", {0, -60}, "GO!", 48);
    auto* refs = w.CreateObject("labels")->AddComponent<LocalizationObjectReferences>();
    // Each pair ties a localisation key to the label that receives its text; "RESUME" and "GO!"
    // are only what the labels hold until then.
    refs->Pairs = {{"Resume", title}, {"Go123", go}};
    auto* next = MakeLabel(w, canvas, "next", {0, -180}, "", 40);
    next->localizationKey = "Next";
    auto* check = w.CreateObject("audio check")->AddComponent<AudioCheck>();
    check->labels = refs;
    check->keyed = next;
}

void BuildTestLocalization(engine::World& w) {
    auto* canvas = MakeCanvas(w, "TestLocalization canvas");
    auto* label = MakeLabel(w, canvas, "t", {0, 60}, "", 72);
    auto* button = w.CreateObject("next", canvas);
    button->AddComponent<engine::RectTransform>()->SetAnchor({0.5f, 0.5f}, {1280, 720});
    // Alpha 0 keeps the image invisible, while its box matches the canvas's 1280x720 reference
    // size.
    button->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
    auto* test = w.CreateObject("test localization")->AddComponent<TestLocalization>();
    test->t = label;
    // The listener keeps a handle, not the raw pointer, so a click after the component is gone
    // does nothing.
    engine::Handle<TestLocalization> handle(test);
    button->AddComponent<engine::Button>()->onClick.AddListener([handle] {
        if (auto* t = handle.Get()) t->OnNext();
    });
}

}  // namespace grumbold
