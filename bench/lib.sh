# What bench/compare.sh and bench/scenes.sh share: the peer (Debian's Godot 3 on an empty
# project), one virtual X screen, the game built, and the measuring helpers. Sourced from the
# repository's root with `set -euo pipefail` on; sets root, build, game, work and DISPLAY.
#
#   SPRINKLE_BUILD=DIR          build dir (default build/)
#   SPRINKLE_NO_INSTALL=1       never install Godot 3, even as root

root=$(pwd)
build="${SPRINKLE_BUILD:-build}"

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

# bench_build TARGET...: the game (and those targets) built as the benchmarks measure it.
bench_build() {
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPRINKLE_BENCH=ON >/dev/null
  cmake --build "$build" --target sprinkle "$@" >/dev/null
}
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

# start_screen WxH: one virtual X screen of that size for every window that follows.
start_screen() {
  local display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
}

# answered_data_dir DIR: a data folder where the consent question is answered, so that the main
# menu is at rest.
answered_data_dir() {
  mkdir -p "$1"
  : >"$work/grant.scenario"
  # With the shipped settings a grown-up answers the gate before the consent question.
  if grep -q '"parental_gate": *true' assets/settings.json; then printf 'gate solve\n' >"$work/grant.scenario"; fi
  printf 'consent grant\n' >>"$work/grant.scenario"
  "$game" --data-dir "$1" --script "$work/grant.scenario" >/dev/null
}

now_ms() { date +%s%3N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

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

# The machine, as the figures' note gives it.
machine_line() {
  local card
  if ls /dev/dri/card* /dev/dri/renderD* >/dev/null 2>&1; then card="a graphics card"; else
    card="no graphics card (OpenGL is Mesa's llvmpipe on the CPU; the game's window draws with SDL's software renderer)"; fi
  echo "Machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo), $(free -g | awk '/Mem:/ { print $2 }') GiB, $card"
}
load_average() { cut -d' ' -f1-3 /proc/loadavg; }
