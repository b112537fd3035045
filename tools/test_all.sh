#!/usr/bin/env bash
# tools/test_all.sh: ./lumenfold test once its packages are there. Fuzzing, the release build and
# its tests, the sanitizer build and its tests, then the front door's own tests beside the
# gallery's browser test (and the live pages' browser build), the live pages' tests where the
# tree has them, and the lesson pages' (with the coverage build). Each stage shows a short
# summary, and the output only of what failed; a summary of the stages ends it.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)
results=()
failures=0

say() { printf '==> %s\n' "$*"; }

# ctest_stage PRESET WHAT: runs a suite with its output in a log; prints ctest's summary, and
# the output of the failed tests only.
ctest_stage() {
    local preset=$1 what=$2 log=build/$1-tests.log
    say "running the $what (log in $log)"
    if ctest --preset "$preset" -j $((2 * jobs)) >"$log" 2>&1; then
        grep -E '^[0-9]+% tests passed|^Total Test time' "$log"
        return 0
    fi
    grep -v -E '^ *(Start +[0-9]+:|[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed)' "$log" || true
    echo "the $what failed: the whole output is in $log" >&2
    return 1
}

# The gallery in a real browser, written afresh over an earlier one into a scratch folder.
browser_tests() {
    tools/node_packages.sh && tools/gallery_test.sh build/release/bin build/test-gallery
}

# note NAME STATUS START: a stage's line in the summary.
note() {
    if [ "$2" -eq 0 ]; then
        results+=("$(printf '  %-17s passed (%d s)' "$1" $((SECONDS - $3)))")
    else
        results+=("$(printf '  %-17s FAILED (%d s)' "$1" $((SECONDS - $3)))")
        failures=$((failures + 1))
    fi
}

# stage NAME COMMAND ...: runs one stage and notes its outcome for the summary.
stage() {
    local name=$1 start=$SECONDS status=0
    shift
    "$@" || status=$?
    note "$name" "$status" "$start"
}

# built_then NAME BUILD-ARGUMENTS -- COMMAND ...: a stage that needs a build first.
built_then() {
    local name=$1 build=()
    shift
    while [ "$1" != -- ]; do build+=("$1"); shift; done
    shift
    if tools/build.sh "${build[@]}"; then
        stage "$name" "$@"
    else
        results+=("$(printf '  %-17s FAILED' "${name% tests} build")")
        failures=$((failures + 1))
    fi
}

stage "fuzzing" tools/fuzz.sh
built_then "release tests" release -- ctest_stage release "release tests"
built_then "sanitizer tests" asan lumenfold_tests -- \
    ctest_stage asan "tests under the address and undefined-behaviour sanitizers"
# Both wait on the X server or the browser much of the time, so they share the cores: the
# browser test runs beside the front door's, its output shown once both are done. The browser
# build of the live pages fills the cores they leave idle; the live pages' stage then finds it
# made (or, where it failed, builds again and shows why).
beside_start=$SECONDS
browser_tests >build/beside.log 2>&1 &
beside_pid=$!
web_pid=
if [ -x web/test_live ]; then
    tools/build.sh web >build/web-beside.log 2>&1 &
    web_pid=$!
fi
stage "front door" tools/front_door_test.sh
beside_status=0
wait "$beside_pid" || beside_status=$?
cat build/beside.log
note "browser tests" "$beside_status" "$beside_start"
if [ -n "$web_pid" ]; then
    wait "$web_pid" || true
    cat build/web-beside.log
    stage "live pages" web/test_live
fi
stage "lesson pages" tools/lesson/lesson_test.sh build/release/bin build/test-gallery
say "summary"
printf '%s\n' "${results[@]}"
[ "$failures" -eq 0 ] || { echo "$failures stage(s) failed" >&2; exit 1; }
