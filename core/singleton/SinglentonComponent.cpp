/*
 * Supplies the parts of the single-instance registry that do not depend on the component type: the
 * short name for an auto-created object and the root it is placed under.
 */
#include "core/singleton/SinglentonComponent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace grumbold {

std::string SinglentonTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the pointer releases it with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

engine::Object* SinglentonAutocreateRoot() {
    static engine::Handle<engine::Object> root;
    // The search by name runs only while the handle is empty. A current world is needed then,
    // which GetSinglenton checks before calling.
    if (auto* r = root.Get()) return r;
    auto* world = engine::World::Current();
    engine::Object* found = nullptr;
    for (auto* o : world->AllObjects())
        if (!o->parent() && o->name() == "AutoSinglentons") {
            found = o;
            break;
        }
    if (!found) {
        found = world->CreateObject("AutoSinglentons");
        world->DontDestroyOnLoad(found);
    }
    root = found;
    return found;
}

}  // namespace grumbold
