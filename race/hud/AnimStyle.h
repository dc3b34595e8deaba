#pragma once

namespace grumbold {

/// The style argument of bonus messages (`InterfaceView::AnimStyle`).
enum class AnimStyle { BonusMessageAnim = 0, BonusMessageAnim2 = 1 };

/// The race tutorial's steps; the tutorial itself names them.
enum class TutorialType : int { None = 0 };

}  // namespace grumbold
