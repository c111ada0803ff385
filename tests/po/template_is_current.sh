#!/usr/bin/env bash
# Runs the extraction and compares what it finds with the template in the repository: a text
# added to the code or a scene (or changed, or given a new comment) that the template lacks
# fails here, naming it.
#   template_is_current.sh SOURCE_DIR
set -euo pipefail
root=$1
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
bash "$root/po/extract.sh" --to "$fresh"
if ! diff -u "$root/po/sprinkle-kitchen.pot" "$fresh" >"$fresh.diff"; then
  echo "po/sprinkle-kitchen.pot is not what the code and the scenes say now; run po/extract.sh, then po/update.sh."
  echo "Texts the template lacks (+) or holds that are gone (-):"
  grep -E '^[+-](msgctxt|msgid|msgid_plural|#\.) ' "$fresh.diff" || cat "$fresh.diff"
  rm -f "$fresh.diff"
  exit 1
fi
rm -f "$fresh.diff"
