/*
 * Drives the config-cache screen from a chain of routines. Start wires the buttons, raises the
 * loader, has DebugConfig read the local and then the server's file lists, and turns the result
 * into rows. A row's button leads back to LoadFromServer, whose callback tells the row how it went
 * and lowers the loader. The loader's active state is also the signal by which "load all" knows
 * that a download has ended, so a path that raises it must lower it again.
 */
#include "devtools/debug/DebugSceneView.h"

#include "core/config/ConfigSettings.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "devtools/debug/DebugSceneConfigNode.h"
#include "devtools/debug/DebugSceneModel.h"

#include <algorithm>

void DebugSceneView::Start() { StartRoutine(ScreenStart()); }

void DebugSceneView::ShowLoader(bool on) {
    if (auto* l = loader.Get()) l->SetActive(on);
}

engine::Routine DebugSceneView::ScreenStart() {
    if (auto* t = toggle.Get()) {
        t->SetIsOn(ConfigSettings::Instance().useCache, false);
        // Added after the toggle has been set from the settings, so that the first setting is not
        // written back.
        t->onValueChanged.AddListener([](bool on) { ConfigSettings::Instance().useCache = on; });
    }
    if (auto* b = backButton.Get())
        b->onClick.AddListener([this] {
            // The scene puts this view on the model's object too, so the view and its rows go with
            // it.
            if (auto* m = model.Get()) world().Destroy(&m->gameObject());
        });
    if (auto* b = loadAllButton.Get()) b->onClick.AddListener([this] { StartRoutine(LoadAllFromServer()); });
    if (auto* b = clearButton.Get())
        b->onClick.AddListener([this] {
            ShowLoader(true);
            DebugConfig::ClearCache();
            if (const auto* active = world().scenes().GetActiveScene()) world().scenes().LoadScene(active->name);
        });
    ShowLoader(true);
    // Lets the frame that shows the loader finish before the file lists are read.
    co_await engine::EndOfFrame();
    co_await Initialize();
    ShowLoader(false);
}

engine::Routine DebugSceneView::Initialize() {
    co_await engine::EndOfFrame();
    config = std::make_unique<DebugConfig>();
    config->GetLocalConfigs();
    serverReached_ = false;
    // The flag is cleared first and filled in by the routine; Init reads it afterwards to choose
    // the empty note's text.
    co_await config->GetServerConfigs(&serverReached_);
    co_await engine::EndOfFrame();
    Init(config->GetAvailableConfigs());
}

void DebugSceneView::Init(const DebugConfig::AvailableConfigs& configs) {
    auto* scroll = rectScroll.Get();
    auto* node = configNodeView.Get();
    if (!scroll || !node) return;
    // One pitch per row: 10 files make 470 units.
    scroll->sizeDelta.y = kRowPitch * static_cast<float>(configs.size());
    // A short list still fills its view, so the scroll view keeps it at the top.
    if (const engine::Object* view = scroll->gameObject().parent())
        if (auto* frame = view->GetComponent<engine::RectTransform>())
            scroll->sizeDelta.y = std::max(scroll->sizeDelta.y, frame->rect().height);
    engine::Object& original = node->gameObject();
    float offset = 0;
    for (const auto& [name, pair] : configs) {
        engine::Object* copy = world().templates().Clone(original, original.parent());
        if (!copy) break;
        copy->SetLocalScale(original.localScale());
        // Copies step down from the template's own place: with the template at -23.5 they stand at
        // -23.5, -70.5 and -117.5.
        copy->SetLocalPosition(original.localPosition() - engine::Vec2{0, offset});
        copy->SetActive(true);
        offset += kRowPitch;
        auto* row = copy->GetComponent<DebugSceneConfigNode>();
        if (!row) continue;
        const std::string cacheDate = pair.local.cached ? pair.local.ToString() : "";
        // Equal dates give an empty caption and a grey button, as nothing newer is there to fetch.
        const std::string serverDate = pair.server.lastModified > pair.local.lastModified ? pair.server.ToString() : "";
        row->Init([this](const std::string& file) { LoadFromServer(file); }, name, cacheDate, serverDate);
        // A server copy older than the game's: neither its button nor "load all" fetches it.
        if (pair.server.lastModified < pair.local.lastModified)
            if (auto* b = row->loadButton.Get()) b->onClick.RemoveAllListeners();
        allNodes.emplace_back(row);
    }
    // Hidden only now that the copies are made; it serves as the pattern and is not in allNodes.
    original.SetActive(false);
    if (auto* note = emptyNote.Get()) {
        note->SetActive(allNodes.empty());
        if (auto* text = note->GetComponent<engine::Text>()) text->text = serverReached_ ? kNothingNewer : kNotReached;
    }
}

void DebugSceneView::LoadFromServer(const std::string& fileName) {
    if (!config) return;
    ShowLoader(true);
    StartRoutine(config->UpdateFile(
        [this, fileName](bool result) {
            // The name is captured by value because the download can outlast the caller's string.
            // Rows are held by handle, so one destroyed meanwhile is skipped.
            for (auto& h : allNodes)
                if (auto* row = h.Get(); row && row->_name == fileName) row->Loaded(result);
            updateCallback(result);
        },
        fileName));
}

// Loads one file at a time: the press raises the loader through LoadFromServer, and the loop waits
// frame by frame until updated lowers it. A row whose listener was removed raises nothing, so the
// loop goes straight on.
engine::Routine DebugSceneView::LoadAllFromServer() {
    for (std::size_t i = 0; i < allNodes.size(); ++i) {
        auto* row = allNodes[i].Get();
        if (!row) continue;
        // Raised directly: a grey button whose listener stayed loads too.
        if (auto* b = row->loadButton.Get()) b->onClick.Invoke();
        while (loader.Get() && loader->activeSelf()) co_await engine::NextFrame();
    }
    ShowLoader(false);
}

// The result needs no second look: the row has already been told, and the loader goes down either
// way.
void DebugSceneView::updateCallback(bool) { updated(); }

void DebugSceneView::updated() { ShowLoader(false); }
