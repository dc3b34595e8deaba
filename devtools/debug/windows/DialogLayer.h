#pragma once
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/log/WindowTrace.h"
#include "devtools/debug/windows/DialogTemplates.h"
#include "devtools/debug/windows/InputHandler.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Plonkar::DebugModule::DebugWindows {

enum class DialogType { DialogBox = 0, InfoPopUp = 1 };

/// The queue of a layer of debug dialogs (ModalWindow, PopUpWindow): one
/// dialog at a time on screen over the backdrop `panel`, later requests
/// waiting in `queueWindows`, oldest first; the id on screen stays at the
/// queue's head until it closes. `Dialog` holds at least the dialog's
/// `Object`.
///
/// An id the layer does not hold is ignored with a log line. A dialog that
/// has gone (DestroyDialog, DestroyAll, or its object destroyed from
/// outside) leaves the queue and, when it was on screen, takes the backdrop
/// down with it, so that the next waiting dialog shows and no empty
/// backdrop is left swallowing the player's taps.
template <class Dialog>
class DialogLayer : public engine::Component {
public:
    int resID = 0;  ///< the last id handed out; ids start at 1
    engine::Handle<engine::Object> panel;
    engine::Handle<InputHandler> inputHandler;
    std::map<int, Dialog> dialogMap;
    std::vector<int> queueWindows;
    int activeWindow = -1;

    /// The layer holds the dialog and its object is still there.
    bool HasWindow(int key) {
        auto it = dialogMap.find(key);
        if (it == dialogMap.end()) return false;
        if (it->second.Object) return true;
        Forget(key);
        return false;
    }

    /// Shows the dialog, or queues it while another is on screen; closes it
    /// (showing the next waiting one), or cancels it while it waits.
    void Show(int dialogID, bool flag) {
        if (flag) {
            if (!dialogMap.count(dialogID)) {
                Ignored(dialogID, "show");
                return;
            }
            if (PanelActive()) {
                queueWindows.push_back(dialogID);
                return;
            }
            ForceShow(dialogID, true);
            if (activeWindow == dialogID) OnShown(dialogID);
            return;
        }
        if (dialogID == activeWindow) {
            ForceShow(dialogID, false);
            EraseFirst(dialogID);
            ExecuteLastInQueue();
        } else {
            EraseFirst(dialogID);
        }
    }

    /// Shows or hides at once, bypassing the queue.
    void ForceShow(int dialogID, bool flag) {
        auto it = dialogMap.find(dialogID);
        if (it == dialogMap.end()) {
            Ignored(dialogID, flag ? "show" : "hide");
            return;
        }
        activeWindow = flag ? dialogID : -1;
        UpdateInputHandler(dialogID);
        SetPanelActive(flag);
        HideAllDialogs(flag ? dialogID : -1);
        engine::Object* object = it->second.Object.Get();
        if (!object) {
            engine::Log::Error("Can't find dialog with id: " + std::to_string(dialogID));
            Forget(dialogID);
            return;
        }
        SetShown(dialogID, *object, flag);
    }

    /// Shows the dialog at the head of the queue, if any (the arguments are
    /// not used).
    void ExecuteLastInQueue(int = 0, bool = false) {
        while (!queueWindows.empty()) {
            const int next = queueWindows.front();
            if (HasWindow(next)) {
                Show(next, true);
                return;
            }
            std::erase(queueWindows, next);
        }
    }

    /// Points the backdrop's tap at that dialog.
    virtual void UpdateInputHandler(int resID) = 0;

    /// Hides every dialog object that is on screen.
    void HideAllDialogs() { HideAllDialogs(-1); }

    /// Destroys one dialog; false (logged) when the layer does not hold it.
    bool DestroyDialog(int dialogID) {
        auto it = dialogMap.find(dialogID);
        if (it == dialogMap.end()) {
            engine::Log::Error("Can't find dialog ID: " + std::to_string(dialogID));
            return false;
        }
        if (auto* object = it->second.Object.Get()) world().Destroy(object);
        Forget(dialogID);
        return true;
    }

    /// Destroys every dialog and starts the ids again at 1.
    void DestroyAll() {
        for (auto& [id, dialog] : dialogMap)
            if (auto* object = dialog.Object.Get()) world().Destroy(object);
        if (shown_ != -1) TraceWindow(TraceName(shown_), false);
        shown_ = -1;
        dialogMap.clear();
        queueWindows.clear();
        resID = 0;
        activeWindow = -1;
        SetPanelActive(false);
    }

    void Update() override {
        // A dialog on screen whose object went from outside.
        if (activeWindow == -1) return;
        auto it = dialogMap.find(activeWindow);
        if (it != dialogMap.end() && it->second.Object) return;
        engine::Log::Warning("debug dialogs: dialog " + std::to_string(activeWindow) +
                             " has gone; its backdrop goes with it");
        Forget(activeWindow);
    }

protected:
    /// The layer kept in `slot`, or a new one on an overlay canvas of the
    /// current scene; null (logged) without a running game.
    template <class Layer>
    static Layer* LayerIn(engine::Handle<Layer>& slot, const std::string& name, int sortingOrder, bool dimmed) {
        if (auto* live = slot.Get()) return live;
        auto* world = engine::World::Current();
        if (!world) {
            engine::Log::Error("The instance of canvas is null.");
            return nullptr;
        }
        auto parts = BuildDialogLayer(*world, name, sortingOrder, dimmed);
        auto* layer = parts.canvas->template AddComponent<Layer>();
        layer->panel = parts.panel;
        layer->inputHandler = parts.input;
        slot = layer;
        return layer;
    }
    /// A new id and its hidden dialog object made from the template, or
    /// nothing (logged) when the template is missing.
    engine::Object* NewDialog(const std::string& templateName, const std::string& question, int& id) {
        engine::Object* dialog = MakeQuestionDialog(world(), panel.Get(), templateName, question);
        if (dialog) id = ++resID;
        return dialog;
    }

    /// The NAME of the dialog's `window NAME open|close` lines.
    virtual std::string TraceName(int id) const = 0;
    /// Show put the dialog on screen.
    virtual void OnShown(int) {}

    /// The dialog, or null with a log line when the layer does not hold it.
    Dialog* Find(int dialogID, const char* what) {
        auto it = dialogMap.find(dialogID);
        if (it != dialogMap.end()) return &it->second;
        Ignored(dialogID, what);
        return nullptr;
    }
    bool PanelActive() const {
        auto* p = panel.Get();
        return p && p->activeSelf();
    }

private:
    void SetPanelActive(bool on) {
        if (auto* p = panel.Get()) p->SetActive(on);
    }
    void SetShown(int id, engine::Object& object, bool on) {
        if (object.activeSelf() == on) return;
        object.SetActive(on);
        shown_ = on ? id : (shown_ == id ? -1 : shown_);
        TraceWindow(TraceName(id), on);
    }
    void HideAllDialogs(int except) {
        for (auto& [id, dialog] : dialogMap)
            if (auto* object = dialog.Object.Get(); object && id != except) SetShown(id, *object, false);
    }
    void EraseFirst(int id) {
        if (auto it = std::find(queueWindows.begin(), queueWindows.end(), id); it != queueWindows.end())
            queueWindows.erase(it);
    }
    void Ignored(int id, const char* what) {
        engine::Log::Warning("debug dialogs: no dialog " + std::to_string(id) + " to " + what + "; ignored");
    }
    /// A dialog that has gone: out of the map and the queue; on screen, it
    /// takes the backdrop with it and the next waiting dialog shows.
    void Forget(int id) {
        dialogMap.erase(id);
        std::erase(queueWindows, id);
        if (shown_ == id) {
            TraceWindow(TraceName(id), false);
            shown_ = -1;
        }
        if (activeWindow != id) return;
        activeWindow = -1;
        SetPanelActive(false);
        ExecuteLastInQueue();
    }

    int shown_ = -1;  ///< the dialog whose `open` line is the last one traced
};

}  // namespace Plonkar::DebugModule::DebugWindows
