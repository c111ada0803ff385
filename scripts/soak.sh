#!/usr/bin/env bash
# The soak: MINUTES of game time (30 by default) of main menu -> recipe -> eating -> main menu
# loops by the autoplay bot, cake and cone in turn, headless. After each loop, back in the main
# menu, it samples the heap in use, the menu's objects and the processor time a frame took;
# docs/soak.svg plots them (drawn by the game's own code). Ends with one line: flat or not, with
# the first and last figures.
#   scripts/soak.sh [MINUTES] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-30}"
seed="${2:-1}"
build="${SPRINKLE_BUILD:-build}"
source scripts/ensure-packages.sh
ensure_packages

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! built=$(cmake --build "$build" -j 3 --target sprinkle 2>&1); then
  tail -n 30 <<<"$built"
  echo "soak: FAILED, the game did not build in $build"
  exit 1
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy
set +e
"$build/sprinkle" --soak "$minutes" --seed "$seed" --soak-plot docs/soak.svg --data-dir "$data" >"$data/soak.log" 2>&1
status=$?
set -e
grep '^soak: loop' "$data/soak.log" | sed 's/^/   /'
grep -v '^soak: loop' "$data/soak.log"
exit $status
