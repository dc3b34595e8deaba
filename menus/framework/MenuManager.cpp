/*
 * Keeps the stack of menus and the list of dialogs, and decides which of their objects are
 * switched on, how their canvases are ordered and which screen is told that it became visible.
 * Menu<T>::Open and Dialog<T>::Open find or build a screen by type and pass it to OpenMenu or
 * OpenDialog; closing and the back key work on the same two lists. These operations prune the
 * lists before reading them, since screens can also be destroyed elsewhere. After a close,
 * PickFocus chooses between the remaining dialogs and the top menu.
 */
#include "menus/framework/MenuManager.h"

#include "core/singleton/SinglentonComponent.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "menus/framework/CanvasLayer.h"
#include "engine/log/WindowTrace.h"

#include <algorithm>
#include <climits>

namespace {

using CanvasLookup = engine::Canvas* (*)(const engine::Component*);

/// A canvas on the screen's own object.
engine::Canvas* OwnCanvas(const engine::Component* screen) {
    return screen ? screen->gameObject().GetComponent<engine::Canvas>() : nullptr;
}
/// The first canvas on the screen's object or below it.
engine::Canvas* InnerCanvas(const engine::Component* screen) {
    return screen ? screen->gameObject().GetComponentInChildren<engine::Canvas>(true) : nullptr;
}

/// Screens are ordered among the screens of their own canvas layer: a
/// pop-up opened over a menu stays among the pop-ups, in front of it.
bool SameLayer(const engine::Canvas& c, int layerBase) { return build::CanvasLayerBase(c.sortingOrder) == layerBase; }

// Dereferencing inside typeid gives the concrete screen's type, not the base's, so the log names
// the real class. The pointer must not be null.
std::string TypeName(const engine::Component* c) { return grumbold::SinglentonTypeName(typeid(*c)); }

template <class S>
bool Contains(const std::vector<engine::Handle<S>>& list, const S* item) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Handle<S>& h) { return h.Get() == item; });
}

/// The screen with the focus when dialogs are open: the last dialog in
/// opening order whose canvas is in front of the reference (the top menu's
/// canvas, or without menus the first dialog's). A reference that has no
/// canvas counts as the lowest order, so any dialog with one is in front.
Dialog<>* PickFocus(const std::vector<engine::Handle<Dialog<>>>& dialogs, const Menu<>* top, CanvasLookup lookup) {
    int reference = INT_MIN;
    const engine::Component* referenceScreen = top;
    if (!referenceScreen && !dialogs.empty()) referenceScreen = dialogs.front().Get();
    if (auto* c = lookup(referenceScreen)) reference = c->sortingOrder;
    Dialog<>* pick = nullptr;
    for (const auto& h : dialogs) {
        Dialog<>* d = h.Get();
        if (!d) continue;
        auto* c = lookup(d);
        // Later matches replace earlier ones: with a reference of 1 and dialogs at 201 and then
        // 101, the second is picked although its order is lower.
        if (c && c->sortingOrder > reference) pick = d;
    }
    return pick;
}

}  // namespace

MenuManager* MenuManager::Ensure() {
    if (auto* live = instance_.Get()) return live;
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    engine::Object* root = nullptr;
    if (world->templates().Has(kTemplateName)) root = world->templates().Instantiate(kTemplateName);
    // Reached when no template is registered or when it could not be instantiated. A bare manager
    // starts with empty template lists, so opening a new screen by type through it fails with a
    // logged error.
    if (!root) {
        root = world->CreateObject("MenuManager");
        root->AddComponent<MenuManager>();
    }
    // Inside an open scene build the manager wakes up later; it is the manager already.
    if (!instance_.Get()) instance_ = root->GetComponent<MenuManager>();
    return instance_.Get();
}

// Matches the exact type, so a template of a derived class is not found for its base. The result
// points into the list and is valid only until the list changes.
const MenuManager::ScreenTemplate* MenuManager::Find(const std::vector<ScreenTemplate>& list,
                                                     const std::type_info& type) {
    for (const auto& entry : list)
        if (!entry.empty() && entry.type == std::type_index(type)) return &entry;
    return nullptr;
}

engine::Object* MenuManager::Instantiate(const ScreenTemplate* entry, const std::type_info& requested,
                                         const char* kind) {
    if (!entry) {
        engine::Log::Error(std::string("MissingReferenceException: no ") + kind + " template of type " +
                           grumbold::SinglentonTypeName(requested) + " is registered on the MenuManager");
        return nullptr;
    }
    // The screen becomes a child of the manager's object and therefore outlives scene changes with
    // it.
    engine::Object* root = world().templates().Instantiate(entry->name, {}, 0, &gameObject());
    if (!root)
        engine::Log::Error(std::string("MissingReferenceException: the ") + kind + " template \"" + entry->name +
                           "\" of type " + grumbold::SinglentonTypeName(requested) + " cannot be built");
    return root;
}

void MenuManager::MissingScreen(engine::Object& root, const std::type_info& type) {
    engine::Log::Error("MissingReferenceException: the template \"" + root.templateName() + "\" has no " +
                       grumbold::SinglentonTypeName(type) + " on its root");
    // The root was built but cannot serve as the requested screen; destroying it keeps it from
    // staying behind under the manager.
    world().Destroy(&root);
}

Menu<>* MenuManager::TopMenu() const { return menuStack.empty() ? nullptr : menuStack.back().Get(); }

// Drops handles whose object is gone or about to be destroyed. Afterwards the entries can be
// dereferenced without a null check, as OpenMenu does when it hides menus.
void MenuManager::Prune() {
    auto gone = [](const auto& h) { return !h.Get() || h->gameObject().destroyed(); };
    std::erase_if(menuStack, gone);
    std::erase_if(dialogs, gone);
}

namespace {

/// Switches the menus back on from the top down to the first one that hides
/// the menus below it (inclusive).
void ReactivateMenus(const std::vector<engine::Handle<Menu<>>>& stack) {
    // Example, from the bottom: A, B, C, where B hides the menus below it and C does not. C and B
    // are switched on, and A stays as it was.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        Menu<>* m = it->Get();
        if (!m) continue;
        m->gameObject().SetActive(true);
        if (m->DisableMenusUnderneath) break;
    }
}

// A screen that is not destroyed is only switched off; its static Open later finds the live
// instance and switches it on again.
void CloseScreen(engine::Component& screen, bool destroy) {
    if (destroy) screen.world().Destroy(&screen.gameObject());
    else screen.gameObject().SetActive(false);
}

}  // namespace

void MenuManager::OpenMenu(Menu<>* instance) {
    if (!instance) return;
    Prune();
    engine::Canvas* canvas = OwnCanvas(instance);
    if (!canvas) {
        engine::Log::Error(TypeName(instance) + " cannot be opened: its object has no canvas");
        return;
    }
    const int layer = build::CanvasLayerBase(canvas->sortingOrder);
    // The search starts at the layer's base, so the first menu on the Screen layer gets order 1.
    // If a dialog in that layer has 3 and the previous top menu 5, the new menu gets 6. Canvases
    // of other layers are not counted.
    int top = layer;
    for (const auto& h : dialogs)
        if (auto* c = OwnCanvas(h.Get()); c && SameLayer(*c, layer)) top = std::max(top, c->sortingOrder);
    Menu<>* previousTop = TopMenu();
    if (previousTop) {
        if (instance->DisableMenusUnderneath) {
            // Going down from the top, the walk can stop at the first menu that hides those below
            // it, because that one has already switched them off.
            for (auto it = menuStack.rbegin(); it != menuStack.rend(); ++it) {
                Menu<>* m = it->Get();
                if (m == instance) continue;
                m->gameObject().SetActive(false);
                if (m->DisableMenusUnderneath) break;
            }
        }
        // A menu that is already on top is not compared with its own order, or reopening it would
        // raise it each time.
        if (previousTop != instance)
            if (auto* c = OwnCanvas(previousTop); c && SameLayer(*c, layer) && c->sortingOrder > top)
                top = c->sortingOrder;
    }
    canvas->sortingOrder = top + 1;
    // The old top menu hears that it lost the focus before the new one hears that it gained it.
    if (previousTop && previousTop != instance) previousTop->OnMenuBecameInvisible();
    instance->OnMenuBecameVisible();
    // A menu already in the stack keeps its place and is not traced as opened again.
    if (!Contains(menuStack, static_cast<const Menu<>*>(instance))) {
        menuStack.emplace_back(instance);
        TraceWindow(instance->gameObject().name(), true);
    }
    engine::Log::Info("OpenMenu: " + instance->gameObject().name());
}

void MenuManager::CloseMenu(Menu<>* menu) {
    if (!menu) return;
    Prune();
    if (menuStack.empty()) {
        engine::Log::Error(TypeName(menu) + " cannot be closed because menu stack is empty");
        return;
    }
    // Menus close strictly from the top, whereas CloseDialog takes a dialog from anywhere in its
    // list.
    if (TopMenu() != menu) {
        engine::Log::Error(TypeName(menu) + " cannot be closed because it is not on top of stack");
        return;
    }
    CloseTopMenu();
}

void MenuManager::CloseTopMenu() {
    Prune();
    if (menuStack.empty()) return;
    Menu<>* closing = TopMenu();
    // Popping removes only the handle, so the object can still be named in the trace and then
    // closed.
    menuStack.pop_back();
    TraceWindow(closing->gameObject().name(), false);
    CloseScreen(*closing, closing->DestroyWhenClosed);
    Menu<>* top = TopMenu();
    if (dialogs.empty()) {
        // Here the menu is notified before its object is switched on again; with dialogs open the
        // order is reversed. OnMenuBecameVisible must therefore not rely on the object being
        // active.
        if (top) top->OnMenuBecameVisible();
        ReactivateMenus(menuStack);
        return;
    }
    // The menus that the closed one hid come back even when a dialog keeps
    // the focus: the dialog floats over them, not over an empty screen.
    ReactivateMenus(menuStack);
    if (Dialog<>* pick = PickFocus(dialogs, top, OwnCanvas)) {
        pick->gameObject().SetActive(true);
        pick->OnDialogBecameVisible();
    } else if (top) {
        top->OnMenuBecameVisible();
    }
}

void MenuManager::OpenDialog(Dialog<>* instance) {
    if (!instance) return;
    Prune();
    // A dialog's canvas may lie below its root, so the search includes the children; OpenMenu
    // requires it on the root itself.
    engine::Canvas* canvas = InnerCanvas(instance);
    if (!canvas) {
        engine::Log::Error(TypeName(instance) + " cannot be opened: it has no canvas");
        return;
    }
    const int layer = build::CanvasLayerBase(canvas->sortingOrder);
    int top = layer;
    for (const auto& h : dialogs) {
        // Its own order is left out, so reopening a dialog does not push it up past itself.
        if (h.Get() == instance) continue;
        if (auto* c = InnerCanvas(h.Get()); c && SameLayer(*c, layer)) top = std::max(top, c->sortingOrder);
    }
    Menu<>* topMenu = TopMenu();
    if (topMenu)
        if (auto* c = InnerCanvas(topMenu); c && SameLayer(*c, layer) && c->sortingOrder > top) top = c->sortingOrder;
    // On the Popup layer the base is 200: the first dialog gets 201, and a second one opened over
    // it gets 202.
    canvas->sortingOrder = top + 1;
    if (!Contains(dialogs, static_cast<const Dialog<>*>(instance))) {
        dialogs.emplace_back(instance);
        TraceWindow(instance->gameObject().name(), true);
    }
    // The top menu only loses the focus; its object stays switched on and remains visible behind
    // the dialog.
    if (topMenu) topMenu->OnMenuBecameInvisible();
    instance->OnDialogBecameVisible();
}

void MenuManager::CloseDialog(Dialog<>* instance) {
    if (!instance) return;
    Prune();
    auto it = std::find_if(dialogs.begin(), dialogs.end(),
                           [&](const engine::Handle<Dialog<>>& h) { return h.Get() == instance; });
    // A dialog that is not listed is left untouched, without an error.
    if (it == dialogs.end()) return;
    dialogs.erase(it);
    TraceWindow(instance->gameObject().name(), false);
    CloseScreen(*instance, instance->DestroyWhenClosed);
    Menu<>* top = TopMenu();
    // No screen is left to receive the focus.
    if (!top && dialogs.empty()) return;
    if (Dialog<>* pick = PickFocus(dialogs, top, InnerCanvas)) {
        // A dialog that is switched off is not told and not switched on here, unlike in
        // CloseTopMenu.
        if (pick->gameObject().activeInHierarchy()) pick->OnDialogBecameVisible();
    } else if (top) {
        ReactivateMenus(menuStack);
        top->OnMenuBecameVisible();
    }
}

void MenuManager::BackPressed() {
    Prune();
    Menu<>* top = TopMenu();
    if (dialogs.empty()) {
        if (top) top->OnBackPressed();
        return;
    }
    // When no open dialog is in front of the reference canvas, the press goes to the top menu.
    if (Dialog<>* pick = PickFocus(dialogs, top, OwnCanvas)) pick->OnBackPressed();
    else if (top) top->OnBackPressed();
}

void MenuManager::Awake() {
    if (auto* other = instance_.Get(); other && other != this) {
        engine::Log::Warning("a second MenuManager on \"" + gameObject().name() + "\" removes itself");
        // Removes only this component; the object that carries it and its other components stay.
        world().Destroy(this);
        return;
    }
    // Instance and persistence are settled before the main menu is built, because the menu becomes
    // a child of this object.
    instance_ = this;
    world().DontDestroyOnLoad(&gameObject());
    if (mainMenu && !mainMenu->empty()) {
        if (engine::Object* root = Instantiate(&*mainMenu, typeid(Menu<>), "menu")) {
            // The lookup goes by the common base, so any concrete menu type on the root will do.
            if (auto* menu = root->GetComponent<Menu<>>()) OpenMenu(menu);
            else MissingScreen(*root, typeid(Menu<>));
        }
    }
}

void MenuManager::Update() {
    auto* input = world().GetSubsystem<engine::Input>();
    if (input && input->GetKeyUp("Escape")) BackPressed();
}

void MenuManager::OnDestroy() {
    // A duplicate that removed itself in Awake is not the registered instance, so its destruction
    // leaves the handle alone.
    if (instance_.Get() == this) instance_.Reset();
}
