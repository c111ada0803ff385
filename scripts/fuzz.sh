#!/usr/bin/env bash
# Fuzzes every file and script the game reads from outside: builds the libFuzzer targets with
# clang (address and undefined-behaviour sanitizers, float-cast-overflow included) in
# build-fuzz/, seeds each from the project's own files, and runs each in turn.
#
#   scripts/fuzz.sh [SECONDS]      each target for SECONDS (default 60); one line a target, a total
#   scripts/fuzz.sh --regression   each target once over its seeds and the saved reproducers
#
# Exits 1 when a target found something; its reproducer is kept in build-fuzz/fuzz/findings/
# TARGET/ (replay it with build-fuzz/fuzz/fuzz_TARGET FILE). What a target found between runs
# stays in build-fuzz/fuzz/corpus/TARGET/ and seeds the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
regression=0
seconds=60
case "${1:-}" in
  --regression) regression=1 ;;
  "") ;;
  *[!0-9]* | 0) echo "usage: scripts/fuzz.sh [SECONDS] | --regression" >&2; exit 2 ;;
  *) seconds=$1 ;;
esac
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
mkdir -p "$seeds"/{scene,settings,scenario}
"$out/fuzz_seeds" "$seeds"
cp assets/scenes/[0-9]*.json assets/scenes/fragments/*.json "$seeds/scene/"
cp assets/settings.json "$seeds/settings/"
find tests/scenarios -name '*.scenario' | while read -r f; do
  cp "$f" "$seeds/scenario/$(echo "${f#tests/scenarios/}" | tr '/' '_')"
done

# The files that once made a target fail, kept as the normal tests' fixtures, and the other
# fixtures of the same reader: a regression run replays them all.
reproducers() {
  case "$1" in
    scene) echo tests/scenes/fixtures/bad tests/scenes/fixtures/good ;;
    settings) echo tests/game/fixtures/settings ;;
    consent) echo tests/platform/ads/fixtures/consent ;;
    sound_choice) echo tests/platform/files/fixtures/sound_choice ;;
    scenario) echo tests/stage/fixtures/scenarios ;;
  esac
}

failed=0
total_runs=0
for target in scene settings consent sound_choice scenario; do
  bin="$out/fuzz_$target"
  findings="$out/findings/$target"
  corpus="$out/corpus/$target"
  log="$out/$target.log"
  mkdir -p "$findings" "$corpus"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=("-dict=fuzz/$target.dict")
  inputs=("$corpus" "$seeds/$target")
  for d in $(reproducers "$target"); do [ -d "$d" ] && inputs+=("$d"); done
  if [ "$regression" = 1 ]; then
    run=(-runs=0)
  else
    run=(-max_total_time="$seconds")
  fi
  status=0
  "$bin" "${run[@]}" "${dict[@]}" -timeout=20 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${inputs[@]}" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  corp=$(grep -o 'corp: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  total_runs=$((total_runs + ${runs:-0}))
  if [ "$status" = 0 ]; then
    verdict="no finding"
  else
    failed=1
    found=$(grep -o "Test unit written to .*" "$log" | tail -1 | sed 's/Test unit written to //')
    verdict="FAILED (exit $status): ${found:-see $log}"
    grep -m1 -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|uncaught exception|terminate called' "$log" >&2 || true
  fi
  if [ "$regression" = 1 ]; then
    printf 'fuzz %-12s %6s inputs replayed, %s\n' "$target" "${runs:-?}" "$verdict"
  else
    printf 'fuzz %-12s %4ss, %8s runs, coverage %5s, corpus %5s, %s\n' "$target" "$seconds" "${runs:-?}" "${cov:-?}" \
      "${corp:-?}" "$verdict"
  fi
done
if [ "$failed" = 0 ]; then
  echo "fuzz total: 5 targets, $total_runs runs, no finding"
else
  echo "fuzz total: $total_runs runs, a target found something (reproducers under $out/findings/)"
fi
exit "$failed"
