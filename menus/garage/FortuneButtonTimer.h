#pragma once
// The wheel-of-fortune button of the garage and car select: "FREE" with its
// glow and animation while a spin is due (or free spins are stored), else
// the wait to the next spin as "HH:mm:ss".
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace garage {

/// Seconds as the time of day that long after midnight, "HH:mm:ss" (a wait
/// of a day or more wraps round).
std::string CountdownText(int seconds);

/// Redraws the button and its timer every frame while its owner lives. The
/// button's children "Art/Button" (with an animator) and "Art/glow" are
/// found on the first frame; missing ones are skipped.
engine::Routine RunFortuneTimer(engine::Handle<engine::Button> button, engine::Handle<engine::Text> timer);

}  // namespace garage
