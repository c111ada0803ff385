#!/usr/bin/env bash
# The web build's figures as a phone meets it (docs/performance.md): bytes before the first frame,
# the first frame on a throttled slow-4G network, and the web audit tool's mobile run (npm
# lighthouse, pinned in bench/web-audit). Builds the web version first unless build-web/ is there.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/index.html ] || ./web
(cd bench/web-audit && npm ci --no-audit --no-fund --silent)
log=$(mktemp)
python3 browser/serve.py build-web --port 0 --quiet >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q "^Serving" "$log" && break; sleep 0.1; done
site=$(grep -o "http://127.0.0.1:[0-9]*/" "$log")
echo "load average: $(cat /proc/loadavg)"
node bench/web-audit/audit.mjs "$site" "${SPRINKLE_CHROMIUM:-$(command -v chromium)}" build-web
