#pragma once
// The tournament location opens from the map once pack 2 level 3 is
// complete, once over the profile's life: the map scrolls to it, it becomes
// the active location and the gallery's windows announce it.

class ILevelsView;
class LevelGalleryModel;

/// Runs the opening rule for the state a map cell is being given; true when
/// the tournament opened now. `model` may be none (no announcement then).
bool OpenTournamentWhenDue(int pack, int level, bool isComplete, ILevelsView& view, LevelGalleryModel* model);
