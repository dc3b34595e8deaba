#pragma once

namespace grumbold {

/// The style argument of bonus messages (`InterfaceView::AnimStyle`).
enum class AnimStyle { BonusMessageAnim = 0, BonusMessageAnim2 = 1 };

/// The race tutorial's steps, in the order a first race meets them.
enum class TutorialType : int { balance = 0, nitro = 1, rocket = 2 };

}  // namespace grumbold
