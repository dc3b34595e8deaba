/*
 * Builds object trees from builders kept by name and stamps each root with that name, which Clone
 * later uses to build the same template again.
 */
#include "engine/scene/Templates.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace engine {

void Templates::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool Templates::Has(const std::string& name) const { return builders_.count(name) > 0; }

Object* Templates::Instantiate(const std::string& name, Vec2 position, float rotation, Object* parent) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("template \"" + name + "\" does not exist");
        return nullptr;
    }
    world_.BeginBuild();
    Object* root = it->second(world_);
    if (root) {
        root->templateName_ = name;
        if (parent) root->SetParent(parent, false);
        // The pose is in world terms, so it is set once the parent is; set earlier, the parent's
        // own pose would be added to it.
        root->SetPosition(position);
        root->SetRotation(rotation);
    }
    world_.EndBuild();
    return root;
}

Object* Templates::Clone(const Object& original, Object* parent) {
    if (original.templateName().empty()) {
        Log::Error("object \"" + original.name() + "\" was not made from a template and cannot be cloned");
        return nullptr;
    }
    // This outer build keeps the one inside Instantiate from ending first, so the Awakes see the
    // copied name, scale and active flag.
    world_.BeginBuild();
    Object* copy = Instantiate(original.templateName(), original.position(), original.rotation(), parent);
    if (copy) {
        copy->SetName(original.name());
        copy->SetLocalScale(original.localScale());
        copy->SetActive(original.activeSelf());
    }
    world_.EndBuild();
    return copy;
}

}  // namespace engine
