/*
 * Holds up to 32 named layers, a bit matrix of the pairs that touch and a mask for ray casts. Row
 * a of the matrix has bit b set when the two layers touch, and writes keep it symmetric. Loading
 * starts from the permissive default set and takes away what the XML excludes; a failure at any
 * point yields an untouched default set.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <pugixml.hpp>

namespace engine {

PhysicsLayers::PhysicsLayers() {
    matrix_.fill(kAllLayers);
    names_[0] = "Default";
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    // The result is a reference, so the fallback must outlive the call.
    static const std::string kNone;
    return Valid(layer) ? names_[layer] : kNone;
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

bool PhysicsLayers::Collide(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return false;
    return (matrix_[a] >> b) & 1u;
}

void PhysicsLayers::SetCollide(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    if (collide) {
        // Both rows change together: for layers 2 and 5, bit 5 of row 2 and bit 2 of row 5.
        // Collide() reads just one row and relies on this.
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

LayerMask PhysicsLayers::CollisionMask(int layer) const { return Valid(layer) ? matrix_[layer] : 0; }

PhysicsLayers PhysicsLayers::FromXml(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return PhysicsLayers();
    };
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return fail(std::string("not readable XML: ") + parsed.description());
    auto root = doc.child("physicsLayers");
    if (!root) return fail("no <physicsLayers> element");

    PhysicsLayers out;
    // Slot 0 is emptied so that the file may name index 0 itself without tripping the duplicate
    // check below; "Default" comes back after the loop if it did not.
    out.names_[0].clear();
    for (auto layer : root.children("layer")) {
        // A missing index becomes -1, which the range check rejects.
        int index = layer.attribute("index").as_int(-1);
        std::string name = layer.attribute("name").as_string();
        if (!Valid(index)) return fail("layer \"" + name + "\" has an index outside 0..31");
        if (name.empty()) return fail("layer " + std::to_string(index) + " has no name");
        if (!out.names_[index].empty()) return fail("two layers share the index " + std::to_string(index));
        if (out.NameToLayer(name) >= 0) return fail("two layers share the name \"" + name + "\"");
        out.names_[index] = name;
        // Layers are hit by ray casts unless the file says otherwise; raycast="false" on index 2
        // leaves 0xFFFFFFFB.
        if (!layer.attribute("raycast").as_bool(true)) out.raycastMask_ &= ~(1u << index);
    }
    if (out.names_[0].empty()) out.names_[0] = "Default";
    // A second pass, so an <ignore> may stand before the layers it names. A missing attribute
    // reads as an empty name and fails like an unknown one.
    for (auto ignore : root.children("ignore")) {
        int a = out.NameToLayer(ignore.attribute("a").as_string());
        int b = out.NameToLayer(ignore.attribute("b").as_string());
        if (a < 0 || b < 0)
            return fail(std::string("<ignore> names an unknown layer: \"") + ignore.attribute("a").as_string() +
                        "\" / \"" + ignore.attribute("b").as_string() + "\"");
        out.SetCollide(a, b, false);
    }
    // LoadShipped() takes an empty error string as success.
    if (error) error->clear();
    return out;
}

PhysicsLayers PhysicsLayers::LoadShipped() {
    std::string notRead;
    auto text = Resources::LoadText("physics/layers.xml", &notRead);
    if (!text) {
        Log::Warning("physics: data file physics/layers.xml " +
                     (notRead.empty() ? std::string("is missing") : "cannot be read (" + notRead + ")") +
                     "; every layer touches every other");
        return PhysicsLayers();
    }
    std::string error;
    PhysicsLayers layers = FromXml(*text, &error);
    if (!error.empty())
        Log::Error("physics: physics/layers.xml: " + error + "; every layer touches every other");
    return layers;
}

}  // namespace engine
