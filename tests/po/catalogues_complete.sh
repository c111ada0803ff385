#!/usr/bin/env bash
# Every catalogue of po/LINGUAS passes msgfmt --check (formats, plural forms, header), holds a
# translation of every text of the template, none of them fuzzy; and every catalogue in po/ is
# one of LINGUAS (one left out would never be built).
#   catalogues_complete.sh PO_DIR
set -uo pipefail
po=$1
faults=0
fault() { echo "$*"; faults=$((faults + 1)); }
listed=$(grep -v '^#' "$po/LINGUAS" | tr -s ' \n' '\n' | sed '/^$/d')
for file in "$po"/*.po; do
  [ -e "$file" ] || continue
  code=$(basename "$file" .po)
  grep -qx "$code" <<<"$listed" || fault "po/$code.po is not in po/LINGUAS, so the build leaves it out"
done
for code in $listed; do
  file="$po/$code.po"
  if [ ! -f "$file" ]; then
    fault "po/LINGUAS names $code, but there is no po/$code.po"
    continue
  fi
  msgfmt --check -o /dev/null "$file" 2>&1 | sed "s|^|msgfmt --check: |" | grep . && fault "po/$code.po fails msgfmt --check"
  missing=$(msgcmp "$file" "$po/sprinkle-kitchen.pot" 2>&1) || fault "po/$code.po lacks texts of the template (po/update.sh, then translate them):
$missing"
  fuzzy=$(msgattrib --only-fuzzy --no-obsolete "$file" | grep -c '^msgid ' || true)
  untranslated=$(msgattrib --untranslated --no-obsolete "$file" | grep -c '^msgid ' || true)
  # The header is an entry of its own in msgattrib's output when any other is.
  [ "$fuzzy" -le 1 ] || fault "po/$code.po has $((fuzzy - 1)) fuzzy translations: check each, then take its fuzzy mark off"
  [ "$untranslated" -le 1 ] || fault "po/$code.po leaves $((untranslated - 1)) texts untranslated"
done
[ "$faults" -eq 0 ]
