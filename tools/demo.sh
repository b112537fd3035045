#!/usr/bin/env bash
# tools/demo.sh [DIR]: ./lumenfold demo once its packages are there, run from the reader's
# folder. Builds the programs, runs each into the gallery DIR (default gallery/), then the live
# pages where the tree has their build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$root/gallery
[ $# -le 1 ] || { echo "usage: ./lumenfold demo [DIR]" >&2; exit 2; }
[ $# -eq 0 ] || dir=$(realpath -m -- "$1")
mkdir -p -- "$dir" 2>/dev/null ||
    { echo "demo: $dir cannot be a folder: it or a folder above it is a file" >&2; exit 1; }
# shellcheck disable=SC2046  # one target a word
"$root/tools/build.sh" release $(python3 "$root/tools/gallery.py" targets)
status=0
python3 "$root/tools/gallery.py" demo "$root/build/release/bin" "$dir" || status=$?
[ "$status" -ne 130 ] || exit 130  # interrupted: the tool has said so
if [ -x "$root/web/build_live" ]; then
    echo "==> building the live pages (web/build_live)"
    if "$root/web/build_live" "$dir"; then
        python3 "$root/tools/gallery.py" page "$dir"
        echo "==> the gallery's programs also run in the page"
    else
        echo "==> the live pages failed (see above); the native gallery stays as it is"
    fi
fi
echo "==> open $dir/index.html in a browser, or: ./lumenfold serve${1:+ $(printf %q "$1")}"
exit "$status"
