#!/usr/bin/env bash
# tools/test_all.sh: ./lumenfold test once its packages are there. Fuzzing, the release build and
# its tests; then the front door's own tests beside the gallery's browser test and the live
# pages' tests (where the tree has them, with their browser build), while the sanitizer build,
# the tests under the sanitizers and the coverage build of the lesson pages run on the cores they
# leave idle; then the lesson pages' tests, alone, as they time things.
# Each stage shows a short summary, and the output only of what failed; a stage run beside
# another shows its output once it is done. A summary of the stages ends it.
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


# note NAME STATUS SECONDS: a stage's line in the summary.
note() {
    if [ "$2" -eq 0 ]; then
        results+=("$(printf '  %-17s passed (%d s)' "$1" "$3")")
    else
        results+=("$(printf '  %-17s FAILED (%d s)' "$1" "$3")")
        failures=$((failures + 1))
    fi
}

# stage NAME COMMAND ...: runs one stage and notes its outcome for the summary.
stage() {
    local name=$1 start=$SECONDS status=0
    shift
    "$@" || status=$?
    note "$name" "$status" $((SECONDS - start))
}

# build_failed NAME: the summary's line for the build that a stage needed and did not get.
build_failed() {
    results+=("$(printf '  %-17s FAILED' "${1% tests} build")")
    failures=$((failures + 1))
}

# beside NAME COMMAND ...: starts a stage in the background, its output in build/beside-NAME.log
# (a word for a space) until shown, and its status and time in that log's .status.
declare -A beside_pids
beside() {
    local name=$1 log="build/beside-${1// /-}.log"
    shift
    rm -f "$log.status"
    (
        start=$SECONDS status=0
        "$@" || status=$?
        echo "$status $((SECONDS - start))" >"$log.status"
    ) >"$log" 2>&1 &
    beside_pids[$name]=$!
}

# shown NAME [--unnoted]: waits for the stage started beside and shows its output; notes its
# outcome for the summary unless told not to.
shown() {
    local log="build/beside-${1// /-}.log" status=1 seconds=0
    wait "${beside_pids[$1]}"
    cat "$log"
    read -r status seconds <"$log.status" || true
    [ "${2:-}" = --unnoted ] || note "$1" "$status" "$seconds"
}

# The sanitizer build and its tests, then the coverage build of the lesson pages' stage, one
# after another. The tests' output and outcome wait in build/sanitizer-stage.log (and its
# .status) until shown; a failed sanitizer build leaves them out, and its stage then fails on the
# build's line. A failed coverage build shows in the lesson pages' stage, which builds again.
later_builds() {
    local start status=0
    if tools/build.sh asan lumenfold_tests; then
        start=$SECONDS
        ctest_stage asan "tests under the address and undefined-behaviour sanitizers" \
            >build/sanitizer-stage.log 2>&1 || status=$?
        echo "$status $((SECONDS - start))" >build/sanitizer-stage.log.status
    fi
    # shellcheck disable=SC2046  # one target a word
    tools/build.sh coverage $(python3 tools/gallery.py programs) || true
}

stage "fuzzing" tools/fuzz.sh
if tools/build.sh release; then
    stage "release tests" ctest_stage release "release tests"
else
    build_failed "release tests"
fi
# The front door's, the gallery's and the live pages' tests wait on the X server or a browser
# much of the time: they run side by side, and the later builds and the sanitizer tests fill the
# cores they leave idle.
rm -f build/sanitizer-stage.log.status
tools/node_packages.sh  # (for the browser tests' stages, which fail without them)
beside "builds" later_builds
# The gallery in a real browser, written afresh over an earlier one into a scratch folder.
beside "browser tests" tools/gallery_test.sh build/release/bin build/test-gallery
if [ -x web/test_live ]; then beside "live pages" web/test_live; fi
stage "front door" tools/front_door_test.sh
shown "browser tests"
if [ -x web/test_live ]; then shown "live pages"; fi
shown "builds" --unnoted
if read -r status seconds <build/sanitizer-stage.log.status 2>/dev/null; then
    cat build/sanitizer-stage.log
    note "sanitizer tests" "$status" "$seconds"
else
    build_failed "sanitizer tests"
fi
stage "lesson pages" tools/lesson/lesson_test.sh build/release/bin build/test-gallery
say "summary"
printf '%s\n' "${results[@]}"
[ "$failures" -eq 0 ] || { echo "$failures stage(s) failed" >&2; exit 1; }
