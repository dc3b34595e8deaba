#pragma once
// One level's cell on the gallery's map: its layers by state, the press
// feedback, and a tap (not a drag of the map) reported a moment after the
// finger is lifted.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/widgets/RawImage.h"

#include <functional>
#include <vector>

class CellContainer : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    enum class packInGallery { _1 = 1, _2, _3, _4, _5 };
    enum class levelInPack { _1 = 1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12 };

    packInGallery packNumber = packInGallery::_1;
    levelInPack levelNumber = levelInPack::_1;
    int Pack() const { return static_cast<int>(packNumber); }
    int Level() const { return static_cast<int>(levelNumber); }

    engine::Handle<engine::Object> opened, locked, active, complete, star, cup;
    engine::Handle<engine::RawImage> avatarFB;
    /// The avatar's height over the cell: its own when the cell wakes.
    float avatarDefaultPositionY = -1000;
    std::function<void(int pack, int level)> click;

    /// What the press scales; the cell itself when unset.
    engine::Handle<engine::Object> scaleTarget;
    engine::Vec2 pressedScale{1.1f, 1.1f};
    float scaleDuration = 0.05f;
    engine::Vec2 mScale{1, 1};
    bool mStarted = false;
    /// The pointer's x at the press, in canvas units.
    float posX = 0;

    /// Canvas units a finger may move between press and release and still tap.
    static constexpr float kTapSlack = 5;
    /// Seconds from the release to the level's click.
    static constexpr double kClickDelay = 0.2;

    void Awake() override;
    void Init(std::function<void(int pack, int level)> callback) { click = std::move(callback); }
    void SetActive(bool on);
    /// The layers the active pulse scales: `opened` and `active`.
    std::vector<engine::Handle<engine::Object>> ObjectsForAnimation() const;
    /// Each layer on its own: a missing one is logged and the others still change.
    void SetState(bool isLocked, bool isComplete, bool hasStar, bool hasCup);

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

private:
    void Press(bool pressed);
    engine::Routine ru(int pack, int level);
};
