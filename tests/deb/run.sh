#!/usr/bin/env bash
# The Debian package as a family's machine meets it: built from a clean copy, lintian-clean
# (no error, no warning), installed with apt-get, the installed game checked from another
# folder, its launcher entry valid and pointing at the installed binary, its man page readable,
# and a purge that leaves no file of it behind. Installing needs root; as another user only
# the build and lintian run, and the rest is skipped, saying why.
set -euo pipefail
cd "$(dirname "$0")/../.."

source scripts/ensure-packages.sh
ensure_packages man-db desktop-file-utils
# The package's own test run would repeat ./test's first build (the same sources by the same
# compiler) and cost as much again: it is built without its tests, and what is checked here is
# the package itself.
DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" scripts/deb.sh
debs=(dist/sprinkle-kitchen_*.deb dist/sprinkle-kitchen-data_*.deb)

echo "deb: lintian"
lint="$(lintian --fail-on none --suppress-tags-from-file /dev/null "${debs[@]}" 2>&1 | grep -v '^running with root privileges' || true)"
if grep -qE '^[EW]: ' <<<"$lint"; then
  echo "$lint"
  echo "deb: FAILED, lintian reports errors or warnings" >&2
  exit 1
fi
[ -n "$lint" ] && echo "$lint"

if [ "$(id -u)" -ne 0 ]; then
  echo "deb: install, launch and purge skipped: installing a package into this machine needs root"
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
snapshot() {  # every file and link outside the package manager's own records and caches
  find /usr /etc /opt -xdev \( -type f -o -type l \) 2>/dev/null | grep -v '^/etc/ld.so.cache$' | sort
}
dpkg-query -W sprinkle-kitchen >/dev/null 2>&1 && apt-get purge -y -q sprinkle-kitchen sprinkle-kitchen-data >/dev/null
before="$(mktemp)"; after="$(mktemp)"; scratch="$(mktemp -d)"
trap 'rm -rf "$before" "$after" "$scratch"' EXIT
snapshot >"$before"

echo "deb: apt-get install ${debs[*]}"
apt-get install -y -q --no-install-recommends "${debs[@]/#/./}" >/dev/null

echo "deb: the installed game checks its content from another folder"
(cd "$scratch" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy /usr/games/sprinkle --check --data-dir "$scratch/data") |
  tee "$scratch/check.out"
grep -q "from /usr/share/games/sprinkle-kitchen," "$scratch/check.out" ||
  { echo "deb: FAILED, the installed game did not read /usr/share/games/sprinkle-kitchen" >&2; exit 1; }

echo "deb: the launcher entry"
entry=/usr/share/applications/com.example.sprinklekitchen.desktop
desktop-file-validate "$entry"
exec_cmd="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
found="$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/games command -v "$exec_cmd" || true)"
[ "$found" = /usr/games/sprinkle ] ||
  { echo "deb: FAILED, the entry's Exec=$exec_cmd finds '${found:-nothing}', not /usr/games/sprinkle" >&2; exit 1; }

echo "deb: the man page"
man -P cat 6 sprinkle 2>/dev/null | grep -q -- '--autoplay\|--check' ||
  { echo "deb: FAILED, man 6 sprinkle does not open" >&2; exit 1; }

echo "deb: apt-get purge"
apt-get purge -y -q sprinkle-kitchen sprinkle-kitchen-data >/dev/null
snapshot >"$after"
if ! diff -u "$before" "$after" >"$scratch/left"; then
  cat "$scratch/left"
  echo "deb: FAILED, the purge left files behind or took files that were there before" >&2
  exit 1
fi
echo "deb: passed (built, lintian clean, installed, checked, purged without a trace)"
