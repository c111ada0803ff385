#!/usr/bin/env bash
# The long monkey: EVENTS random events (1,000,000 by default) over every scene, in the build
# with the address and undefined-behaviour sanitizers, split over PARALLEL seeds run side by side
# (4 by default: seeds 1 to 4). Any sanitizer report, crash or broken rule fails the run and its
# lines say the seed and event that replay it:
#   build-sanitize/sprinkle --monkey EVENT --seed SEED --data-dir "$(mktemp -d)"
# Ends with one line: passed or failed, events, seeds, frames and game seconds, wall seconds.
#   scripts/monkey.sh [EVENTS] [PARALLEL]
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-1000000}"
parallel="${2:-4}"
build="${SPRINKLE_SANITIZE_BUILD:-build-sanitize}"
source scripts/ensure-packages.sh
ensure_packages

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSPRINKLE_SANITIZE=ON -DSPRINKLE_BENCH=OFF >/dev/null
if ! built=$(cmake --build "$build" -j 3 --target sprinkle 2>&1); then
  tail -n 30 <<<"$built"
  echo "monkey: FAILED, the game did not build in $build"
  exit 1
fi

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
share=$((events / parallel))
started=$(date +%s)
pids=()
for seed in $(seq 1 "$parallel"); do
  count=$share
  [ "$seed" -eq "$parallel" ] && count=$((events - share * (parallel - 1)))
  mkdir -p "$work/data-$seed"
  "$build/sprinkle" --monkey "$count" --seed "$seed" --data-dir "$work/data-$seed" >"$work/out-$seed" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  seed=$((i + 1))
  if ! wait "${pids[$i]}"; then
    failed=$((failed + 1))
    echo "== seed $seed failed:"
    tail -n 40 "$work/out-$seed"
  fi
done
seconds=$(($(date +%s) - started))

frames=0
played=0
for seed in $(seq 1 "$parallel"); do
  line=$(grep '^monkey: .* events passed' "$work/out-$seed" || true)
  [ -n "$line" ] || continue
  f=$(sed -E 's/.* ([0-9]+) frames .*/\1/' <<<"$line")
  p=$(sed -E 's/.*, ([0-9]+) of them played.*/\1/' <<<"$line")
  frames=$((frames + f))
  played=$((played + p))
  echo "   seed $seed: ${line#monkey: }"
done
if [ "$failed" -eq 0 ]; then
  echo "monkey: passed, $events events over seeds 1-$parallel under the address and undefined-behaviour sanitizers, $frames frames ($played game seconds played), no report, in $seconds s"
else
  echo "monkey: FAILED on $failed of seeds 1-$parallel, $events events under the address and undefined-behaviour sanitizers, in $seconds s"
  exit 1
fi
