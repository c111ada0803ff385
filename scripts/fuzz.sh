#!/usr/bin/env bash
# Fuzzes every file and script the game reads from outside: builds the libFuzzer targets with
# clang (address and undefined-behaviour sanitizers, float-cast-overflow included) in
# build-fuzz/, seeds each from the project's own files, and runs each in turn.
#
#   scripts/fuzz.sh [SECONDS]      each target for SECONDS (default 60); one line a target, a total
#   scripts/fuzz.sh --parallel [SECONDS]   the same, all targets at once (one core each)
#   scripts/fuzz.sh --regression   each target once over its seeds and the saved reproducers
#
# Exits 1 when a target found something; its reproducer is kept in build-fuzz/fuzz/findings/
# TARGET/ (replay it with build-fuzz/fuzz/fuzz_TARGET FILE). What a target found between runs
# stays in build-fuzz/fuzz/corpus/TARGET/ and seeds the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
regression=0
parallel=0
seconds=60
usage() { echo "usage: scripts/fuzz.sh [--parallel] [SECONDS] | --regression" >&2; exit 2; }
case "${1:-}" in
  --regression) regression=1; shift ;;
  --parallel) parallel=1; shift ;;
esac
case "${1:-}" in
  "") ;;
  *[!0-9]* | 0) usage ;;
  *) [ "$regression" = 0 ] || usage; seconds=$1; shift ;;
esac
[ $# = 0 ] || usage
build="${SPRINKLE_FUZZ_BUILD:-build-fuzz}"
jobs="${SPRINKLE_FUZZ_JOBS:-3}"
source scripts/ensure-packages.sh
ensure_packages

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DSPRINKLE_FUZZ=ON -DSPRINKLE_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_targets -j "$jobs" >"$build/fuzz-build.log" 2>&1 || {
  tail -40 "$build/fuzz-build.log" >&2
  exit 1
}

out="$build/fuzz"
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{scene,settings,scenario,catalogue}
"$out/fuzz_seeds" "$seeds"
cp assets/scenes/[0-9]*.json assets/scenes/fragments/*.json "$seeds/scene/"
cp assets/settings.json "$seeds/settings/"
# Every language's catalogue the fuzz build compiled.
for mo in "$build"/assets/locale/*/LC_MESSAGES/sprinkle-kitchen.mo; do
  [ -f "$mo" ] && cp "$mo" "$seeds/catalogue/$(basename "$(dirname "$(dirname "$mo")")").mo"
done
find tests/scenarios -name '*.scenario' | while read -r f; do
  cp "$f" "$seeds/scenario/$(echo "${f#tests/scenarios/}" | tr '/' '_')"
done

# The files that once made a target fail, kept as the normal tests' fixtures, and the other
# fixtures of the same reader: a regression run replays them all.
reproducers() {
  case "$1" in
    scene) echo tests/scenes/fixtures/bad tests/scenes/fixtures/good tests/stage/fixtures/sound_clips ;;
    settings) echo tests/game/fixtures/settings ;;
    consent) echo tests/platform/ads/fixtures/consent ;;
    sound_choice) echo tests/platform/files/fixtures/sound_choice ;;
    scenario) echo tests/stage/fixtures/scenarios ;;
    catalogue) echo tests/stage/fixtures/catalogues ;;
  esac
}

targets=(scene settings consent sound_choice scenario catalogue)

# Runs one target; its summary line goes to $out/TARGET.summary, its runs to $out/TARGET.runs.
fuzz_target() {
  local target=$1
  local bin="$out/fuzz_$target" findings="$out/findings/$target" corpus="$out/corpus/$target" log="$out/$target.log"
  mkdir -p "$findings" "$corpus"
  local dict=() run=() inputs=() d status=0
  [ -f "fuzz/$target.dict" ] && dict=("-dict=fuzz/$target.dict")
  # libFuzzer writes what it finds into the first folder: never one of the tests' fixtures. A
  # regression run replays only what the repository holds, the same on every machine.
  if [ "$regression" = 1 ]; then
    run=(-runs=0)
    inputs=("$seeds/$target")
  else
    run=(-max_total_time="$seconds")
    inputs=("$corpus" "$seeds/$target")
  fi
  for d in $(reproducers "$target"); do [ -d "$d" ] && inputs+=("$d"); done
  "$bin" "${run[@]}" "${dict[@]}" -timeout=20 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${inputs[@]}" >"$log" 2>&1 || status=$?
  local runs cov corp verdict found
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$( (grep -o 'cov: [0-9]*' "$log" || true) | tail -1 | cut -d' ' -f2)
  corp=$( (grep -o 'corp: [0-9]*' "$log" || true) | tail -1 | cut -d' ' -f2)
  echo "${runs:-0}" >"$out/$target.runs"
  if [ "$status" = 0 ]; then
    verdict="no finding"
  else
    found=$( (grep -o "Test unit written to .*" "$log" || true) | tail -1 | sed 's/Test unit written to //')
    verdict="FAILED (exit $status): ${found:-see $log}"
    grep -m1 -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|uncaught exception|terminate called|the game logged:' "$log" \
      >>"$out/$target.runs.why" || true
  fi
  if [ "$regression" = 1 ]; then
    printf 'fuzz %-12s %6s inputs replayed, %s\n' "$target" "${runs:-?}" "$verdict" >"$out/$target.summary"
  else
    printf 'fuzz %-12s %4ss, %8s runs, coverage %5s, corpus %5s, %s\n' "$target" "$seconds" "${runs:-?}" "${cov:-?}" \
      "${corp:-?}" "$verdict" >"$out/$target.summary"
  fi
  return "$status"
}

failures=0
total_runs=0
rm -f "$out"/*.summary "$out"/*.runs "$out"/*.runs.why
if [ "$parallel" = 1 ]; then
  pids=()
  for target in "${targets[@]}"; do fuzz_target "$target" & pids+=($!); done
  for pid in "${pids[@]}"; do wait "$pid" || failures=$((failures + 1)); done
  for target in "${targets[@]}"; do cat "$out/$target.summary"; done
else
  for target in "${targets[@]}"; do
    fuzz_target "$target" || failures=$((failures + 1))
    cat "$out/$target.summary"
  done
fi
for target in "${targets[@]}"; do
  total_runs=$((total_runs + $(cat "$out/$target.runs")))
  [ -f "$out/$target.runs.why" ] && sed "s/^/fuzz $target: /" "$out/$target.runs.why" >&2
done
echo "fuzz total: ${#targets[@]} targets, $total_runs runs$([ "$failures" = 0 ] || echo ", reproducers under $out/findings/")"
echo "fuzz: $((${#targets[@]} - failures)) passed, $failures failed"
[ "$failures" = 0 ]
