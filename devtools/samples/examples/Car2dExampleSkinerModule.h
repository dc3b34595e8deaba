#pragma once
#include "vehicles/rivals/Car2DSkinerModuleBase.h"

/// A bare skin record for the demo cars: a body and wheels part, nothing
/// that sets them.
class Car2dExampleSkinerModule : public grumbold::Car2DSkinerModuleBase {
public:
    Body BodySkin;
    Wheels WheelsSkin;
};
