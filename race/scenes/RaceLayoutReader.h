#pragma once
#include "race/scenes/RaceLayout.h"

#include <optional>
#include <string>
#include <string_view>

namespace grumbold {

/// Reads a race layout file (`data/race/<scene>.xml`):
///
///   <raceLayout scene="1_1" location="1" kind="track|arena">
///     <look skyTop="#rrggbb" skyBottom=".." earth="SPRITE" edge="SPRITE" deep=".." hills=".." cameraSize="11"/>
///     <start x=".." y=".."/>  <finish x=".." y=".."/>
///     <segment bottom="-60" solid="true">x,y x,y ...</segment>   (repeated, left to right)
///     <spawns tag="Objects_Medium"> <spawn kind="Rival|Coin|Pickup|Obstacle" x=".." y=".."/> ... </spawns>
///     <decor sprite="tree" x=".." y=".." scale="1" front="false"/>
///   </raceLayout>
///
/// Anything malformed (not XML, a missing or second start or finish, a
/// finish not ahead of the start, ground that does not run under both, a
/// segment whose x does not grow, numbers out of range, unknown kinds or
/// tags) refuses the whole file: no layout, and `error` says why.
std::optional<RaceLayout> ReadRaceLayout(std::string_view text, std::string* error = nullptr);

/// The layout of a race scene from the data folder; logs and gives none
/// when the file is missing or refused.
std::optional<RaceLayout> LoadRaceLayout(const std::string& scene);

}  // namespace grumbold
