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
root=$(pwd)
build="${SPRINKLE_BUILD:-build}"
runs="${SPRINKLE_RUNS:-5}"

source scripts/ensure-packages.sh
ensure_packages

# --- The peer: installed from Debian only when missing and allowed --------------------------
peer_missing=()
for p in godot3-server godot3-runner; do command -v "$p" >/dev/null || peer_missing+=("$p"); done
[ -x /usr/bin/time ] || peer_missing+=(time)  # GNU time measures both, the peak memory above all
if [ ${#peer_missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ] && [ "${SPRINKLE_NO_INSTALL:-0}" != 1 ]; then
    echo "Installing from Debian: ${peer_missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends "${peer_missing[@]}" >/dev/null
  else
    echo "Missing: ${peer_missing[*]}, which may not be installed here (not root, or SPRINKLE_NO_INSTALL=1):"
    echo "the figures that need them are left out. As root: apt-get install -y ${peer_missing[*]}"
  fi
fi
have_peer() { command -v godot3-server >/dev/null && command -v godot3-runner >/dev/null; }
if [ ! -x /usr/bin/time ]; then
  echo "GNU time (/usr/bin/time) is needed for the memory figures; install the Debian package time."
  exit 1
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPRINKLE_BENCH=ON >/dev/null
cmake --build "$build" --target sprinkle render_bench >/dev/null
game="$root/$build/sprinkle"

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# --- The empty project -----------------------------------------------------------------------
peer="$work/empty"
mkdir -p "$peer"
cat >"$peer/project.godot" <<'EOF'
config_version=4

[application]
config/name="Empty"
run/main_scene="res://main.tscn"

[debug]
settings/fps/force_fps=60

[display]
window/size/width=540
window/size/height=960
EOF
cat >"$peer/main.tscn" <<'EOF'
[gd_scene load_steps=2 format=2]

[ext_resource path="res://main.gd" type="Script" id=1]

[node name="Main" type="Node"]
script = ExtResource( 1 )
EOF
cat >"$peer/main.gd" <<'EOF'
extends Node
# Quits once the first frame is drawn, or after --seconds=S of running. The headless server
# draws nothing, so there the second step stands for "drawn" (one whole frame has run).
var seconds = 0.0
var steps = 0
var shown = false

func _ready():
	for a in OS.get_cmdline_args():
		if a.begins_with("--seconds="):
			seconds = float(a.substr(10, a.length()))
	VisualServer.connect("frame_post_draw", self, "_done")

func _process(_delta):
	steps += 1
	if steps >= 2:
		_done()

func _done():
	if not shown:
		print("first frame drawn")
		shown = true
	if seconds <= 0.0 or OS.get_ticks_msec() >= seconds * 1000.0:
		get_tree().quit()
EOF
# The first run imports the project; that is not what a player's start costs.
if have_peer; then godot3-server --path "$peer" >/dev/null 2>&1 || true; fi

# --- A virtual screen as large as the largest window ----------------------------------------
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# A data folder where the consent question is answered: the main menu at rest.
answered="$work/answered"
mkdir -p "$answered"
# With the shipped settings a grown-up answers the gate before the consent question.
if grep -q '"parental_gate": *true' assets/settings.json; then printf 'gate solve\n' >"$work/grant.scenario"; fi
printf 'consent grant\n' >>"$work/grant.scenario"
"$game" --data-dir "$answered" --script "$work/grant.scenario" >/dev/null

now_ms() { date +%s%3N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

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

# Peak resident memory in MiB of a command, from /usr/bin/time -v.
peak_mib() {
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
  awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.txt"
}

# Cores busy while a command idles: its CPU time (all threads) between 3 s and 8 s after launch
# over those 5 s of wall time. The command must run for at least 9 s.
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
idle_cores() {
  "$@" >/dev/null 2>&1 &
  local pid=$! a b t0 t1
  sleep 3
  a=$(cpu_ticks "$pid"); t0=$(now_ms)
  sleep 5
  b=$(cpu_ticks "$pid"); t1=$(now_ms)
  wait "$pid" || true
  awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v hz="$ticks" 'BEGIN { printf "%.2f", (b - a) / hz / ((t1 - t0) / 1000) }'
}

fresh() { local d; d=$(mktemp -d "$work/data.XXXX"); echo "$d"; }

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
if ls /dev/dri/card* /dev/dri/renderD* >/dev/null 2>&1; then card="a graphics card"; else
  card="no graphics card (OpenGL is Mesa's llvmpipe on the CPU; the game's window draws with SDL's software renderer)"; fi
echo "Machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo), $(free -g | awk '/Mem:/ { print $2 }') GiB, $card"
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
row "goal" "ours" "Godot 3 empty project" "ratio" "verdict"
row "---" "---" "---" "---" "---"
row "1. peak memory, 540x960 window (at most 100 MiB)" "$mem_small MiB" "$mem_peer MiB" "$(ratio "$mem_small" "$mem_peer")" \
  "$(holds "$mem_small" "<=" 100)"
row "1. peak memory, 1080x1920 window (at most 160 MiB)" "$mem_large MiB" "-" "-" "$(holds "$mem_large" "<=" 160)"
r=$(ratio "$idle_rest" "$idle_peer")
row "2. idle at the main menu, 540x960 (at most the peer's)" "$idle_rest cores" "$idle_peer cores" "$r" \
  "$(peer_ok "$r" && holds "$r" "<=" 1 || echo "no peer")"
row "2. idle with the consent dialog up (no more than at rest)" "$idle_dialog cores" "-" \
  "$(ratio "$idle_dialog" "$idle_rest") of at rest" "$(holds "$idle_dialog" "<=" "$(awk -v r="$idle_rest" 'BEGIN { print r + 0.02 }')")"
r=$(ratio "$start_window" "$start_peer_window")
row "3. window start to first frame (at most 0.2x the peer's)" "$start_window ms" "$start_peer_window ms" "$r" \
  "$(peer_ok "$r" && holds "$r" "<=" 0.2 || echo "no peer")"
row "3. headless start to a saved first frame, 540x960 (under 200 ms)" "$start_headless ms" "$start_peer_headless ms" \
  "$(ratio "$start_headless" "$start_peer_headless")" "$(holds "$start_headless" "<" 200)"
row "3. the same at 1080x1920 (for reference)" "$start_headless_large ms" "-" "-" "-"
row "4. busiest scene, 1080x1920, GL (under 8 ms)" "$frame_ms ms" "-" "-" "$(holds "$frame_ms" "<" 8)"
row "5. needed at run time (at most 6 MiB)" "$need_mib MiB" "$peer_bytes MiB (runner alone)" \
  "$(ratio "$need_mib" "$peer_bytes")" "$(holds "$need_mib" "<=" 6)"
echo
echo "Start figures are the median of $runs runs: in the window from launch until the first frame is shown"
echo "(each program says so on its output), headless from launch until the picture is saved and the"
echo "program has exited. Idle is CPU time (all threads) over 5 s of wall time from 3 s after launch."
echo "Run-time content: $(awk -v b="$content_bytes" 'BEGIN { printf "%.2f", b / 1048576 }') MiB in $build/assets, program $(awk -v b="$binary_bytes" 'BEGIN { printf "%.2f", b / 1048576 }') MiB stripped."
