#!/usr/bin/env bash
# tools/lesson/lesson_test.sh BIN GALLERY: the lesson pages' own test, run by ./lumenfold test
# after the gallery's test (which ran BIN's programs into GALLERY) and the live pages' test
# (which built build/web). Builds the coverage preset, runs its programs as the gallery did and
# fails if any output, narration or exit status differs from GALLERY's; checks the counts and
# the highlighter (lesson_test.py); writes the lesson pages and the gallery page that links
# them, and checks them in Chromium.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: tools/lesson/lesson_test.sh BIN GALLERY" >&2; exit 2; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bin=$(cd "$1" && pwd)
gallery=$(cd "$2" && pwd)
cd "$root"
# shellcheck disable=SC2046  # one target a word
tools/build.sh coverage $(python3 tools/gallery.py programs)
tools/lesson/lesson.py build/coverage "$bin" "$gallery"
LUMENFOLD_COUNTED_BUILD=build/coverage python3 -m unittest tools/lesson/lesson_test.py
node web/page/make_pages.js "$root" build/web/bin "$gallery/live"
python3 tools/gallery.py page "$gallery"
# Firefox has WebGL only on a display: the test gives it one.
xvfb-run -a -s "-screen 0 1920x1080x24" node web/test/lesson_test.js "$gallery" build/web/entries.json
