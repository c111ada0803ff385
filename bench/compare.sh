#!/usr/bin/env bash
# The game beside Debian's Godot 3 running an empty project, in one run on this machine: peak
# memory, idle cost, start to first frame, frame time of the busiest scene and the size of what
# the game needs at run time. Prints each goal with our figure, the peer's, the ratio and whether
# it holds. Figures, not tests: nothing here fails the build.
#
#   bench/compare.sh            build dir: $SPRINKLE_BUILD or build/
#   SPRINKLE_RUNS=5             runs of each start measurement (the median counts)
#   SPRINKLE_NO_INSTALL=1       never install Godot 3, even as root
#
# The peer is Godot 3 as Debian ships it: godot3-server for the headless start and godot3-runner
# in a window, both on an empty project this script writes (one node whose script only quits:
# after the first frame is drawn, or after the seconds asked), capped at 60 frames a second.
# Windows open on one virtual X screen (Xvfb) drawn by Mesa on the CPU when there is no card.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${SPRINKLE_RUNS:-5}"
source bench/lib.sh
bench_build render_bench
start_screen 1080x1920
answered="$work/answered"
answered_data_dir "$answered"

# Wall-clock milliseconds from launch to exit of a command that quits after its first frame;
# the median of $runs runs.
start_ms() {
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(now_ms)
    "$@" >/dev/null 2>&1
    t1=$(now_ms)
    echo $((t1 - t0))
  done | median
}

# Wall-clock milliseconds from launch until the command says its first frame is on screen (a
# line matching PATTERN), not counting how long it then takes to shut down; the median of
# $runs runs.
first_frame_ms() {
  local pattern=$1
  shift
  for _ in $(seq "$runs"); do
    local t0
    t0=$(now_ms)
    "$@" 2>&1 | while IFS= read -r line; do
      if [[ $line == *$pattern* ]]; then echo $(($(now_ms) - t0)); fi
    done | head -n 1
  done | median
}

echo "Measuring (this takes a few minutes)..."
# Goal 1: peak memory in the window, 10 s at the main menu.
mem_small=$(peak_mib "$game" --data-dir "$(fresh)" --frames 600)
mem_large=$(peak_mib "$game" --data-dir "$(fresh)" --frames 600 --fullscreen)
mem_peer="-"
have_peer && mem_peer=$(peak_mib godot3-runner --path "$peer" --seconds=10)

# Goal 2: idle at the main menu in a 540x960 window, at rest and with the consent dialog up.
idle_rest=$(idle_cores "$game" --data-dir "$answered" --frames 600)
idle_dialog=$(idle_cores "$game" --data-dir "$(fresh)" --frames 600)
idle_peer="-"
have_peer && idle_peer=$(idle_cores godot3-runner --path "$peer" --seconds=10)

# Goal 3: start to first frame, in the window and headless (drawn and saved as a picture).
# The game prints its frame count once its last frame asked for is shown, before it shuts down.
start_window=$(first_frame_ms "frames in" "$game" --data-dir "$answered" --frames 1)
start_peer_window="-"
have_peer && start_peer_window=$(first_frame_ms "first frame drawn" godot3-runner --path "$peer")
start_headless=$(start_ms "$game" --data-dir "$answered" --screenshot "$work/first.png" --scene 0 --at 0 --size 540x960)
start_headless_large=$(start_ms "$game" --data-dir "$answered" --screenshot "$work/first.png" --scene 0 --at 0 --size 1080x1920)
start_peer_headless="-"
have_peer && start_peer_headless=$(start_ms godot3-server --path "$peer")

# Goal 4: one frame of the busiest scene at 1080x1920 drawn by the card's renderer.
SDL_VIDEODRIVER=offscreen "$build/bench/render_bench" --benchmark_filter='BM_RenderFrame/.*/1080x1920/Card' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json \
  >"$work/frame.json" 2>/dev/null
frame_ms=$(python3 -c '
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
print("%.2f" % next(b["real_time"] for b in runs if b.get("aggregate_name") == "median"))' "$work/frame.json")

# Goal 5: what the game needs at run time: the program (without its debugging symbols) and the
# baked content it reads.
strip -o "$work/sprinkle.stripped" "$game"
binary_bytes=$(stat -c %s "$work/sprinkle.stripped")
# What the game reads: the sprite manifests, the pages they list and one sound file for each
# sound description (the Ogg Vorbis the build makes, else a WAV), nothing left over from older builds.
content_bytes=$(python3 - "$build/assets" assets/audio <<'PY'
import json, os, sys
baked, descriptions = sys.argv[1], sys.argv[2]
total, manifests = 0, [os.path.join(baked, "sprites.json")]
for d in json.load(open(manifests[0])).get("densities", []):
    manifests.append(os.path.join(baked, d["manifest"]))
for m in manifests:
    total += os.path.getsize(m)
    for page in json.load(open(m))["pages"]:
        total += os.path.getsize(os.path.join(os.path.dirname(m), page["file"]))
for name in os.listdir(descriptions):
    if name.endswith(".json"):
        stem = os.path.join(baked, "audio", name[:-5])
        total += os.path.getsize(stem + ".ogg" if os.path.exists(stem + ".ogg") else stem + ".wav")
print(total)
PY
)
need_mib=$(awk -v a="$binary_bytes" -v b="$content_bytes" 'BEGIN { printf "%.2f", (a + b) / 1048576 }')
# And what a packager ships: everything `cmake --install --strip` puts in place (the program, its
# content, the desktop entry, icons, metainfo and manual page).
cmake --install "$build" --prefix "$work/installed" --strip >/dev/null
installed_mib=$(du -sb "$work/installed" | awk '{ printf "%.2f", $1 / 1048576 }')
peer_bytes="-"
have_peer && peer_bytes=$(awk -v a="$(stat -c %s "$(command -v godot3-runner)")" 'BEGIN { printf "%.2f", a / 1048576 }')

# --- Report ----------------------------------------------------------------------------------
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == "-" || b + 0 == 0) print "-"; else printf "%.2f", a / b }'; }
# holds A OP B: whether the figure A stands in relation OP (<= or <) to B.
holds() {
  awk -v a="$1" -v op="$2" -v b="$3" 'BEGIN { ok = (op == "<") ? (a + 0 < b + 0) : (a + 0 <= b + 0); print ok ? "holds" : "DOES NOT HOLD" }'
}
row() { printf '| %s | %s | %s | %s | %s |\n' "$1" "$2" "$3" "$4" "$5"; }
peer_ok() { [ "$1" != "-" ]; }

echo
machine_line
echo "Load average at the end: $(load_average)"
echo
row "goal" "ours" "Godot 3 empty project" "ratio" "verdict"
row "---" "---" "---" "---" "---"
row "1. peak memory at the main menu, 540x960 window (at most 80 MiB; every scene: bench/scenes.sh)" "$mem_small MiB" \
  "$mem_peer MiB" "$(ratio "$mem_small" "$mem_peer")" "$(holds "$mem_small" "<=" 80)"
row "1. peak memory at the main menu, 1080x1920 window (at most 110 MiB)" "$mem_large MiB" "-" "-" "$(holds "$mem_large" "<=" 110)"
row "2. idle at the main menu, 540x960 (at most 0.05 cores)" "$idle_rest cores" "$idle_peer cores" \
  "$(ratio "$idle_rest" "$idle_peer")" "$(holds "$idle_rest" "<=" 0.05)"
row "2. idle with the consent dialog up (no more than at rest)" "$idle_dialog cores" "-" \
  "$(ratio "$idle_dialog" "$idle_rest") of at rest" "$(holds "$idle_dialog" "<=" "$(awk -v r="$idle_rest" 'BEGIN { print r + 0.02 }')")"
r=$(ratio "$start_window" "$start_peer_window")
row "3. window start to first frame (at most 0.2x the peer's)" "$start_window ms" "$start_peer_window ms" "$r" \
  "$(peer_ok "$r" && holds "$r" "<=" 0.2 || echo "no peer")"
r=$(ratio "$start_headless" "$start_peer_headless")
row "3. headless start to a saved first frame, 540x960 (at most the peer's headless start)" "$start_headless ms" \
  "$start_peer_headless ms" "$r" "$(peer_ok "$r" && holds "$r" "<=" 1 || echo "no peer")"
row "3. the same at 1080x1920 (for reference)" "$start_headless_large ms" "-" "-" "-"
row "4. busiest scene, 1080x1920, GL (under 8 ms)" "$frame_ms ms" "-" "-" "$(holds "$frame_ms" "<" 8)"
row "5. installed by cmake --install --strip (at most 6 MiB)" "$installed_mib MiB" "$peer_bytes MiB (runner alone)" \
  "$(ratio "$installed_mib" "$peer_bytes")" "$(holds "$installed_mib" "<=" 6)"
row "5. of that, what the game reads at run time (for reference)" "$need_mib MiB" "-" "-" "-"
echo
echo "Start figures are the median of $runs runs: in the window from launch until the first frame is shown"
echo "(each program says so on its output), headless from launch until the picture is saved and the"
echo "program has exited. Idle is CPU time (all threads) over 5 s of wall time from 3 s after launch."
echo "Run-time content: $(awk -v b="$content_bytes" 'BEGIN { printf "%.2f", b / 1048576 }') MiB in $build/assets, program $(awk -v b="$binary_bytes" 'BEGIN { printf "%.2f", b / 1048576 }') MiB stripped."
