#pragma once
#include "engine/math/Vec2.h"
#include "engine/render/Color.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

/// How a renderer's picture is coloured and laid: a main texture (a sprite
/// name) with offset and scale, and colours by name. "_Color" tints the
/// whole picture; "_Color1".."_Color4" colour its corners (top-left,
/// top-right, bottom-left, bottom-right) for the layered backgrounds' and
/// the water's gradients.
struct Material {
    std::string name;
    std::string mainTexture;  ///< empty: the renderer's own sprite
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
    int renderQueue = -1;     ///< kept for the game's bookkeeping; sorting uses layers and orders

    void SetColor(std::string_view colorName, Color c) { colors_[std::string(colorName)] = c; }
    /// White for a colour never set.
    Color GetColor(std::string_view colorName) const {
        auto it = colors_.find(colorName);
        return it == colors_.end() ? Color::White() : it->second;
    }
    bool HasColor(std::string_view colorName) const { return colors_.find(colorName) != colors_.end(); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    /// Corner colours in the order top-left, top-right, bottom-left, bottom-right.
    void CornerColors(Color out[4]) const {
        static const char* kNames[4] = {"_Color1", "_Color2", "_Color3", "_Color4"};
        for (int i = 0; i < 4; ++i) out[i] = GetColor(kNames[i]);
    }

private:
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
