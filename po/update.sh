#!/usr/bin/env bash
# Brings every catalogue of po/LINGUAS up to the template (po/extract.sh makes it): new texts
# come in untranslated, changed ones are marked fuzzy for their translator, gone ones are kept
# at the end as obsolete.
#   po/update.sh
set -euo pipefail
cd "$(dirname "$0")"
for code in $(grep -v '^#' LINGUAS); do
  msgmerge --quiet --update --backup=none --no-wrap "$code.po" sprinkle-kitchen.pot
done
