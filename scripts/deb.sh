#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the tree (what git tracks, as it stands, no
# build folders) and puts the .deb in dist/. DEB_BUILD_OPTIONS passes on (nocheck skips the
# tests); SPRINKLE_JOBS sets the build's jobs as for ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure-packages.sh
ensure_packages
ensure_packages debhelper dpkg-dev fakeroot lintian

version="$(dpkg-parsechangelog -S Version)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
copy="$work/sprinkle-kitchen-$version"
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard |
  tar --null --files-from=- --ignore-failed-read --warning=no-failed-read -cf - | tar -xf - -C "$copy"

jobs="${SPRINKLE_JOBS:-$(nproc)}"
(cd "$copy" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b)

mkdir -p dist
rm -f dist/sprinkle-kitchen*.deb
mv "$work"/sprinkle-kitchen_"$version"_*.deb "$work"/sprinkle-kitchen-data_"$version"_all.deb dist/
ls dist/*.deb
