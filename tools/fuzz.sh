#!/usr/bin/env bash
# tools/fuzz.sh [SECONDS]: the picture reader, and the image transformations on the pictures it
# reads, side by side for SECONDS each (15 by default, at most a day): each fuzzer keeps one core
# busy. A crash's input is kept in build/fuzz/. The reader may allocate up to 2^31 - 1 bytes for
# a header that promises them: allow that. Everything else the fuzzers write (their corpora, and
# their scratch pictures in the temporary folder, which is theirs alone) goes when they end, on
# a signal too.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
seconds=${1:-15}
if [ $# -gt 1 ] || ! [[ $seconds =~ ^[1-9][0-9]{0,4}$ ]] || [ "$seconds" -gt 86400 ]; then
    echo "usage: ./lumenfold fuzz [SECONDS] (a whole number from 1 to 86400, a day)" >&2
    exit 2
fi
tools/build.sh fuzz
echo "==> fuzzing the picture reader and the image transformations side by side for $seconds s"
targets=(read_ppm_fuzz image_modules_fuzz)
pids=() running=()
scratch=$(mktemp -d build/fuzz/scratch.XXXXXX)
end() {
    [ ${#running[@]} -eq 0 ] || kill "${running[@]}" 2>/dev/null || true
    wait || true
    rm -rf "$scratch"
}
trap end EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

for k in "${!targets[@]}"; do
    mkdir "$scratch/corpus$k"
    TMPDIR=$root/$scratch "build/fuzz/bin/${targets[k]}" -max_total_time="$seconds" \
        -rss_limit_mb=4096 -malloc_limit_mb=2100 -artifact_prefix="build/fuzz/${targets[k]}-" \
        "$scratch/corpus$k" common/fuzz/corpus >"build/fuzz/${targets[k]}.log" 2>&1 &
    pids[k]=$!
done
running=("${pids[@]}")
status=0
for k in "${!targets[@]}"; do
    if wait "${pids[k]}"; then
        printf '    %s: %s\n' "${targets[k]}" "$(tail -n 1 "build/fuzz/${targets[k]}.log")"
    else
        status=$?
        cat "build/fuzz/${targets[k]}.log"
    fi
done
running=()
exit "$status"
