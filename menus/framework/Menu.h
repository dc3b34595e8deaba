#pragma once
// Full-screen menus stacked on the menu manager. `Menu<>` is the base of
// every menu (what the stack holds); `Menu<T>` is the base of one concrete
// menu type T with its single live instance; `SimpleMenu<T>` adds Show/Hide.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

template <class T = void>
class Menu;

/// The base of every stacked menu.
template <>
class Menu<void> : public engine::Component {
public:
    bool DestroyWhenClosed = true;
    /// Opening this menu hides the menus below it.
    bool DisableMenusUnderneath = true;
    bool Cancelable = true;

    virtual void OnMenuBecameVisible() = 0;
    virtual void OnMenuBecameInvisible() = 0;
    virtual void OnBackPressed() = 0;
};

/// The base of a concrete menu type T, with at most one live T.
template <class T>
class Menu : public Menu<> {
public:
    /// The live instance; one whose destruction is pending counts as gone.
    static T* Instance() {
        T* live = instance_.Get();
        return live && !live->gameObject().destroyed() ? live : nullptr;
    }

    /// Creates the menu from the manager's template when none lives,
    /// otherwise switches the live one on again; then pushes it.
    static void Open();
    /// Closes the live menu (it must be on top of the stack).
    static void Close();

    void OnMenuBecameVisible() override {}
    void OnMenuBecameInvisible() override {}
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

template <class T>
class SimpleMenu : public Menu<T> {
public:
    static void Show() { Menu<T>::Open(); }
    static void Hide() { Menu<T>::Close(); }
};

#include "menus/framework/MenuManager.h"
