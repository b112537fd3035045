#!/usr/bin/env bash
# The front door's own test, run by ./lumenfold test. In a scratch copy of the tree (the files
# as they are now, tracked or new), it does what a newcomer does first and checks what they
# would see: the usage and the program list, a build error, an edited program, sample names,
# a folder of their own given relative to another working folder, their own pictures (16-bit
# PNG, JPEG, a PPM with a comment, grey PNG), the gallery entry refreshed after `run` and left
# alone by a run in their own folder, every text program run at once, the rough edges (a file as
# a folder, options, a misspelt name, a FIFO or device as input, ports) each in one line, commands
# that paste, fuzz and demo stopped by a signal, the picture tool's own tests, and no rebuild
# between the build of the tests and `run`. Needs the packages of ./lumenfold deps.
set -uo pipefail

source_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lumenfold-front-door.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/tree
work=$scratch/elsewhere
mkdir -p "$tree" "$work"
(cd "$source_root" && git ls-files -z -co --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$tree"

passed=0
failed=0
out=$scratch/out.txt

# expect WHAT STATUS COMMAND ...: runs COMMAND (output in $out, standard input empty) and checks
# its exit status.
expect() {
    local what=$1 want=$2 status=0
    shift 2
    "$@" </dev/null >"$out" 2>&1 || status=$?
    if [ "$status" -eq "$want" ]; then
        return 0
    fi
    echo "FAIL $what: exit status $status, expected $want; its output:"
    sed 's/^/    /' "$out" | tail -n 30
    return 1
}

# saying WHAT TEXT: the last command's output contains TEXT.
saying() {
    if grep -qF -- "$2" "$out"; then
        return 0
    fi
    echo "FAIL $1: the output lacks \"$2\"; it was:"
    sed 's/^/    /' "$out" | tail -n 30
    return 1
}

case_done() {
    if [ "$1" -eq 0 ]; then
        echo "ok   $2"
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
}

# check NAME BODY-FUNCTION: one case; its body fails at its first wrong fact.
check() {
    local status=0
    "$2" || status=$?
    case_done "$status" "$1"
}

door=$tree/lumenfold

usage_and_list() {
    local option
    for option in help -h --help; do
        expect "$option" 0 "$door" "$option" && saying "$option" "usage: ./lumenfold COMMAND" || return 1
    done
    for command in demo test run picture samples list build deps fuzz bench serve readme help; do
        saying "the usage" "  $command " || return 1
    done
    expect "an unknown command" 2 "$door" nosuch && saying "an unknown command" "unknown command: nosuch" &&
        expect "list" 0 "$door" list || return 1
    [ "$(grep -c '^  [a-z]' "$out")" -eq 30 ] || { echo "FAIL list: not 30 programs"; return 1; }
    saying "list" "Coordinate pipelines (coordpipelines/)" &&
        saying "list" "  ringwarp      console image  Log-polar form of a picture" &&
        saying "list" "Animation (dynamic/)"
}
check "help, -h and --help print the usage and exit 0; list prints 30 programs by topic" usage_and_list

readme_table() {
    expect "the README check" 0 "$door" readme --check || return 1
    sed -i 's/^summary: Log-polar form/summary: The log-polar form/' "$tree/coordpipelines/prog/ringwarp/gallery.txt"
    expect "the README check after an edit" 1 "$door" readme --check &&
        saying "the README check" "./lumenfold readme rewrites it" &&
        expect "readme" 0 "$door" readme &&
        grep -qF "| The log-polar form of a picture" "$tree/README.md" &&
        expect "the README check once rewritten" 0 "$door" readme --check
}
check "the README's program table is the gallery.txt files'; readme rewrites it" readme_table

heapdrain=$tree/datastructures/prog/heapdrain/main.cpp
build_error() {
    cp "$heapdrain" "$scratch/heapdrain.cpp"
    sed -i 's/^int main() {$/int main() { int broken = ;/' "$heapdrain"
    grep -q 'int broken = ;' "$heapdrain" || { echo "FAIL build error: could not break main.cpp"; return 1; }
    expect "run after a broken edit" 1 "$door" run heapdrain "$work/heap" &&
        saying "a build error" "main.cpp" && saying "a build error" "error:" &&
        saying "a build error" "the build failed"
}
check "a build error prints the compiler's error and 'the build failed', exit status 1" build_error

edited_program() {
    cp "$scratch/heapdrain.cpp" "$heapdrain"
    sed -i 's/First, I add 100 integer numbers randomly\./Edited: 100 numbers go in./' "$heapdrain"
    expect "run after an edit" 0 "$door" run heapdrain "$work/heap" &&
        saying "run after an edit" "Edited: 100 numbers go in." &&
        grep -qxF "Edited: 100 numbers go in." "$work/heap/stdout.txt"
}
check "run after an edit builds and runs the edited program" edited_program

no_rebuild() {
    local binary=$tree/build/release/bin/heapdrain before after
    before=$(stat -c %Y.%y "$binary")
    # What ./lumenfold test builds, with the very same flags: then run again.
    expect "building the tests" 0 bash -c "cd '$tree' && cmake --build --preset release --target heapdrain_tests" &&
        expect "run again" 0 "$door" run heapdrain "$work/heap" || return 1
    after=$(stat -c %Y.%y "$binary")
    [ "$before" = "$after" ] || { echo "FAIL no rebuild: heapdrain was rebuilt ($before, then $after)"; return 1; }
}

samples_by_name() {
    expect "an unknown sample" 2 "$door" samples "$work/samples" nosuch.ppm || return 1
    expect "one sample" 0 "$door" samples "$work/samples" fillex.ppm || return 1
    [ "$(ls "$work/samples")" = fillex.ppm ] || { echo "FAIL one sample: wrote $(ls "$work/samples")"; return 1; }
    [ "$(head -c 15 "$work/samples/fillex.ppm")" = "$(printf 'P6\n400 300\n255\n')" ] ||
        { echo "FAIL one sample: fillex.ppm's header"; return 1; }
}
check "samples writes the pictures named, and an unknown name fails (status 2)" samples_by_name

relative_folder() {
    (cd "$work" && expect "run with a relative folder" 0 "$door" run ringwarp pics) &&
        saying "run ringwarp" "no cambridge512.ppm in pics: using our sample" &&
        saying "run ringwarp" "ringwarp wrote pics/logpolar.ppm" || return 1
    [ -f "$work/pics/logpolar.ppm" ] && [ -f "$work/pics/logpolar.png" ] && [ ! -e "$tree/pics" ] ||
        { echo "FAIL relative folder: logpolar.ppm and .png are not in the user's pics/"; return 1; }
    [ "$(head -c 15 "$work/pics/logpolar.ppm")" = "$(printf 'P6\n512 512\n255\n')" ]
}
check "run NAME DIR takes DIR from the user's working folder, says it used our sample" relative_folder

# A 2 x 1 picture with 16-bit samples (65535, 32896, 0) and (0, 257, 65535): 8 bits keep the
# high byte, (255, 128, 0) and (0, 1, 255).
printf 'P6\n2 1\n65535\n\377\377\200\200\000\000\000\000\001\001\377\377' >"$scratch/wide.ppm"
pnmtopng "$scratch/wide.ppm" >"$scratch/wide16.png" 2>/dev/null
printf 'P5\n2 1\n255\n\020\360' >"$scratch/grey.pgm"
pnmtopng "$scratch/grey.pgm" >"$scratch/grey.png" 2>/dev/null
pamdepth 255 "$scratch/wide.ppm" 2>/dev/null | pnmtojpeg >"$scratch/photo.jpg" 2>/dev/null
printf 'P6\n# made by hand\n1 1\n255\nabc' >"$scratch/comment.ppm"

# converted WHAT PHOTO EXPECTED-FILE: the picture command turns PHOTO into EXPECTED's bytes.
converted() {
    rm -f "$work/own/cambridge512.ppm"
    expect "picture $1" 0 "$door" picture "$2" cambridge512.ppm "$work/own" || return 1
    cmp -s "$work/own/cambridge512.ppm" "$3" ||
        { echo "FAIL picture $1: $(xxd "$work/own/cambridge512.ppm" | head -n 2)"; return 1; }
}

own_pictures() {
    printf 'P6\n2 1\n255\n\377\200\000\000\001\377' >"$scratch/wide8.ppm"
    printf 'P6\n2 1\n255\n\020\020\020\360\360\360' >"$scratch/grey8.ppm"
    printf 'P6\n1 1\n255\nabc' >"$scratch/comment8.ppm"
    # A JPEG is lossy: its reference is netpbm's own decoding of the same file.
    jpegtopnm "$scratch/photo.jpg" 2>/dev/null | ppmtoppm >"$scratch/photo8.ppm"
    converted "a 16-bit PNG" "$scratch/wide16.png" "$scratch/wide8.ppm" &&
        converted "a grey PNG" "$scratch/grey.png" "$scratch/grey8.ppm" &&
        converted "a PPM with a comment" "$scratch/comment.ppm" "$scratch/comment8.ppm" &&
        converted "a JPEG" "$scratch/photo.jpg" "$scratch/photo8.ppm" || return 1
    expect "picture by program name" 0 "$door" picture "$scratch/wide16.png" ringwarp "$work/own" &&
        saying "picture" "run it with: ./lumenfold run ringwarp" &&
        expect "picture for two inputs" 1 "$door" picture "$scratch/wide16.png" twinpane "$work/own" &&
        saying "picture for two inputs" "bookcovers1.ppm, bookcovers2.ppm"
}
check "picture converts a 16-bit PNG, a grey PNG, a commented PPM and a JPEG to 8-bit P6" own_pictures

checked_inputs() {
    mkdir -p "$work/mine"
    cp "$scratch/wide.ppm" "$work/mine/cambridge512.ppm"
    expect "run on a 16-bit PPM" 1 "$door" run ringwarp "$work/mine" &&
        saying "run on a 16-bit PPM" "samples run up to 65535" &&
        saying "run on a 16-bit PPM" "./lumenfold picture YOUR-PICTURE cambridge512.ppm" || return 1
    [ ! -e "$work/mine/logpolar.ppm" ] || { echo "FAIL: ringwarp ran on a 16-bit picture"; return 1; }
    cp "$scratch/comment.ppm" "$work/mine/cambridge512.ppm"
    expect "run on a commented PPM" 1 "$door" run ringwarp "$work/mine" &&
        saying "run on a commented PPM" "comment" || return 1
    cp "$scratch/wide8.ppm" "$work/mine/cambridge512.ppm"
    cp "$scratch/grey8.ppm" "$work/mine/holiday.ppm"
    expect "run on the user's picture" 0 "$door" run ringwarp "$work/mine" &&
        saying "run on the user's picture" "using your cambridge512.ppm" &&
        saying "run on the user's picture" "also holds holiday.ppm" &&
        [ "$(head -c 11 "$work/mine/logpolar.ppm")" = "$(printf 'P6\n2 1\n255\n')" ]
}
check "run checks the user's pictures first and says which it uses" checked_inputs

gallery_refresh() {
    local sources=$tree/gallery/source/datastructures/prog kept
    expect "a gallery page" 0 python3 "$tree/tools/gallery.py" page "$tree/gallery" || return 1
    kept=$(stat -c %i "$sources/roomledger/main.cpp.html")
    echo "// edited once more" >>"$heapdrain"
    expect "run heapdrain in the gallery" 0 "$door" run heapdrain &&
        saying "run heapdrain" "refreshed its gallery entry" || return 1
    grep -qxF "Edited: 100 numbers go in." "$tree/gallery/heapdrain/stdout.txt" &&
        grep -qF "Edited: 100 numbers go in." "$tree/gallery/index.html" ||
        { echo "FAIL gallery refresh: the page lacks heapdrain's new narration"; return 1; }
    grep -qF "edited once more" "$sources/heapdrain/main.cpp.html" ||
        { echo "FAIL gallery refresh: heapdrain's source page lacks the edit"; return 1; }
    # A source page whose file has not changed is kept, not highlighted again.
    [ "$(stat -c %i "$sources/roomledger/main.cpp.html")" = "$kept" ] &&
        [ ! -e "$tree/gallery/source.earlier" ] ||
        { echo "FAIL gallery refresh: an unchanged source page was made again, or the old ones stayed"; return 1; }
}
check "after run NAME, the gallery shows what it made and its edited source; unchanged source pages are kept" gallery_refresh

# The gallery's files that a reader's run must leave as they are.
gallery_state() {
    (cd "$tree/gallery" && find . -type f ! -name '*.png' -print0 | sort -z | xargs -0 md5sum)
}

readers_run() {
    local before sample=$scratch/sample
    mkdir -p "$sample" && "$tree/build/release/bin/make_samples" "$sample" cambridge512.ppm >/dev/null &&
        expect "run ringwarp in the gallery" 0 "$door" run ringwarp || return 1
    before=$(gallery_state)
    expect "picture into a folder of one's own" 0 "$door" picture "$scratch/wide16.png" ringwarp "$work/photo" &&
        expect "run on one's own picture" 0 "$door" run ringwarp "$work/photo" &&
        saying "run on one's own picture" "using your cambridge512.ppm" || return 1
    [ "$before" = "$(gallery_state)" ] ||
        { echo "FAIL a reader's run changed the gallery:"; diff <(echo "$before") <(gallery_state); return 1; }
    # A picture of one's own left in the gallery's folder is not taken for ours, nor for yours.
    cp "$work/photo/cambridge512.ppm" "$tree/gallery/ringwarp/cambridge512.ppm"
    expect "a plain run" 0 "$door" run ringwarp && saying "a plain run" "using our sample cambridge512.ppm" &&
        cmp -s "$sample/cambridge512.ppm" "$tree/gallery/ringwarp/cambridge512.ppm" ||
        { echo "FAIL a plain run did not run on our sample"; return 1; }
}
check "a run in one's own folder leaves the gallery alone; a plain run always uses our samples" readers_run

# Every console text program runs at once, each refreshing the same gallery page.
concurrent_runs() {
    local names name pids=() failures=0 k
    mapfile -t names < <(python3 "$tree/tools/gallery.py" programs "console text")
    [ "${#names[@]}" -ge 2 ] || { echo "FAIL the entries list ${#names[@]} text programs"; return 1; }
    expect "building the text programs" 0 "$tree/tools/build.sh" release "${names[@]}" make_samples ||
        return 1
    for k in "${!names[@]}"; do
        "$door" run "${names[k]}" </dev/null >"$scratch/concurrent-$k.txt" 2>&1 &
        pids[k]=$!
    done
    for k in "${!names[@]}"; do
        if ! wait "${pids[k]}" || grep -q Traceback "$scratch/concurrent-$k.txt"; then
            echo "FAIL ${names[k]} run beside the other text programs:"
            sed 's/^/    /' "$scratch/concurrent-$k.txt" | tail -n 20
            failures=$((failures + 1))
        fi
    done
    for name in "${names[@]}"; do
        python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$tree/gallery/$name/run.json" 2>/dev/null &&
            grep -qF "<section class=\"program\" id=\"$name\">" "$tree/gallery/index.html" ||
            { echo "FAIL $name's gallery entry after the runs at once"; failures=$((failures + 1)); }
    done
    left=$(find "$tree/gallery" -maxdepth 2 -name '.*.*' | head -n 3)
    [ -z "$left" ] || { echo "FAIL temporaries left in the gallery: $left"; failures=$((failures + 1)); }
    [ "$failures" -eq 0 ]
}
check "the text programs run at once all succeed and leave a whole page" concurrent_runs

# failing WHAT STATUS LINES TEXT COMMAND ...: COMMAND (within 30 s, standard input empty) ends
# with STATUS and LINES lines on standard error, the first holding TEXT, and no traceback.
failing() {
    local what=$1 want=$2 lines=$3 text=$4 status=0
    shift 4
    timeout 30 "$@" </dev/null >"$out" 2>"$scratch/err.txt" || status=$?
    if [ "$status" -ne "$want" ] || [ "$(wc -l <"$scratch/err.txt")" -ne "$lines" ] ||
        ! head -n 1 "$scratch/err.txt" | grep -qF -- "$text" || grep -q Traceback "$scratch/err.txt"; then
        echo "FAIL $what: status $status (expected $want), standard error (expected $lines lines, the first with \"$text\"):"
        sed 's/^/    /' "$scratch/err.txt" | tail -n 20
        return 1
    fi
}

rough_edges() {
    local file=$work/a-file fifo=$work/fifo-input device=$work/device-input
    touch "$file"
    mkdir -p "$fifo" "$device"
    mkfifo "$fifo/cambridge512.ppm"
    ln -sf /dev/zero "$device/cambridge512.ppm"
    printf 'shopping: milk, eggs\n' >"$work/notes.txt"
    failing "run NAME FILE" 1 1 "$file cannot be a folder" "$door" run ringwarp "$file" &&
        failing "run NAME FILE/sub" 1 1 "$file/sub cannot be a folder" "$door" run ringwarp "$file/sub" &&
        failing "demo FILE" 1 1 "$file cannot be a folder" "$door" demo "$file" &&
        failing "samples FILE" 1 1 "File exists" "$door" samples "$file" &&
        failing "an option after a name" 2 1 "no options such as -v" "$door" run ringwarp -v &&
        failing "run with nothing" 2 1 "usage: ./lumenfold run NAME [DIR]" "$door" run &&
        failing "a misspelt name" 2 5 "no program called ringwrap (did you mean ringwarp?)" "$door" run ringwrap &&
        failing "a FIFO as input" 1 2 "cambridge512.ppm: it is not a regular file" "$door" run ringwarp "$fifo" &&
        failing "a device as input" 1 2 "cambridge512.ppm: it is not a regular file" "$door" run ringwarp "$device" &&
        failing "a non-picture" 1 1 "is not a PNG, JPEG, GIF, BMP, TIFF or netpbm picture" "$door" picture "$work/notes.txt" ringwarp "$work" &&
        failing "fuzz 0 s" 2 1 "usage: ./lumenfold fuzz" "$door" fuzz 0 &&
        failing "fuzz for more than a day" 2 1 "usage: ./lumenfold fuzz" "$door" fuzz 86401 &&
        failing "fuzz for 1e3 s" 2 1 "usage: ./lumenfold fuzz" "$door" fuzz 1e3 &&
        failing "serve where there is no gallery" 1 1 "no gallery in $work" "$door" serve "$work" &&
        failing "serve on a port that is not one" 2 1 "not 70000" env PORT=70000 "$door" serve "$tree/gallery" &&
        failing "serve on a port of letters" 2 1 "not eighty" env PORT=eighty "$door" serve "$tree/gallery" || return 1
    expect "run NAME --help" 0 "$door" run ringwarp --help && saying "run --help" "usage: ./lumenfold run NAME [DIR]" &&
        [ ! -e "$tree/--help" ] && [ ! -e "$tree/gallery/--help" ]
}
check "each rough edge gets one line and its status (2 for a usage error), never a traceback" rough_edges

pasted_command() {
    local folder="$work/my photos" command
    expect "picture into a folder with a space" 0 "$door" picture "$scratch/wide16.png" ringwarp "$folder" || return 1
    command=$(sed -n 's/^==> run it with: //p' "$out")
    [ -n "$command" ] || { echo "FAIL no run-it-with line"; return 1; }
    expect "the printed command, pasted" 0 bash -c "cd '$tree' && $command" &&
        saying "the printed command" "using your cambridge512.ppm in $folder"
}
check "the command that picture prints runs as pasted, a space in its folder too" pasted_command

serve_ports() {
    local pid port status=0
    PORT=0 setsid "$door" serve "$tree/gallery" </dev/null >"$scratch/serve.txt" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        port=$(sed -n 's|.*http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$scratch/serve.txt")
        [ -z "$port" ] || break
        sleep 0.1
    done
    if [ -z "$port" ] || [ "$port" -eq 0 ]; then
        echo "FAIL PORT=0 announced no real port:"; cat "$scratch/serve.txt"; status=1
    elif ! python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1]).read()' \
        "http://127.0.0.1:$port/index.html"; then
        echo "FAIL the announced port $port does not serve the page"; status=1
    else
        failing "serve on a busy port" 1 1 "cannot listen on port $port (Address already in use)" \
            env PORT="$port" "$door" serve "$tree/gallery" || status=1
    fi
    kill -TERM -- "-$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return "$status"
}
check "PORT=0 serves on the port it announces, and a busy port is one line" serve_ports

# The fuzz runner in the source tree (its fuzz build is the one ./lumenfold test has made just
# before), stopped by a signal once both fuzzers run and each has written its scratch picture.
fuzz_stopped() {
    local pid fuzzers=() k fuzzing
    (cd "$source_root" && exec setsid tools/fuzz.sh 600 </dev/null >"$scratch/fuzz.txt" 2>&1) &
    pid=$!
    for _ in $(seq 600); do
        mapfile -t fuzzers < <(pgrep -g "$pid" -f 'bin/(read_ppm|image_modules)_fuzz ')
        [ ${#fuzzers[@]} -lt 2 ] || break
        sleep 0.2
    done
    [ ${#fuzzers[@]} -eq 2 ] || { echo "FAIL the fuzzers did not start:"; cat "$scratch/fuzz.txt"; kill -- "-$pid"; return 1; }
    # Each fuzzer keeps a core busy: both are stopped as soon as they are at work, not a second later.
    for _ in $(seq 600); do
        fuzzing=0
        for k in "${fuzzers[@]}"; do
            compgen -G "$source_root/build/fuzz/scratch.*/*_fuzz.$k.ppm" >/dev/null && fuzzing=$((fuzzing + 1))
        done
        [ "$fuzzing" -lt 2 ] || break
        sleep 0.05
    done
    [ "$fuzzing" -eq 2 ] || { echo "FAIL the fuzzers wrote no scratch pictures:"; cat "$scratch/fuzz.txt"; kill -- "-$pid"; return 1; }
    kill -TERM "$pid"
    wait "$pid"
    for k in "${fuzzers[@]}"; do
        if kill -0 "$k" 2>/dev/null; then echo "FAIL fuzzer $k runs on"; return 1; fi
        if ls /tmp/*_fuzz."$k".ppm 2>/dev/null; then echo "FAIL fuzzer $k's scratch picture is left"; return 1; fi
    done
    if ls -d "$source_root"/build/fuzz/scratch.* 2>/dev/null; then echo "FAIL the corpus folders are left"; return 1; fi
}
check "fuzz stopped by a signal ends its fuzzers and leaves no scratch files" fuzz_stopped

interrupted_demo() {
    # Ctrl-C on a terminal reaches the whole foreground group: here, a group of its own.
    python3 - "$tree/tools/gallery.py" "$source_root/build/release/bin" "$scratch/interrupted" <<'PYTHON'
import os, signal, subprocess, sys
tool, binaries, folder = sys.argv[1:]
demo = subprocess.Popen([sys.executable, tool, "demo", binaries, folder], stdout=subprocess.PIPE,
                        stderr=subprocess.PIPE, text=True, start_new_session=True,
                        preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
first = demo.stdout.readline() + demo.stdout.readline()
os.killpg(demo.pid, signal.SIGINT)
rest, stderr = demo.communicate(timeout=60)
done = (first + rest).count("/30] ")
if demo.returncode != 130 or stderr.strip() != f"demo: interrupted; the gallery in {folder} is not complete" \
        or done == 30 or os.path.exists(os.path.join(folder, "index.html")):
    print(f"FAIL Ctrl-C in demo: status {demo.returncode}, {done} programs reported, standard error:")
    print(stderr)
    sys.exit(1)
PYTHON
}
check "Ctrl-C in demo stops it in one line, status 130, with no page written" interrupted_demo

picture_tool() {
    (cd "$tree/tools" && python3 -m unittest -q picture_test) >"$scratch/picture_test.txt" 2>&1 ||
        { sed 's/^/    /' "$scratch/picture_test.txt"; return 1; }
}
check "the picture tool's refusals, modes and signals (tools/picture_test.py)" picture_tool

check "building the tests and running again does not rebuild the program" no_rebuild

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
