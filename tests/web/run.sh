#!/usr/bin/env bash
# The browser test: builds the web version (./web), serves it on 127.0.0.1, draws the desktop's
# reference pictures, and plays the page in headless Chromium (browser_test.mjs). When the web
# toolchain is not installed and cannot be (not root), says why and passes as skipped.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

source scripts/web-toolchain.sh
if [ "$(id -u)" -ne 0 ]; then
  if [ -n "$(web_missing_packages)" ]; then
    echo "browser test skipped: emscripten or Chromium is not installed, and only root can install them ($(web_missing_packages | tr '\n' ' '))"
    exit 0
  fi
  if ! apt-get source --print-uris -q libsdl2 2>/dev/null | grep -q "\.dsc'"; then
    echo "browser test skipped: apt has no deb-src entries for the SDL2 sources, and only root can add them"
    exit 0
  fi
fi

./web
(cd tests/web && npm ci --no-audit --no-fund --silent)

pictures=$(mktemp -d)
server_log="$pictures/server.log"
cleanup() {
  if [ -n "${server:-}" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
}
trap cleanup EXIT

# What the desktop draws of the same moments, from a fresh data folder as the page has.
build/sprinkle --script tests/web/main_menu.scenario --pictures "$pictures" --ads nofill --data-dir "$(mktemp -d)" >/dev/null
build/sprinkle --screenshot "$pictures/desktop-recipe-choice.png" --scene 1 --at 3 --size 540x960 --data-dir "$(mktemp -d)"

python3 browser/serve.py build-web --port 0 --quiet >"$server_log" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q "^Serving" "$server_log" && break; sleep 0.1; done
site=$(grep -o "http://127.0.0.1:[0-9]*/" "$server_log") || { cat "$server_log"; exit 1; }

chromium_path=${SPRINKLE_CHROMIUM:-$(command -v chromium || true)}
[ -n "$chromium_path" ] || { echo "browser test: no chromium on PATH (set SPRINKLE_CHROMIUM)"; exit 1; }
SPRINKLE_SITE="$site" SPRINKLE_PICTURES="$pictures" SPRINKLE_CHROMIUM="$chromium_path" \
  SPRINKLE_BUILT="$root/build-web" node --test --test-concurrency=1 "$root/tests/web/browser_test.mjs" "$root/tests/web/app_test.mjs" "$root/tests/web/stream_test.mjs"
echo "browser test pictures: $pictures"
