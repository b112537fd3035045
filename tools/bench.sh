#!/usr/bin/env bash
# tools/bench.sh [--runs N] [SIZE ...]: times every console image program natively (tools/bench,
# which prints each beside the time of only reading its inputs and writing its outputs), then in
# its live page in headless Chromium against the native program (web/bench_live.js), at each
# SIZE (default 4096) where the gallery's live pages are built.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
# shellcheck disable=SC2046  # one target a word
tools/build.sh release bench $(python3 tools/gallery.py targets)
build/release/bin/bench "$@"

sizes=()
while [ $# -gt 0 ]; do
    case $1 in
        --runs) shift 2 ;;
        *) sizes+=("$1"); shift ;;
    esac
done
live=gallery/live
if [ ! -f "$live/console.js" ]; then
    echo "==> no live pages in $live: ./lumenfold demo builds them, then bench times them too"
    exit 0
fi
tools/node_packages.sh
for size in "${sizes[@]:-4096}"; do
    echo "==> the live pages in headless Chromium, $size x $size"
    node web/bench_live.js "$live" build/release/bin "$size"
done
