#pragma once

namespace grumbold {

/// A layer's texture offset after the camera moved `step` units: it grows
/// by step x speed / 1000 and keeps only its fraction, so it stays within
/// (-1, 1) however far the camera jumped.
float ScrollOffset(float offset, float step, float speed);

/// How far the decor row steps back when the camera moved `step`; a decor
/// speed of 0 keeps the row with the camera.
float DecorStep(float step, float decorSpeed);

/// A decor copy's x after leap-frogging. Moving right, a copy wholly off the
/// left edge of the screen goes right after the other copy; moving left, one
/// wholly off the right edge goes right before it. One move per step: the
/// copy just moved lies off the other side, and testing it again at once
/// would send it straight back.
struct DecorCopy {
    float x = 0;
    float right = 0;  ///< to its right edge, >= 0
    float left = 0;   ///< to its left edge, <= 0
};
float LeapFrog(const DecorCopy& self, const DecorCopy& other, float screenLeft, float screenRight, bool movedRight);

}  // namespace grumbold
