#!/usr/bin/env bash
# tools/build.sh PRESET [TARGET ...]: configures build/PRESET when it is new or the presets
# changed, then builds the targets (all by default), keeping the build's output in
# build/PRESET.log and counting its steps (files compiled, programs linked) on one updating line
# on a terminal, or in a line every ten seconds in a log. On failure it shows the compiler's
# errors. Two builds of one preset take turns. The front door and web/build_live both use it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"  # where the presets are
[ $# -ge 1 ] || { echo "usage: tools/build.sh PRESET [TARGET ...]" >&2; exit 2; }
preset=$1
shift
log=build/$preset.log
what=${*:-everything}
[ "$preset$#" != fuzz0 ] || what="the fuzzers"
[ "$preset$#" != web0 ] || what="the programs for the browser"
[ "$*" != lumenfold_tests ] || what="the tests and what they run"
[ $# -le 3 ] || what="$# targets"
targets=()
[ $# -eq 0 ] || targets=(--target "$@")

say() { printf '==> %s\n' "$*"; }

progress() {
    local line steps=0 last=$SECONDS
    exec 3>"$log"
    while IFS= read -r line; do
        printf '%s\n' "$line" >&3
        [[ $line =~ (Building|Linking|Precompiling)\ CXX|^\[[0-9]+/[0-9]+\] ]] || continue
        steps=$((steps + 1))
        if [ -t 1 ]; then
            printf '\r    %d steps done' "$steps"
        elif [ $((SECONDS - last)) -ge 10 ]; then
            printf '    %d steps done\n' "$steps"
            last=$SECONDS
        fi
    done
    exec 3>&-
    if [ -t 1 ]; then printf '\r                    \r'; fi
}

mkdir -p build
exec 9>"build/.$preset.lock"
flock -n 9 || { say "waiting for another build of $preset to end"; flock 9; }
start=$SECONDS
say "building $what ($preset; log in $log)"
cache=build/$preset/CMakeCache.txt
if ! {
    if [ ! -f "$cache" ] || [ CMakePresets.json -nt "$cache" ] || [ web/presets.json -nt "$cache" ]; then
        cmake --preset "$preset"
    fi && cmake --build --preset "$preset" -j "$(($(nproc) + 1))" "${targets[@]}"
} 2>&1 | progress; then
    grep -E -m 25 -B 2 -A 6 'error:|CMake Error|Error [0-9]+' "$log" || tail -n 40 "$log"
    echo "the build failed (the whole log: $log)" >&2
    exit 1
fi
say "built into build/$preset/bin/ in $((SECONDS - start)) s"
