#pragma once
// Pop-up dialogs that float above the menu stack. `Dialog<>` is the base of
// every dialog (what the manager keeps in its list); `Dialog<T>` is the base
// of one concrete dialog type T with its single live instance.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

template <class T = void>
class Dialog;

/// The base of every pop-up dialog.
template <>
class Dialog<void> : public engine::Component {
public:
    /// Closing destroys the dialog's object; when false it is only hidden.
    bool DestroyWhenClosed = true;
    /// The back key closes the dialog.
    bool Cancelable = true;

    /// The dialog has received the focus.
    virtual void OnDialogBecameVisible() = 0;
    /// The back key reached the dialog.
    virtual void OnBackPressed() = 0;
};

/// The base of a concrete dialog type T (T derives from Dialog<T>). At most
/// one T lives through `Instance`: set when the object is created, cleared
/// when it is destroyed.
template <class T>
class Dialog : public Dialog<> {
public:
    /// The live instance; one whose destruction is pending counts as gone.
    static T* Instance() {
        T* live = instance_.Get();
        return live && !live->gameObject().destroyed() ? live : nullptr;
    }

    /// Creates the dialog from the manager's template when none lives,
    /// otherwise switches the live one on again; then opens it on the manager.
    static void Open();
    /// Closes the live dialog on the manager; nothing when none lives.
    static void Close();

    void OnDialogBecameVisible() override {}
    void OnBackPressed() override {
        if (Cancelable) Close();
    }

    void Awake() override { instance_ = static_cast<T*>(this); }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }

private:
    friend class MenuManager;
    static inline engine::Handle<T> instance_;
};

#include "menus/framework/MenuManager.h"
