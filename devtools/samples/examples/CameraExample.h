#pragma once
#include "race/cameras/FollowSystem.h"

/// The race camera's look-ahead and zoom parts, made with their defaults
/// and bound to the car tagged "CarMain" and the main camera when it first
/// runs. It does not step them: the camera stays where the scene put it.
class CameraExample : public grumbold::FollowSystem {
public:
    Offset offset;
    Zoom zoom;

    void Start() override;
};
