#pragma once
#include "engine/render/Color.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace grumbold {

/// The colour a body shows under the renderer's tint: the mean of its
/// coloured pixels when a fair share of it is in colour, else of all its
/// pixels (leaving out ink and tyres, which every car has).
engine::Color ShownPaint(const engine::SpriteRenderer& body);
engine::Color ShownPaint(const std::string& sprite, engine::Color tint = engine::Color::White());

/// Whether two paints are hard to tell apart at a glance: two colours of
/// nearly one hue, or two greys of nearly one lightness.
bool LookAlike(engine::Color a, engine::Color b);

/// Puts on a rival's body the first of its paints ("<stem>_body<P>.<D>", P 0
/// its location's own, 1 its second) that does not look like the player's
/// truck; the location's own when both do. Paint only: the car's build and
/// its race stay as they are. Returns the paint worn.
int PaintRival(engine::SpriteRenderer& rivalBody, const engine::SpriteRenderer& playerBody);

/// ShownPaint of each sprite and tint, worked out once: the rivals of one
/// race look at the same player's truck and the same paints again and again.
class ShownPaints {
public:
    engine::Color Of(const std::string& sprite, engine::Color tint);
    engine::Color Of(const engine::SpriteRenderer& body);
    /// Works out at once, on the drawing threads, the paints of these
    /// sprites and tints not yet known, so that Of finds them.
    void Prefetch(const std::vector<std::pair<std::string, engine::Color>>& wanted);

private:
    struct Known {
        std::string sprite;
        engine::Color tint, shown;
    };
    std::vector<Known> known_;
};

/// The paints PaintRival may try on a rival wearing `worn` from `collection`,
/// in its order: those of "<stem>_body<P>.<D>" the catalogue has.
std::vector<std::string> PaintsToTry(const std::string& collection, const std::string& worn);

/// PaintRival with the paints already seen remembered in `paints`.
int PaintRival(engine::SpriteRenderer& rivalBody, const engine::SpriteRenderer& playerBody, ShownPaints& paints);

}  // namespace grumbold
