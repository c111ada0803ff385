#!/usr/bin/env bash
# Makes the README's pictures with the game's own storyboard mode: one picture of every scene
# there is, three seconds in, 540x960, drawn offscreen (no display needed); then the moments the
# scenario scripts mark with `picture NAME`, played by pointer input as the tests play them, each
# with the settings its test plays it with (tests/scenarios/CMakeLists.txt). A
# fresh consent folder for each run makes every run the first run, so the pictures come out the
# same each time (and --seed 1 the grown-up gate's digits); the photos a script takes with the end menu's camera stay in it.
# Then the storyboard of both recipes played by the autoplay bot, into docs/screenshots/autoplay/.
# Writes docs/screenshots/*.png and the picture list between the markers in README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${SPRINKLE_BUILD:-build}"
source scripts/ensure-packages.sh
ensure_packages

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target sprinkle

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
rm -f docs/screenshots/*.png
"$build/sprinkle" --data-dir "$data" --seed 1 --storyboard docs/screenshots >/dev/null
for script in tests/scenarios/*.scenario tests/scenarios/shipped/*.scenario; do
  grep -q '^picture ' "$script" || continue
  settings=assets/settings.json
  case "$script" in tests/scenarios/shipped/*) ;; *) settings="$build/tests/scenarios/plain-settings.json" ;; esac
  rm -rf "$data" && mkdir -p "$data"
  XDG_PICTURES_DIR="$data/photos" \
    "$build/sprinkle" --data-dir "$data" --settings "$settings" --seed 1 --script "$script" --pictures docs/screenshots >/dev/null
done
# Both recipes as the autoplay bot plays them (seed 1), each scene's main moments.
rm -rf "$data" docs/screenshots/autoplay && mkdir -p "$data"
"$build/sprinkle" --data-dir "$data" --autoplay all --seed 1 --storyboard docs/screenshots/autoplay >/dev/null

list=$(mktemp)
for picture in docs/screenshots/*.png; do
  name=$(basename "$picture" .png)
  echo "<img src=\"$picture\" width=\"200\" alt=\"$name\" title=\"$name\">"
done >"$list"
# Between the markers the README holds exactly the pictures just made.
awk -v list="$list" '
  /<!-- screenshots:start -->/ { print; while ((getline line < list) > 0) print line; skipping = 1; next }
  /<!-- screenshots:end -->/ { skipping = 0 }
  !skipping { print }
' README.md >README.md.new
mv README.md.new README.md
rm -f "$list"
echo "wrote $(ls docs/screenshots/*.png | wc -l) pictures into docs/screenshots/ and listed them in README.md," \
  "and $(ls docs/screenshots/autoplay/*.png | wc -l) of the autoplay storyboard into docs/screenshots/autoplay/"
