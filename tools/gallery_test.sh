#!/usr/bin/env bash
# tools/gallery_test.sh BIN DIR: the gallery's own test, run by ./lumenfold test. Writes a
# gallery of every program of BIN into DIR over an earlier one with stale files planted in it,
# checks that none of them is left, then checks the page in headless Chromium
# (gallery_browser_test.js). Needs the node packages of package.json (npm ci) and chromium.
set -euo pipefail

tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ $# -eq 2 ] || { echo "usage: tools/gallery_test.sh BIN DIR" >&2; exit 2; }
bin=$1 dir=$2
log=$dir.log

# What an earlier run could have left: a program's old output, an old live page, old sources.
mkdir -p "$dir/ringwarp" "$dir/live" "$dir/source"
stale=("$dir/ringwarp/stale.ppm" "$dir/live/stale.html" "$dir/source/stale.cpp.html")
touch "${stale[@]}"

echo "==> writing a scratch gallery into $dir (log in $log)"
if ! python3 "$tools/gallery.py" demo "$bin" "$dir" >"$log" 2>&1; then
    cat "$log"
    exit 1
fi
left=()
for file in "${stale[@]}"; do
    [ ! -e "$file" ] || left+=("$file")
done
if [ ${#left[@]} -gt 0 ]; then
    echo "FAIL a second demo leaves stale files behind: ${left[*]}"
    exit 1
fi
echo "ok   a second demo leaves nothing of the first behind"

mapfile -t names < <(python3 "$tools/gallery.py" programs)
node "$tools/gallery_browser_test.js" "$dir" "${names[@]}"
