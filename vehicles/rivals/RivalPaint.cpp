/*
 * Works out which colour a car body appears to have and picks a rival paint that can be told from
 * the player's. ShownPaintIn reduces a sprite to one mean colour, LookAlike compares two such
 * colours by hue or by lightness, and PaintRival goes through the rival's paints until one
 * differs. Reading pixels is the costly part, so ShownPaints keeps each result by sprite and tint,
 * and PaintRival fills it through Prefetch before its loop asks for them.
 */
#include "vehicles/rivals/RivalPaint.h"

#include "engine/render/raster/RasterImage.h"
#include "engine/render/raster/RowBands.h"
#include "engine/render/sprites/SpriteCatalogue.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "vehicles/skin/SpriteNames.h"

#include <algorithm>
#include <cmath>

namespace grumbold {

namespace {

constexpr int kPaints = 2;
/// A quarter of the sprite's pixels is plenty for its mean colour.
constexpr float kSampleScale = 0.25f;
/// A body this much in colour is seen as that colour.
constexpr double kColouredShare = 0.15;

struct Hsv {
    float h = 0, s = 0, v = 0;  ///< hue in degrees, saturation and value 0..1
};

Hsv ToHsv(engine::Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    Hsv out;
    out.v = hi;
    out.s = hi > 0 ? (hi - lo) / hi : 0;
    // A grey has no hue and would divide by zero below, so it leaves with hue 0.
    if (hi - lo <= 0) return out;
    const float d = hi - lo;
    // Adding 6 before the remainder keeps the hue positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5,
    // which is 330 degrees, not -30.
    if (hi == c.r) out.h = 60 * std::fmod((c.g - c.b) / d + 6, 6.0f);
    else if (hi == c.g) out.h = 60 * ((c.b - c.r) / d + 2);
    else out.h = 60 * ((c.r - c.g) / d + 4);
    return out;
}

// Both limits are needed: a nearly black red can be fully saturated and still read as dark, not as
// red.
bool Coloured(const Hsv& c) { return c.s >= 0.3f && c.v >= 0.3f; }

engine::Color ShownPaintIn(const engine::SpriteCatalogue& catalogue, const std::string& sprite, engine::Color tint) {
    const engine::RasterImage img = catalogue.Paint(sprite, kSampleScale);
    // Two means: of every pixel but ink, tyres and shadows (every car has
    // those), and of the coloured ones alone. A body painted in a colour
    // shows that colour even where steel, glass or a tipper takes much of it.
    struct Mean {
        double r = 0, g = 0, b = 0, weight = 0;
        void Add(const engine::Color& p) {
            r += p.r * p.a;
            g += p.g * p.a;
            b += p.b * p.a;
            weight += p.a;
        }
        engine::Color Of(engine::Color tint) const {
            return {static_cast<float>(r / weight) * tint.r, static_cast<float>(g / weight) * tint.g,
                    static_cast<float>(b / weight) * tint.b, 1};
        }
    } all, coloured;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            engine::Color p = img.PixelAt(x, y);
            // Ink is judged on the untinted pixel, so the same pixels drop out under every tint.
            if (p.a <= 0 || std::max({p.r, p.g, p.b}) < 0.16f) continue;
            all.Add(p);
            // The tint decides whether a pixel counts as coloured, but the untinted pixel is
            // summed. Of applies the tint once to the mean, which gives the same result as tinting
            // each pixel.
            const engine::Color shown{p.r * tint.r, p.g * tint.g, p.b * tint.b, p.a};
            if (Coloured(ToHsv(shown))) coloured.Add(p);
        }
    // Nothing but ink or empty pixels: dividing by the weight would be 0 / 0. Past this line both
    // means can be used, since a coloured weight that meets its share is above zero.
    if (all.weight <= 0) return engine::Color::Black();
    // With a total weight of 1000, a coloured weight of 200 passes the limit of 150 and sets the
    // colour; 100 doesn't, and the mean of all the pixels is taken.
    return coloured.weight >= kColouredShare * all.weight ? coloured.Of(tint) : all.Of(tint);
}

}  // namespace

engine::Color ShownPaint(const std::string& sprite, engine::Color tint) {
    return ShownPaintIn(engine::SpriteCatalogue::Shared(), sprite, tint);
}

engine::Color ShownPaint(const engine::SpriteRenderer& body) { return ShownPaint(body.sprite(), body.color); }

// A colour and a grey never look alike. Two greys do when their values differ by less than 0.25,
// such as 0.5 and 0.7.
bool LookAlike(engine::Color a, engine::Color b) {
    const Hsv x = ToHsv(a), y = ToHsv(b);
    if (Coloured(x) != Coloured(y)) return false;
    if (!Coloured(x)) return std::fabs(x.v - y.v) < 0.25f;
    const float apart = std::fabs(x.h - y.h);
    // Hue is a circle: 350 and 10 degrees are 340 apart by subtraction but really 20, so they look
    // alike.
    return std::min(apart, 360 - apart) < 40;
}

engine::Color ShownPaints::Of(const std::string& sprite, engine::Color tint) {
    for (const Known& k : known_)
        if (k.sprite == sprite && k.tint == tint) return k.shown;
    known_.push_back({sprite, tint, ShownPaint(sprite, tint)});
    return known_.back().shown;
}

engine::Color ShownPaints::Of(const engine::SpriteRenderer& body) { return Of(body.sprite(), body.color); }

// Repeats within the request are dropped as well as paints already known, so no paint is worked
// out twice here.
void ShownPaints::Prefetch(const std::vector<std::pair<std::string, engine::Color>>& wanted) {
    std::vector<Known> missing;
    for (const auto& want : wanted) {
        const std::string& sprite = want.first;
        const engine::Color tint = want.second;
        auto same = [&](const Known& k) { return k.sprite == sprite && k.tint == tint; };
        if (std::none_of(known_.begin(), known_.end(), same) && std::none_of(missing.begin(), missing.end(), same))
            missing.push_back({sprite, tint, {}});
    }
    if (missing.empty()) return;
    // Each paint is worked out whole on one thread, as it would be alone.
    const engine::SpriteCatalogue& catalogue = engine::SpriteCatalogue::Shared();
    if (missing.size() == 1) missing[0].shown = ShownPaintIn(catalogue, missing[0].sprite, missing[0].tint);
    else
        engine::RowBands::Shared().Run(static_cast<int>(missing.size()), [&](int i) {
            // Each task writes only its own entry of a list whose size is fixed by now; known_ is
            // extended after the run, on the calling thread.
            missing[i].shown = ShownPaintIn(catalogue, missing[i].sprite, missing[i].tint);
        });
    for (Known& k : missing) known_.push_back(std::move(k));
}

int PaintRival(engine::SpriteRenderer& rivalBody, const engine::SpriteRenderer& playerBody) {
    ShownPaints paints;
    return PaintRival(rivalBody, playerBody, paints);
}

std::vector<std::string> PaintsToTry(const std::string& collection, const std::string& worn) {
    std::vector<std::string> out;
    if (worn.size() < 3) return out;
    for (int paint = 0; paint < kPaints; ++paint) {
        // The last two characters, the dot and the damage digit, are carried over: "truck_body1.2"
        // yields "truck_body0.2" and "truck_body1.2". Names under three characters have no such
        // tail and were turned away above.
        std::string name = ReplaceTail(worn, 3, std::to_string(paint) + worn.substr(worn.size() - 2));
        // The first gap ends the list, so paint 1 is not offered when paint 0 is missing.
        if (!engine::SpriteCatalogue::Shared().Has(collection, name)) break;
        out.push_back(std::move(name));
    }
    return out;
}

int PaintRival(engine::SpriteRenderer& rivalBody, const engine::SpriteRenderer& playerBody, ShownPaints& paints) {
    const std::string worn = rivalBody.sprite();
    if (worn.size() >= 3) {
        // Every paint that may be looked at, worked out side by side.
        std::vector<std::pair<std::string, engine::Color>> wanted{{playerBody.sprite(), playerBody.color}};
        for (std::string& name : PaintsToTry(rivalBody.collection, worn)) wanted.emplace_back(std::move(name), rivalBody.color);
        paints.Prefetch(wanted);
    }
    const engine::Color player = paints.Of(playerBody);
    if (worn.size() < 3) return 0;
    for (int paint = 0; paint < kPaints; ++paint) {
        // "<stem>_body<P>.<D>": the paint is the third character from the end.
        const std::string name = ReplaceTail(worn, 3, std::to_string(paint) + worn.substr(worn.size() - 2));
        if (!rivalBody.HasSprite(name)) break;
        // Normally answered from the prefetched results; a paint not among them is worked out here
        // on the spot.
        if (LookAlike(paints.Of(name, rivalBody.color), player)) continue;
        rivalBody.SetSprite(name);
        return paint;
    }
    // No paint stood out, so the rival goes back to paint 0 with its damage digit unchanged.
    rivalBody.SetSprite(ReplaceTail(worn, 3, "0" + worn.substr(worn.size() - 2)));
    return 0;
}

}  // namespace grumbold
