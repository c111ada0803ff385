#!/usr/bin/env bash
# Makes the template of every text a player or a parent reads, po/sprinkle-kitchen.pot, from
# the code (the texts given to tr, tr_ctx, tr_n, tr_n_ctx, tr_mark and tr_mark_ctx, with the
# comments that begin "TRANSLATORS:"), the texts marked translatable in the scene files, the
# web manifest, the launcher entry and the AppStream metainfo.
#   po/extract.sh            writes po/sprinkle-kitchen.pot
#   po/extract.sh --to FILE  writes FILE instead (the test compares the two)
# After it, po/update.sh brings every catalogue up to the new template.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/po/sprinkle-kitchen.pot"
case "${1:-}" in
  --to) out=$2 ;;
  "") ;;
  *) echo "usage: po/extract.sh [--to FILE]" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
# The launcher entry's and the metainfo's rules: AppStream's own, which know translate="no".
export GETTEXTDATADIRS=/usr/share/gettext

find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$work/code-files"
common=(--from-code=UTF-8 --add-location=file --no-wrap)
xgettext "${common[@]}" --language=C++ --keyword --keyword=tr --keyword=tr_ctx:1c,2 --keyword=tr_n:1,2 \
  --keyword=tr_n_ctx:1c,2,3 --keyword=tr_mark --keyword=tr_mark_ctx:1c,2 --add-comments=TRANSLATORS: \
  --files-from="$work/code-files" -o "$work/code.pot"
python3 po/scene_texts.py "$root" >"$work/scenes.pot"
xgettext "${common[@]}" --language=Desktop desktop/com.example.sprinklekitchen.desktop -o "$work/desktop.pot"
xgettext "${common[@]}" --its=/usr/share/gettext/its/metainfo.its desktop/com.example.sprinklekitchen.metainfo.xml \
  -o "$work/metainfo.pot"

# One template; a text found in several places is one entry. The creation date would make every
# run differ: the template says what the texts are, not when it was made.
msgcat --no-wrap "$work"/code.pot "$work"/scenes.pot "$work"/desktop.pot "$work"/metainfo.pot \
  -o "$work/all.pot"
{
  cat <<'HEADER'
# The texts of Sprinkle Kitchen that a player or a parent reads. Made by po/extract.sh: do not
# edit by hand; change the text where it stands and run po/extract.sh, then po/update.sh.
#
#, fuzzy
msgid ""
msgstr ""
"Project-Id-Version: sprinkle-kitchen 1.0\n"
"Language: \n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\n"
HEADER
  # Everything after the header msgcat wrote, less its marks of where each comment came from.
  awk 'BEGIN { body = 0 } body && !/^#\. #-#-#-#-#/ { print } /^$/ && !body { body = 1; print "" }' "$work/all.pot"
} >"$work/out.pot"
msgfmt --check-format -o /dev/null "$work/out.pot"
mv "$work/out.pot" "$out"
