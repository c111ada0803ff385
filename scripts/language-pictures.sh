#!/usr/bin/env bash
# Draws every text a grown-up reads and every ribbon a child sees in every language the game
# ships, English and the pseudo-language en_XA included: tests/scenarios/languages/pictures.scenario
# played by pointer with each --lang, as it ships (the gate and the consent question of a first
# start, the exit dialog, the ribbons of both fridges, the fruit cutting and the tasting), into
# docs/screenshots/languages/CODE/. A fresh data folder each time makes every run a first run;
# --seed 1 keeps the gate's digits. About a second a language.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${SPRINKLE_BUILD:-build}"
source scripts/ensure-packages.sh
ensure_packages

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target sprinkle sprinkle_assets

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=docs/screenshots/languages
rm -rf "$out"
for code in en $(grep -v '^#' po/LINGUAS) en_XA; do
  rm -rf "$data" && mkdir -p "$data"
  "$build/sprinkle" --lang "$code" --data-dir "$data" --settings assets/settings.json --seed 1 \
    --script tests/scenarios/languages/pictures.scenario --pictures "$out/$code" >/dev/null
done
echo "wrote $(find "$out" -name '*.png' | wc -l) pictures of $(ls "$out" | wc -l) languages into $out/"
