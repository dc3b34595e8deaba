#pragma once

/// The five locations' names, pack 1 first; each is also the key of its word.
inline constexpr const char* kLocationNames[5] = {"GREEN HILLS", "DESERT", "ICE FIELDS", "GRAVEYARD", "TOURNAMENT"};
