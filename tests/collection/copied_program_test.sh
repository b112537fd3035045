#!/usr/bin/env bash
# copied_program_test.sh ROOT SCRATCH: a new program is one new folder. In a copy of the tree
# at SCRATCH/tree, datastructures/prog/heapdrain is copied to heapecho with its names replaced
# inside (file names, targets, namespaces); nothing else is touched. heapecho must then be
# listed, built, run, shown on the gallery page and covered by its own and the collection's
# tests; and the folder check notices when its unit test goes. The copy's build folder shares
# the compiler cache, so only heapecho compiles afresh.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: copied_program_test.sh ROOT SCRATCH" >&2; exit 2; }
root=$1
scratch=$2
tree=$scratch/tree
rm -rf "$scratch"
mkdir -p "$tree"

fail() { echo "copied_program_test: $*" >&2; exit 1; }

# The tree as it stands, without what is built or installed into it (as .gitignore says).
tar -C "$root" --exclude=./.git --exclude=./build --exclude=./gallery --exclude=./node_modules \
    --exclude=__pycache__ -cf - . | tar -C "$tree" -xf -

room=$tree/datastructures/prog/heapecho
cp -r "$tree/datastructures/prog/heapdrain" "$room"
for file in "$room"/*; do
    sed -i 's/heapdrain/heapecho/g' "$file"
    case "$file" in *heapdrain*) mv "$file" "${file//heapdrain/heapecho}" ;; esac
done

cd "$tree"
listing=$(./lumenfold list)
grep -q '^  heapecho ' <<<"$listing" || fail "./lumenfold list does not show heapecho"
./lumenfold build release heapecho heapecho_tests failure_rules_test >/dev/null ||
    fail "./lumenfold build release heapecho failed (log: $tree/build/release.log)"
./lumenfold run heapecho "$scratch/gallery/heapecho" >"$scratch/run.log" 2>&1 ||
    fail "./lumenfold run heapecho failed: $(cat "$scratch/run.log")"
grep -q '^Lumenfold$' "$scratch/gallery/heapecho/stdout.txt" ||
    fail "heapecho's narration has no banner"
python3 tools/gallery.py page "$scratch/gallery"
grep -q 'id="heapecho"' "$scratch/gallery/index.html" ||
    fail "the gallery page does not show heapecho"

# Its own tests, and the collection's failure rules over it.
cd build/release
bin/heapecho_tests >"$scratch/heapecho_tests.log" 2>&1 ||
    fail "heapecho_tests failed: $(tail -n 30 "$scratch/heapecho_tests.log")"
listed=$(ctest -N -R 'FailureRules.*heapecho')
grep -q 'Test *#' <<<"$listed" || fail "the failure-rule table has no case of heapecho"
ctest -R 'FailureRules.*heapecho' -j 4 --output-on-failure >"$scratch/ctest.log" 2>&1 ||
    fail "the failure rules of heapecho failed: $(tail -n 30 "$scratch/ctest.log")"

# The folder check names what a folder lacks.
cd "$tree"
rm datastructures/prog/heapecho/number_queue_test.cpp
if python3 tools/entries.py check >"$scratch/check.log"; then
    fail "tools/entries.py check passes a folder without its unit test"
fi
grep -q '^datastructures/prog/heapecho: no number_queue_test.cpp' "$scratch/check.log" ||
    fail "tools/entries.py check does not name the missing unit test: $(cat "$scratch/check.log")"
echo "heapecho: listed, built, run, on the gallery page, its tests and the failure rules passed"
