#!/usr/bin/env bash
# Records the flight of the first car with every upgrade at level 5 over
# every race scene (the driving tool's autopilot, from start to finish), as
# "x y" lines of the car's middle every 0.05 s, into tools/layouts/paths/:
# make_layouts.py lays the coins of a stretch a fast truck flies over along
# that flight. Rerun it, then make_layouts.py, when the terrain changes.
#
#   tools/layouts/record_paths.sh [VEHICLE_SIM]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
sim="${1:-$here/build/bench/vehicle_sim}"
mkdir -p "$here/tools/layouts/paths"
for location in 1 2 3 4 5; do
  for base in 1 2 3 4 5 6; do echo "${location}_$base"; done
done | xargs -P "${JOBS:-6}" -I{} bash -c '
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$1" --car 0 --scene "$2" --upgrades 5 --seconds 200 --report-every 0.05 2>&1 |
    awk "/^t=/ { split(\$2, x, \"=\"); split(\$3, y, \"=\"); print x[2], y[2] }" >"$3/tools/layouts/paths/$2.txt"' _ "$sim" {} "$here"
