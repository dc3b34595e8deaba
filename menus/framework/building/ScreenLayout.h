#pragma once
// Layouts that follow the screen's shape, landscape or portrait: fitted
// before the first frame and after every frame's updates, so a window
// resized or turned is laid out again.
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

class ScreenLayout : public engine::Component {
public:
    void Start() override { Fit(Portrait()); }
    void LateUpdate() override { Fit(Portrait()); }

protected:
    /// Taller than wide: the canvas shows more height at the same width.
    bool Portrait() const;
    virtual void Fit(bool portrait) = 0;
};

/// Cards in one row on a landscape screen; on a portrait one, two columns
/// of larger cards, a lone last card in the middle.
class CardRowLayout : public ScreenLayout {
public:
    std::vector<engine::Handle<engine::Object>> cards;
    /// Landscape: the first card's place and the step to the next.
    engine::Vec2 first{-500, -40};
    float step = 250;
    /// Portrait: the cards' scale, the columns' distance from the middle,
    /// the first row's height and the step to the next row.
    float portraitScale = 1.55f;
    float column = 195;
    float top = 680;
    float rowStep = 710;
    /// Portrait, when given: a card's width and how far it reaches above and
    /// below its centre (a badge on it included). The rows are then fitted between the
    /// top bar and the bottom edge, at no more than `portraitScale`, in place
    /// of `top`, `rowStep` and `column`.
    float cardWidth = 0, reachUp = 0, reachDown = 0;
    float barRoom = 100, rowGap = 20, edgeGap = 12, columnGap = 43;

protected:
    void Fit(bool portrait) override;
};
