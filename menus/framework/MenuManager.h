#pragma once
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "menus/framework/dialogs/Dialog.h"
#include "menus/framework/Menu.h"

#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {
class Canvas;
}

/// The one menu stack and dialog list of the process. Every opened screen
/// gets a canvas sorting order above everything already open in its canvas
/// layer (CanvasLayer.h: a pop-up stays over every screen), the screen
/// with the focus hears of it, and the back key (on release) goes to the
/// screen with the focus. Screens are built from templates registered here
/// by type; the ones it builds are children of its persistent object.
class MenuManager : public engine::Component {
public:
    /// The template of a screen: the object template's name and the exact
    /// type of the screen component on its root.
    struct ScreenTemplate {
        std::string name;
        std::type_index type = typeid(void);
        bool empty() const { return name.empty() || type == typeid(void); }
    };
    template <class T>
    static ScreenTemplate TemplateOf(std::string name) {
        return {std::move(name), typeid(T)};
    }

    /// The object template "MenuManager", when registered, is what Ensure builds.
    static constexpr const char* kTemplateName = "MenuManager";

    std::optional<ScreenTemplate> mainMenu;
    std::vector<ScreenTemplate> menuTemplates;
    std::vector<ScreenTemplate> dialogTemplates;

    /// Top of the stack last.
    std::vector<engine::Handle<Menu<>>> menuStack;
    /// In opening order.
    std::vector<engine::Handle<Dialog<>>> dialogs;

    static MenuManager* Instance() { return instance_.Get(); }
    /// The manager; built from the "MenuManager" template (or bare) when
    /// there is none, so that a dialog opened anywhere has one.
    static MenuManager* Ensure();

    template <class T>
    const ScreenTemplate* GetTemplate() const {
        return Find(menuTemplates, typeid(T));
    }
    template <class T>
    const ScreenTemplate* GetDialogTemplate() const {
        return Find(dialogTemplates, typeid(T));
    }
    /// A new T from its template, as a child of the manager's object; none
    /// (and an error naming T) when no template of that type is registered.
    template <class T>
    T* CreateInstance() {
        return Build<T>(GetTemplate<T>(), "menu");
    }
    template <class T>
    T* CreateDialog() {
        return Build<T>(GetDialogTemplate<T>(), "dialog");
    }

    void OpenMenu(Menu<>* instance);
    void CloseMenu(Menu<>* menu);
    void CloseTopMenu();
    void OpenDialog(Dialog<>* instance);
    void CloseDialog(Dialog<>* instance);

    /// The menu on top of the stack, or none.
    Menu<>* TopMenu() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static const ScreenTemplate* Find(const std::vector<ScreenTemplate>& list, const std::type_info& type);
    engine::Object* Instantiate(const ScreenTemplate* entry, const std::type_info& requested, const char* kind);
    template <class T>
    T* Build(const ScreenTemplate* entry, const char* kind) {
        engine::Object* root = Instantiate(entry, typeid(T), kind);
        if (!root) return nullptr;
        T* screen = root->GetComponent<T>();
        if (!screen) {
            MissingScreen(*root, typeid(T));
            return nullptr;
        }
        return screen;
    }
    void MissingScreen(engine::Object& root, const std::type_info& type);
    void Prune();
    void BackPressed();

    static inline engine::Handle<MenuManager> instance_;
};

// -- the static opening and closing of Dialog<T> and Menu<T> -----------------

template <class T>
void Dialog<T>::Open() {
    MenuManager* manager = MenuManager::Ensure();
    if (!manager) return;
    if (!Instance()) {
        T* made = manager->CreateDialog<T>();
        if (!made) return;
        // An inactive template has not run Awake yet.
        if (!Instance()) instance_ = made;
    } else {
        Instance()->gameObject().SetActive(true);
    }
    if (T* live = Instance()) manager->OpenDialog(live);
}

template <class T>
void Dialog<T>::Close() {
    T* live = Instance();
    if (!live) return;
    if (MenuManager* manager = MenuManager::Instance()) manager->CloseDialog(live);
}

template <class T>
void Menu<T>::Open() {
    MenuManager* manager = MenuManager::Ensure();
    if (!manager) return;
    if (!Instance()) {
        T* made = manager->CreateInstance<T>();
        if (!made) return;
        if (!Instance()) instance_ = made;
    } else {
        Instance()->gameObject().SetActive(true);
    }
    if (T* live = Instance()) manager->OpenMenu(live);
}

template <class T>
void Menu<T>::Close() {
    T* live = Instance();
    if (!live) return;
    if (MenuManager* manager = MenuManager::Instance()) manager->CloseMenu(live);
}
