#!/usr/bin/env bash
# Scene by scene in a real window: the autoplay bot plays both recipes in the game's own window
# (its renderer choice, its atlas paging) at 540x960, 1080x1920 and 1920x1080, frames back to
# back (--pace fast), and the game records each scene visit (--perf-log): its peak resident
# memory, frame work time (median, 99th percentile, worst, and the first frame, which loads the
# scene), processor time and the atlas pages it held. Where the machine has no graphics card the
# game draws with SDL's software renderer; each size is then played a second time through OpenGL
# on Mesa's llvmpipe (SDL_RENDER_DRIVER=opengl), the renderer a card would use. Godot 3's empty
# project stands beside it for memory and idle cost. Figures, not tests: nothing here fails.
#
#   bench/scenes.sh                 the tables and plots go into docs/performance.md and docs/performance/
#   SPRINKLE_SIZES="540x960 ..."    the window sizes (default: 540x960 1080x1920 1920x1080)
#   SPRINKLE_SEED=3                 the bot's seed
#   SPRINKLE_NO_DOCS=1              print the section instead of writing it into the docs
#   SPRINKLE_BUILD, SPRINKLE_NO_INSTALL as for bench/compare.sh
set -euo pipefail
cd "$(dirname "$0")/.."
sizes="${SPRINKLE_SIZES:-540x960 1080x1920 1920x1080}"
seed="${SPRINKLE_SEED:-3}"
source bench/lib.sh
bench_build
# Room for a 1080x1920 and a 1920x1080 window whole: the game shrinks a window taller than 92 %
# of the screen.
start_screen 2160x2160
logs="$work/logs"
# The plots go beside the notes, unless the section is only printed.
plots=docs/performance
[ "${SPRINKLE_NO_DOCS:-0}" = 1 ] && plots="$work/plots"
mkdir -p "$logs" "$plots"

# The renderers to play with: the game's own choice, and on a machine without a card also
# OpenGL on llvmpipe.
renderers="own"
ls /dev/dri/card* /dev/dri/renderD* >/dev/null 2>&1 || renderers="own llvmpipe"

started="$(date -u '+%A %-d %B %Y, %H:%M UTC'), load average $(load_average) at the start"
echo "Playing both recipes in a window at each size (a few minutes each)..."
for size in $sizes; do
  for renderer in $renderers; do
    name="$size-$renderer"
    before=$(load_average)
    env_add=()
    [ "$renderer" = llvmpipe ] && env_add=(SDL_RENDER_DRIVER=opengl)
    t0=$(now_ms)
    /usr/bin/time -v -o "$logs/$name.time" env "${env_add[@]}" "$game" --data-dir "$(fresh)" --autoplay all --seed "$seed" \
      --window --pace fast --size "$size" --perf-log "$logs/$name.log" --perf-plot "$plots/scenes-$name.svg" \
      >"$logs/$name.out" 2>&1 || { echo "the run $name failed:"; cat "$logs/$name.out"; exit 1; }
    t1=$(now_ms)
    echo "load $before -> $(load_average)" >"$logs/$name.load"
    echo "$((t1 - t0))" >"$logs/$name.ms"
    echo "  $name: $(((t1 - t0) / 1000)) s, load average before $before, after $(load_average)"
  done
done

peer_mem="-" peer_idle="-"
if have_peer; then
  peer_mem=$(peak_mib godot3-runner --path "$peer" --seconds=10)
  peer_idle=$(idle_cores godot3-runner --path "$peer" --seconds=10)
fi

section=$(python3 - "$logs" "$sizes" "$renderers" "$peer_mem" "$peer_idle" "$(machine_line)" "$seed" "$started" <<'PY'
import os, sys
logs, sizes, renderers, peer_mem, peer_idle, machine, seed, started = sys.argv[1:]
# The goals a size has: peak MiB in every scene, 99th percentile and worst frame ms.
goals = {"540x960": (80, 4, None), "1080x1920": (110, 8, 16)}

def visits(path):
    out = []
    for line in open(path):
        if not line.startswith("visit "):
            continue
        head, name = line.rstrip("\n").split(" name=", 1)
        v = {k: float(x) for k, x in (w.split("=") for w in head.split()[1:])}
        v["name"] = name
        out.append(v)
    return out

def window_of(path):
    for line in open(path):
        if line.startswith("# window "):
            return line[len("# window "):].strip()
    return "?"

def verdict(ok):
    return "holds" if ok else "**does not hold**"

lines = []
say = lines.append
say(machine + ".")
say("Bot seed %s, both recipes, frames back to back (`--pace fast`); figures as the game recorded them (`--perf-log`)." % seed)
say("")
summary = []
for size in sizes.split():
    for renderer in renderers.split():
        name = "%s-%s" % (size, renderer)
        vs = visits(os.path.join(logs, name + ".log"))
        load = open(os.path.join(logs, name + ".load")).read().strip()
        seconds = int(open(os.path.join(logs, name + ".ms")).read()) / 1000
        whole = "-"
        for line in open(os.path.join(logs, name + ".time")):
            if "Maximum resident set size" in line:
                whole = "%.1f" % (int(line.split(":")[1]) / 1024)
        title = "the game's own choice" if renderer == "own" else "OpenGL on Mesa's llvmpipe"
        say("### %s, %s" % (size, title))
        say("")
        say("Window %s; %.0f s on the clock; %s; peak of the whole run (GNU time) %s MiB." % (window_of(os.path.join(logs, name + ".log")), seconds, load, whole))
        say("")
        say("![%s](performance/scenes-%s.svg)" % (name, name))
        say("")
        say("| visit | scene | peak MiB | frame ms: median | 99th | worst | first | cores at 60 fps | pages held (most) | page MiB (most) | frames (drawn) |")
        say("|---|---|---|---|---|---|---|---|---|---|---|")
        for i, v in enumerate(vs, 1):
            cores = v["cpu_s"] / v["frames"] * 60 if v["frames"] else 0
            say("| %d | %d %s | %.1f | %.2f | %.2f | %.2f | %.2f | %.2f | %d | %.1f | %d (%d) |" % (
                i, v["scene"], v["name"], v["peak_mib"], v["median_ms"], v["p99_ms"], v["worst_ms"], v["first_ms"], cores,
                v["pages_most"], v["page_mib_most"], v["frames"], v["drawn"]))
        say("")
        if not vs:
            continue
        most = max(vs, key=lambda v: v["peak_mib"])
        p99 = max(vs, key=lambda v: v["p99_ms"])
        worst = max(vs, key=lambda v: v["worst_ms"])
        g = goals.get(size)
        row = [size, title, "%.1f MiB (%s)" % (most["peak_mib"], most["name"]), "%.2f ms (%s)" % (p99["p99_ms"], p99["name"]),
               "%.2f ms (%s)" % (worst["worst_ms"], worst["name"])]
        if g:
            mem, p, w = g
            row.append("; ".join(x for x in [
                "memory ≤ %d: %s" % (mem, verdict(most["peak_mib"] <= mem)) if renderer == "own" else "",
                "99th ≤ %d: %s" % (p, verdict(p99["p99_ms"] <= p)),
                "worst ≤ %d: %s" % (w, verdict(worst["worst_ms"] <= w)) if w else ""] if x))
        else:
            row.append("no goal at this size")
        summary.append(row)

head = ["### Latest run (%s)" % started, "",
        "| size | renderer | most peak memory | highest 99th percentile | worst frame | goals |", "|---|---|---|---|---|---|"]
head += ["| " + " | ".join(r) + " |" for r in summary]
head += ["", "Godot 3's empty project beside it, a 540x960 window: peak memory %s MiB, idle %s cores." % (peer_mem, peer_idle), ""]
print("\n".join(head + lines))
PY
)

if [ "${SPRINKLE_NO_DOCS:-0}" = 1 ]; then
  echo "$section"
  exit 0
fi
# The section between its two marks in docs/performance.md is replaced; the rest stays.
python3 - docs/performance.md "$section" <<'PY'
import sys
path, section = sys.argv[1], sys.argv[2]
begin, end = "<!-- bench/scenes.sh writes from here -->", "<!-- to here -->"
text = open(path).read()
if begin in text and end in text:
    text = text[:text.index(begin) + len(begin)] + "\n" + section + "\n" + text[text.index(end):]
else:
    text = text.rstrip("\n") + "\n\n" + begin + "\n" + section + "\n" + end + "\n"
open(path, "w").write(text)
PY
echo "wrote docs/performance.md and docs/performance/scenes-*.svg"
