"""Running the programs: every one of them for the gallery (demo), or one in a reader's folder
(run).

A gallery's runs go into DIR/<name>/: the program's pictures (and their PNGs), stdout.txt,
stderr.txt and run.json (its time and status). A reader's run in their own folder leaves the
gallery as it is; a run in the gallery's own folder (the default) uses our samples only.
"""

import concurrent.futures
import difflib
import json
import os
import shlex
import shutil
import subprocess
import sys
import textwrap
import threading
import time

import door
import entries
import gallery_page
import ppm
from door import Failure, UsageError, say

ROOT = entries.ROOT
GALLERY = os.path.join(ROOT, "gallery")
BIN = os.path.join(ROOT, "build", "release", "bin")
TIMEOUT = 120
RUN_USAGE = "./lumenfold run NAME [DIR]"


def to_png(picture):
    """Converts a PPM to the PNG beside it; returns the PNG's path or None."""
    png = picture[: -len(".ppm")] + ".png"
    try:
        with open(picture, "rb") as source, door.replacing(png) as target:
            if subprocess.run(["pnmtopng"], stdin=source, stdout=target,
                              stderr=subprocess.DEVNULL).returncode:
                raise Failure(f"pnmtopng could not read {picture}")
    except Failure:
        return None
    return png


def write_samples(bin_dir, folder, names):
    if names:
        subprocess.run([os.path.join(bin_dir, "make_samples"), folder, *names], check=True,
                       stdout=subprocess.DEVNULL)


def run_console(entry, bin_dir, out):
    """Runs the program on our samples; returns its status and its own run time."""
    write_samples(bin_dir, out, entry.reads())
    with open(os.path.join(out, "stdout.txt"), "wb") as stdout, \
            open(os.path.join(out, "stderr.txt"), "wb") as stderr:
        start = time.monotonic()
        try:
            status = subprocess.run([os.path.join(bin_dir, entry.name)], cwd=out,
                                    stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr,
                                    timeout=TIMEOUT).returncode
        except subprocess.TimeoutExpired:
            stderr.write(f"gallery: stopped after {TIMEOUT} s\n".encode())
            status = 124
        return status, time.monotonic() - start


def window_shot(bin_dir, program, picture_path, keys, options=()):
    """Takes one screenshot; returns (status, stdout, stderr) of the program, and the tool's notes."""
    stem = picture_path[: -len(".ppm")]
    try:
        shot = subprocess.run([os.path.join(bin_dir, "window_shot"), *options, picture_path,
                               program, *keys],
                              cwd=os.path.dirname(picture_path), stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=TIMEOUT)
        status, notes = shot.returncode, shot.stderr
    except subprocess.TimeoutExpired:
        status, notes = 124, f"window_shot: stopped after {TIMEOUT} s\n".encode()
    captured = []
    for stream in ("stdout", "stderr"):
        path = f"{stem}.{stream}"
        if os.path.exists(path):
            with open(path, "rb") as file:
                captured.append(file.read())
            os.remove(path)
        else:
            captured.append(b"")
    return status, captured[0], captured[1] + notes


def run_windowed(entry, bin_dir, out, pool):
    """The screenshot after the shot keys, and the frames of the strip, all at once."""
    program = os.path.join(bin_dir, entry.name)
    count = entry.strip_frames()
    # window_shot --frames N writes the strip beside the screenshot, as screenshot-I.ppm.
    options = ["--frames", str(count)] if count else []
    shots = [pool.submit(window_shot, bin_dir, program, os.path.join(out, "screenshot.ppm"),
                         entry.shot_keys(), options)]
    if not count:
        for number, keys in enumerate(entry.strip(), 1):
            shots.append(pool.submit(window_shot, bin_dir, program,
                                     os.path.join(out, f"frame{number}.ppm"), keys))
    status, stdout, stderr = shots[0].result()
    for number in range(1, count + 1):
        frame = os.path.join(out, f"screenshot-{number}.ppm")
        if os.path.exists(frame):
            os.replace(frame, os.path.join(out, f"frame{number}.ppm"))
    with open(os.path.join(out, "stdout.txt"), "wb") as file:
        file.write(stdout)
    with open(os.path.join(out, "stderr.txt"), "wb") as file:
        file.write(stderr)
    for number, frame in enumerate(shots[1:], 1):
        frame_status, _, frame_notes = frame.result()
        if frame_status and not status:
            status = frame_status
            with open(os.path.join(out, "stderr.txt"), "ab") as file:
                file.write(f"frame {number}: ".encode() + frame_notes)
    return status


def run_one_for_gallery(entry, bin_dir, out, pool):
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    if entry.kind == "windowed":
        start = time.monotonic()
        status = run_windowed(entry, bin_dir, out, pool)
        seconds = time.monotonic() - start
    else:
        status, seconds = run_console(entry, bin_dir, out)
    record_run(out, seconds, status, entry.shot_keys() if entry.kind == "windowed" else None)
    return seconds, status


def record_run(out, seconds, status, shot_keys=None, note=""):
    for name in os.listdir(out):
        if name.endswith(".ppm"):
            to_png(os.path.join(out, name))
    door.write_atomically(os.path.join(out, "run.json"), json.dumps(
        {"seconds": round(seconds, 3), "status": status, "shot_keys": shot_keys, "note": note}))


def demo(bin_dir, folder):
    programs = entries.entries()
    door.make_folder(folder)
    # Only what an earlier run wrote goes, so that nothing stale stays on the page.
    for name in [e.name for e in programs] + ["source", "live"]:
        shutil.rmtree(os.path.join(folder, name), ignore_errors=True)
    if os.path.exists(os.path.join(folder, "index.html")):
        os.remove(os.path.join(folder, "index.html"))

    # Window shots wait on the X server more than on the processor: twice the cores this
    # process may run on.
    workers = min(16, 2 * len(os.sched_getaffinity(0)))
    done = [0]
    failed = []
    lock = threading.Lock()
    stopping = threading.Event()

    def run(entry, shot_pool):
        seconds, status = run_one_for_gallery(entry, bin_dir, os.path.join(folder, entry.name),
                                              shot_pool)
        with lock:
            if stopping.is_set():
                return
            done[0] += 1
            note = f"  failed (exit status {status})" if status else ""
            if status:
                failed.append(entry.name)
            print(f"[{done[0]}/{len(programs)}] {entry.name:<14} {seconds:5.2f} s{note}",
                  flush=True)

    say(f"running {len(programs)} programs, {workers} at a time")
    # Two pools: a program waiting for its shots must not hold the only free worker.
    with concurrent.futures.ThreadPoolExecutor(workers) as shot_pool, \
            concurrent.futures.ThreadPoolExecutor(workers) as program_pool:
        futures = []
        try:
            for entry in programs:
                futures.append(program_pool.submit(run, entry, shot_pool))
            for future in futures:
                future.result()
        except KeyboardInterrupt:
            # The programs already running end with the signal too; none is started after it.
            with lock:
                stopping.set()
            for future in futures:
                future.cancel()
            raise KeyboardInterrupt(f"the gallery in {folder} is not complete") from None
    gallery_page.write_page(folder, programs)
    say(f"gallery written to {os.path.join(folder, 'index.html')} "
        f"({len(failed)} of {len(programs)} programs failed)")
    return 1 if failed else 0


def run(arguments):
    """./lumenfold run NAME [DIR], from the reader's working folder."""
    if any(a in ("-h", "--help") for a in arguments):
        print(f"usage: {RUN_USAGE}\n"
              "  builds NAME and runs it in DIR on the pictures there (our samples for those "
              "missing),\n  or, without DIR, in gallery/NAME on our samples; "
              "./lumenfold list names the programs")
        return 0
    options = [a for a in arguments if a.startswith("-")]
    if options:
        raise UsageError(f"{RUN_USAGE} (the programs take no options such as {options[0]}; "
                         f"a folder of that name is ./{options[0]})")
    if not 1 <= len(arguments) <= 2:
        raise UsageError(RUN_USAGE)
    name = arguments[0]
    entry = entries.find(name)
    if entry is None:
        names = [e.name for e in entries.entries()]
        close = difflib.get_close_matches(name, names, n=1)
        guess = f" (did you mean {close[0]}?)" if close else ""
        print(f"no program called {name}{guess}; the programs are:", file=sys.stderr)
        print(textwrap.fill(" ".join(names), 100), file=sys.stderr)
        return 2
    ours = os.path.join(GALLERY, name)
    folder = os.path.abspath(arguments[1]) if len(arguments) == 2 else ours
    door.make_folder(folder)
    if subprocess.run([os.path.join(ROOT, "tools", "build.sh"), "release", name,
                       "make_samples"]).returncode:
        return 1
    return run_in(entry, folder, folder == ours)


def shown_path(path):
    """PATH as the reader would type it: relative to their folder when it is below it."""
    relative = os.path.relpath(path)
    return path if relative.startswith("..") else relative


def run_in(entry, folder, ours):
    """Runs ENTRY in FOLDER: on our samples when OURS (the gallery's folder), otherwise on the
    reader's pictures there, our samples for those missing."""
    program = os.path.join(BIN, entry.name)
    if entry.kind == "windowed":
        if not os.environ.get("DISPLAY"):
            raise Failure(f"{entry.name} opens a window, but DISPLAY is not set; the gallery has "
                          "its screenshot")
        say(f"running {entry.name} ({entry.get('ends', 'close its window to end it')})")
        return subprocess.run([program], cwd=folder).returncode

    shown = shown_path(folder)
    if ours:
        write_samples(BIN, folder, entry.reads())
        if entry.reads():
            say(f"using our sample {', '.join(entry.reads())} (for yours: "
                f"./lumenfold run {entry.name} YOUR-FOLDER)")
    for file in [] if ours else entry.reads():
        path = os.path.join(folder, file)
        if not os.path.lexists(path):
            write_samples(BIN, folder, [file])
            say(f"no {file} in {shown}: using our sample; put yours under that name")
            continue
        reason = ppm.problem(path)
        if reason:
            print(f"{os.path.join(shown, file)}: {reason}.", file=sys.stderr)
            print(f"Make it readable with: ./lumenfold picture YOUR-PICTURE {file} "
                  f"{shlex.quote(shown)}", file=sys.stderr)
            return 1
        say(f"using your {file} in {shown}")
    others = sorted(f for f in os.listdir(folder) if f.endswith(".ppm")
                    and f not in entry.reads() and f not in entry.writes())
    if others:
        say(f"{shown} also holds {', '.join(others)}; {entry.name} reads only "
            f"{', '.join(entry.reads()) or 'no picture'}")

    say(f"running {entry.name} in {shown}")
    start = time.monotonic()
    status = tee_run(program, folder)
    seconds = time.monotonic() - start
    for file in entry.writes():
        if os.path.exists(os.path.join(folder, file)):
            png = to_png(os.path.join(folder, file))
            if png:
                say(f"{entry.name} wrote {os.path.join(shown, file)}; to view it: "
                    f"xdg-open {shlex.quote(shown_path(png))}")
    if status:
        say(f"{entry.name} failed (exit status {status})")
    if ours and os.path.exists(os.path.join(GALLERY, "index.html")):
        record_run(folder, seconds, status, note="run by ./lumenfold run")
        gallery_page.write_page(GALLERY, entries.entries())
        say(f"refreshed its gallery entry: {os.path.join(GALLERY, 'index.html')}#{entry.name}")
    return status


def tee_run(program, folder):
    """Runs PROGRAM in FOLDER with the terminal's input; its output is shown and kept."""
    with open(os.path.join(folder, "stdout.txt"), "wb") as out_file, \
            open(os.path.join(folder, "stderr.txt"), "wb") as err_file:
        child = subprocess.Popen([program], cwd=folder, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)

        def copy(source, target, screen):
            for line in iter(source.readline, b""):
                target.write(line)
                screen.write(line)
                screen.flush()

        threads = [threading.Thread(target=copy, args=(child.stdout, out_file, sys.stdout.buffer)),
                   threading.Thread(target=copy, args=(child.stderr, err_file, sys.stderr.buffer))]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        return child.wait()
