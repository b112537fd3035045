#!/usr/bin/env bash
# tools/demo.sh [DIR]: ./lumenfold demo once its packages are there, run from the reader's
# folder. Builds the programs, runs each into the gallery DIR (default gallery/), counts the
# lines of each in the coverage build's run, then writes the live and lesson pages where the
# tree has their build.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$root/gallery
[ $# -le 1 ] || { echo "usage: ./lumenfold demo [DIR]" >&2; exit 2; }
[ $# -eq 0 ] || dir=$(realpath -m -- "$1")
mkdir -p -- "$dir" 2>/dev/null ||
    { echo "demo: $dir cannot be a folder: it or a folder above it is a file" >&2; exit 1; }
# A new browser build's configuring fetches ANN's sources from Debian's archive, which mostly
# waits on the network: it starts at once, at the lowest priority, beside the native build.
web_configure=
if [ -x "$root/web/build_live" ] && [ ! -f "$root/build/web/CMakeCache.txt" ]; then
    mkdir -p "$root/build"
    (cd "$root" && exec nice -n 19 cmake --preset web) >"$root/build/web-configure.log" 2>&1 &
    web_configure=$!
fi
# shellcheck disable=SC2046  # one target a word
"$root/tools/build.sh" release $(python3 "$root/tools/gallery.py" targets)
status=0
# The coverage build of the lesson pages compiles while the gallery's windows wait on their
# virtual displays; its programs then run as the gallery's did, counting their lines.
# shellcheck disable=SC2046  # one target a word
"$root/tools/build.sh" coverage $(python3 "$root/tools/gallery.py" programs) >"$root/build/coverage-demo.log" 2>&1 &
coverage=$!
python3 "$root/tools/gallery.py" demo "$root/build/release/bin" "$dir" || status=$?
[ "$status" -ne 130 ] || { kill "$coverage" 2>/dev/null; exit 130; }  # interrupted: the tool has said so
coverage_status=0
wait "$coverage" || coverage_status=$?
cat "$root/build/coverage-demo.log"
# The browser build compiles while the coverage build's programs run, at the lowest priority:
# those runs mostly wait on their virtual displays, and take the cores whenever they need them.
web=
if [ -x "$root/web/build_live" ]; then
    # (a configuring that failed is done again by the build, which then shows why)
    [ -z "$web_configure" ] || wait "$web_configure" || rm -f "$root/build/web/CMakeCache.txt"
    nice -n 19 "$root/tools/build.sh" web >"$root/build/web-demo.log" 2>&1 &
    web=$!
fi
if [ "$coverage_status" -eq 0 ]; then
    "$root/tools/lesson/lesson.py" "$root/build/coverage" "$root/build/release/bin" "$dir" || status=$?
else
    status=1
fi
if [ -n "$web" ]; then
    wait "$web" || true  # (where it failed, web/build_live builds again and shows why)
    cat "$root/build/web-demo.log"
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
