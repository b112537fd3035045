#!/usr/bin/env python3
"""The gallery and the program table, made from each program's gallery.txt and its run.

  gallery.py demo BIN DIR        runs every program (windows on virtual displays, several at
                                 once) into DIR/<name>/ and writes DIR/index.html
  gallery.py page DIR            writes DIR/index.html again from the runs already in DIR
  gallery.py run BIN NAME DIR    runs one program in DIR on the user's pictures or our samples,
                                 then refreshes its entry in the gallery beside BIN's tree
  gallery.py list                every program with its kind and summary, by topic
  gallery.py programs            the program names, one a line
  gallery.py targets [NAME ...]  the build targets that running them needs
  gallery.py readme [--check]    writes README.md's program table (--check: fails if it differs)
"""

import concurrent.futures
import signal
import html
import json
import os
import shutil
import string
import subprocess
import sys
import threading
import time

import entries
import picture

ROOT = entries.ROOT
GALLERY = os.path.join(ROOT, "gallery")
PAGE_WIDTH = 1024  # pictures wider than this are shown at an integer fraction of their size
FRAME_WIDTH = 400  # the same for the frames of a strip
SMALL = 128  # pictures at most this wide are enlarged by a whole factor, pixels kept sharp
LONG_NARRATION = 30  # lines; longer narration is folded away
TIMEOUT = 120


def say(text):
    print(f"==> {text}", flush=True)


# ---------------------------------------------------------------------------------------------
# Running the programs


def to_png(ppm):
    """Converts a PPM to the PNG beside it; returns the PNG's path or None."""
    png = ppm[: -len(".ppm")] + ".png"
    with open(ppm, "rb") as source, open(png, "wb") as target:
        ok = subprocess.run(["pnmtopng"], stdin=source, stdout=target,
                            stderr=subprocess.DEVNULL).returncode == 0
    if not ok:
        os.remove(png)
    return png if ok else None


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
        captured.append(open(path, "rb").read() if os.path.exists(path) else b"")
        if os.path.exists(path):
            os.remove(path)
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
    with open(os.path.join(out, "run.json"), "w", encoding="utf-8") as file:
        json.dump({"seconds": round(seconds, 3), "status": status, "shot_keys": shot_keys,
                   "note": note}, file)


def demo(bin_dir, folder):
    programs = entries.entries()
    os.makedirs(folder, exist_ok=True)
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

    def run(entry, shot_pool):
        seconds, status = run_one_for_gallery(entry, bin_dir, os.path.join(folder, entry.name),
                                              shot_pool)
        with lock:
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
        for future in [program_pool.submit(run, e, shot_pool) for e in programs]:
            future.result()
    write_page(folder, programs)
    say(f"gallery written to {os.path.join(folder, 'index.html')} "
        f"({len(failed)} of {len(programs)} programs failed)")
    return 1 if failed else 0


# ---------------------------------------------------------------------------------------------
# One program in the user's folder


def run(bin_dir, name, folder):
    entry = entries.find(name)
    if entry is None:
        print(f"no program called {name}; the programs are:", file=sys.stderr)
        print(" ".join(e.name for e in entries.entries()), file=sys.stderr)
        return 2
    program = os.path.join(bin_dir, name)
    os.makedirs(folder, exist_ok=True)
    if entry.kind == "windowed":
        if not os.environ.get("DISPLAY"):
            print(f"{name} opens a window, but DISPLAY is not set; the gallery has its "
                  "screenshot", file=sys.stderr)
            return 1
        say(f"running {name} ({entry.get('ends', 'close its window to end it')})")
        return subprocess.run([program], cwd=folder).returncode

    shown = os.path.relpath(folder) if not os.path.relpath(folder).startswith("..") else folder
    for file in entry.reads():
        path = os.path.join(folder, file)
        if not os.path.exists(path):
            write_samples(bin_dir, folder, [file])
            say(f"no {file} in {shown}: using our sample; put yours under that name")
            continue
        reason = picture.problem(path)
        if reason:
            print(f"{os.path.join(shown, file)}: {reason}.", file=sys.stderr)
            print(f"Make it readable with: ./lumenfold picture YOUR-PICTURE {file} {shown}",
                  file=sys.stderr)
            return 1
        say(f"using your {file} in {shown}")
    others = sorted(f for f in os.listdir(folder) if f.endswith(".ppm")
                    and f not in entry.reads() and f not in entry.writes())
    if others:
        say(f"{shown} also holds {', '.join(others)}; {name} reads only "
            f"{', '.join(entry.reads()) or 'no picture'}")

    say(f"running {name} in {shown}")
    start = time.monotonic()
    status = tee_run(program, folder)
    seconds = time.monotonic() - start
    written = [f for f in entry.writes() if os.path.exists(os.path.join(folder, f))]
    for file in written:
        png = to_png(os.path.join(folder, file))
        if png:
            say(f"{name} wrote {os.path.join(shown, file)}; to view it: "
                f"xdg-open {os.path.relpath(png) if shown != folder else png}")
    if status:
        say(f"{name} failed (exit status {status})")
    refresh_gallery_entry(entry, folder, seconds, status)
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


def refresh_gallery_entry(entry, folder, seconds, status):
    """Puts this run's pictures and narration on the gallery page, if there is one."""
    if not os.path.exists(os.path.join(GALLERY, "index.html")):
        return
    out = os.path.join(GALLERY, entry.name)
    if os.path.abspath(folder) != os.path.abspath(out):
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        for file in entry.reads() + entry.writes() + ["stdout.txt", "stderr.txt"]:
            if os.path.exists(os.path.join(folder, file)):
                shutil.copy(os.path.join(folder, file), out)
    record_run(out, seconds, status, note=f"run by ./lumenfold run in {folder}")
    write_page(GALLERY, entries.entries())
    say(f"refreshed its gallery entry: {os.path.join(GALLERY, 'index.html')}#{entry.name}")


# ---------------------------------------------------------------------------------------------
# The page

PAGE = string.Template(open(os.path.join(os.path.dirname(__file__), "gallery_page.html"),
                            encoding="utf-8").read())


def esc(text):
    return html.escape(text, quote=True)


def shown_size(width, height, widest=PAGE_WIDTH):
    """The size a picture is shown at: 1:1, an integer fraction, or a whole multiple."""
    if width > widest:
        factor = -(-width // widest)
        return width // factor, height // factor, False
    if width <= SMALL:
        factor = max(1, 2 * SMALL // max(width, 1))
        return width * factor, height * factor, True
    return width, height, False


def figure(folder, name, file, role, widest=PAGE_WIDTH):
    ppm = os.path.join(folder, name, file)
    png = file[: -len(".ppm")] + ".png"
    size = picture.size(ppm) if os.path.exists(ppm) else None
    if size is None or not os.path.exists(os.path.join(folder, name, png)):
        return f'<figure class="missing"><figcaption>{esc(role)}: not written</figcaption></figure>'
    width, height = size
    shown_width, shown_height, pixelated = shown_size(width, height, widest)
    scale = "" if (shown_width, shown_height) == (width, height) else \
        f", shown at {shown_width} × {shown_height}"
    style = ' class="pixelated"' if pixelated else ""
    source = f"{name}/{png}"
    return (f'<figure><a href="{esc(source)}" title="open at full size">'
            f'<img src="{esc(source)}" width="{shown_width}" height="{shown_height}"{style} '
            f'alt="{esc(role)} ({width} × {height})"></a>'
            f"<figcaption>{esc(role)} <small>{width} × {height}{scale}</small></figcaption>"
            "</figure>")


def key_list(keys):
    """The keys as read aloud: repeats counted, "Right × 15" for fifteen presses."""
    groups = []
    for key in keys:
        if groups and groups[-1][0] == key:
            groups[-1][1] += 1
        else:
            groups.append([key, 1])
    return " ".join(key if count == 1 else f"{key} × {count}" for key, count in groups)


def keys_text(keys):
    return key_list(keys) if keys else "no keys"


def window_role(keys):
    return f"window after the keys {key_list(keys)}" if keys else "window as it opens"


def narration(title, text, css):
    lines = text.count("\n") + (0 if text.endswith("\n") or not text else 1)
    body = f'<pre class="{css}">{esc(text)}</pre>'
    if lines > LONG_NARRATION:
        return (f'<details class="narration"><summary>{esc(title)} ({lines} lines)</summary>'
                f"{body}</details>")
    return f'<h4>{esc(title)}</h4>{body}'


def read_text(path):
    if not os.path.exists(path):
        return ""
    with open(path, "rb") as file:
        return file.read().decode("utf-8", errors="replace")


def source_page(folder, path):
    """Writes DIR/source/PATH.html (the file as text) and returns its link."""
    link = f"source/{path}.html"
    target = os.path.join(folder, link)
    if not os.path.exists(target):
        os.makedirs(os.path.dirname(target), exist_ok=True)
        text = read_text(os.path.join(ROOT, path))
        depth = "../" * (path.count("/") + 1)
        with open(target, "w", encoding="utf-8") as file:
            file.write(f'<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">'
                       f"<title>{esc(path)}</title></head><body>"
                       f'<p><a href="{depth}index.html">Lumenfold gallery</a> › {esc(path)}</p>'
                       f"<pre>{esc(text)}</pre></body></html>\n")
    return link


def thumbnail(folder, entry):
    pictures = (["screenshot.ppm"] if entry.kind == "windowed" else entry.writes()) or []
    for file in pictures:
        png = file[: -len(".ppm")] + ".png"
        if os.path.exists(os.path.join(folder, entry.name, png)):
            return f'<img src="{esc(entry.name)}/{esc(png)}" alt="">'
    lines = [l for l in read_text(os.path.join(folder, entry.name, "stdout.txt")).splitlines()
             if l.strip()][2:5]
    return f'<pre class="tile-text">{esc(chr(10).join(l[:40] for l in lines))}</pre>'


def section(folder, entry):
    name = entry.name
    run_file = os.path.join(folder, name, "run.json")
    run_info = json.load(open(run_file, encoding="utf-8")) if os.path.exists(run_file) else None
    facts = [("Run it", f"<code>./lumenfold run {esc(name)}</code>")]
    if entry.get("keys"):
        facts.append(("Keys", esc(entry.get("keys"))))
    if entry.get("ends"):
        facts.append(("How it ends", esc(entry.get("ends"))))
    if entry.kind == "windowed":
        facts.append(("Screenshot after", esc(keys_text(entry.shot_keys()))))
    if entry.reads():
        painted = zip(entry.reads(), entry.words("painters") or [""] * len(entry.reads()))
        facts.append(("Reads", ", ".join(
            f"<code>{esc(f)}</code>" + (f" (ours painted by <a href=\"{esc(source_page(folder, p))}\">"
                                        f"{esc(p)}</a>)" if p else "") for f, p in painted)))
    if entry.writes():
        facts.append(("Writes", ", ".join(f"<code>{esc(f)}</code>" for f in entry.writes())))
    if run_info:
        timing = f"{run_info['seconds']:.2f} s"
        if entry.kind == "windowed":
            timing += " for its screenshots"
        if run_info.get("note"):
            timing += f" ({esc(run_info['note'])})"
        facts.append(("Run time", timing))
    facts.append(("Source", " ".join(
        f'<a href="{esc(source_page(folder, p))}">{esc(os.path.basename(p))}</a>'
        for p in entry.sources())))

    parts = [f'<section class="program" id="{esc(name)}">',
             f'<header><h3><a href="#{esc(name)}">{esc(name)}</a></h3>'
             f'<span class="kind">{esc(entry.kind)}</span>'
             f'<a class="up" href="#contents">↑ contents</a></header>',
             f'<p class="summary">{esc(entry.get("summary"))}</p>']
    if entry.get("look-for"):
        parts.append(f'<p class="look-for"><strong>What to look for:</strong> '
                     f'{esc(entry.get("look-for"))}</p>')
    parts.append('<dl class="facts">' + "".join(f"<dt>{t}</dt><dd>{d}</dd>" for t, d in facts)
                 + "</dl>")

    figures = [figure(folder, name, f, f"input: {f}") for f in entry.reads()]
    figures += [figure(folder, name, f, f"output: {f}") for f in entry.writes()]
    if entry.kind == "windowed":
        figures.append(figure(folder, name, "screenshot.ppm", window_role(entry.shot_keys())))
    if figures:
        parts.append('<div class="pictures">' + "".join(figures) + "</div>")
    if entry.strip():
        roles, before = [], None
        for keys in entry.strip():
            same = entry.strip_frames() and before is not None and keys == before
            roles.append("a quarter of a second later" if same else window_role(keys))
            before = keys
        frames = [figure(folder, name, f"frame{n}.ppm", f"frame {n}: {role}", FRAME_WIDTH)
                  for n, role in enumerate(roles, 1)]
        how = "of the one window, a quarter of a second or a key apart" if \
            entry.strip_frames() else "each a fresh window"
        parts.append(f'<h4>A strip of frames, {how}</h4>'
                     '<div class="pictures strip">' + "".join(frames) + "</div>")

    live = os.path.join(folder, "live", name)
    if os.path.exists(live + ".html"):
        parts.append(f'<details class="live"><summary>Run it here</summary>'
                     f'<iframe src="live/{esc(name)}.html" title="{esc(name)} running in the page"'
                     f' loading="lazy"></iframe>'
                     f'<p><a href="live/{esc(name)}.html">Open it on a page of its own</a></p>'
                     "</details>")
    elif os.path.exists(live + ".unavailable"):
        reason = read_text(live + ".unavailable").strip().splitlines()
        parts.append(f'<p class="live-unavailable">Not live in the page: '
                     f'{esc(reason[0] if reason else "no reason given")}</p>')

    if run_info is None:
        parts.append('<p class="failed">Not run yet.</p>')
    else:
        stdout = read_text(os.path.join(folder, name, "stdout.txt"))
        stderr = read_text(os.path.join(folder, name, "stderr.txt"))
        parts.append(narration("Standard output", stdout, "stdout"))
        if stderr:
            title = "Standard error" if run_info["status"] else \
                "The program's notes on standard error"
            parts.append(narration(title, stderr, "stderr"))
        if run_info["status"]:
            parts.append(f'<p class="failed">Exit status {run_info["status"]}</p>')
    parts.append("</section>")
    return "\n".join(parts)


def write_page(folder, programs):
    shutil.rmtree(os.path.join(folder, "source"), ignore_errors=True)
    contents, body = [], []
    for folder_name, title in entries.topics():
        group = [e for e in programs if e.topic == title]
        if not group:
            continue
        tiles = []
        for entry in group:
            tiles.append(f'<li><a href="#{esc(entry.name)}">{thumbnail(folder, entry)}'
                         f'<span class="name">{esc(entry.name)}</span>'
                         f'<span class="kind">{esc(entry.kind)}</span></a></li>')
        contents.append(f'<section class="topic"><h2>{esc(title)}</h2>'
                        f'<ul class="tiles">{"".join(tiles)}</ul></section>')
        body.append(f'<section class="topic-body" id="topic-{esc(folder_name)}">'
                    f"<h2>{esc(title)} <small><code>{esc(folder_name)}/</code></small></h2>")
        body += [section(folder, entry) for entry in group]
        body.append("</section>")
    page = PAGE.substitute(count=len(programs), contents="\n".join(contents),
                           body="\n".join(body))
    temporary = os.path.join(folder, "index.html.new")
    with open(temporary, "w", encoding="utf-8") as file:
        file.write(page)
    os.replace(temporary, os.path.join(folder, "index.html"))


# ---------------------------------------------------------------------------------------------
# The program list and the README's table

README_START = "<!-- The table below is written by ./lumenfold readme from each program's gallery.txt. -->"
README_END = "<!-- End of the generated table. -->"


def files_or_keys(entry):
    if entry.kind == "windowed":
        return f"keys: {entry.get('keys')}; ends: {entry.get('ends')}"
    parts = []
    if entry.reads():
        parts.append("reads " + ", ".join(f"`{f}`" for f in entry.reads()))
    if entry.writes():
        parts.append("writes " + ", ".join(f"`{f}`" for f in entry.writes()))
    return "; ".join(parts) if parts else "prints its results"


def readme_table():
    lines = [README_START, "", "| Program | Topic folder | Kind | What it shows | Files or keys |",
             "|---|---|---|---|---|"]
    for entry in entries.entries():
        cells = [f"[{entry.name}]({entry.folder}/)", f"`{entry.folder.split('/')[0]}/`",
                 entry.kind, entry.get("summary"), files_or_keys(entry)]
        lines.append("| " + " | ".join(c.replace("|", "\\|") for c in cells) + " |")
    return "\n".join(lines + ["", README_END])


def readme(check):
    path = os.path.join(ROOT, "README.md")
    text = open(path, encoding="utf-8").read()
    start, end = text.find(README_START), text.find(README_END)
    if start < 0 or end < 0:
        print(f"README.md lacks the lines that mark the program table:\n{README_START}\n"
              f"{README_END}", file=sys.stderr)
        return 1
    new = text[:start] + readme_table() + text[end + len(README_END):]
    if check:
        if new != text:
            print("README.md's program table differs from the gallery.txt files; "
                  "./lumenfold readme rewrites it", file=sys.stderr)
            return 1
        return 0
    if new != text:
        with open(path, "w", encoding="utf-8") as file:
            file.write(new)
        say("rewrote the program table in README.md")
    else:
        say("README.md's program table is up to date")
    return 0


def list_programs():
    for folder, title in entries.topics():
        group = [e for e in entries.entries() if e.topic == title]
        if group:
            print(f"{title} ({folder}/)")
            for entry in group:
                print(f"  {entry.name:<13} {entry.kind:<14} {entry.get('summary')}")
    return 0


def targets(names):
    chosen = [e for e in entries.entries() if not names or e.name in names]
    result = [e.name for e in chosen] + ["make_samples"]
    if any(e.kind == "windowed" for e in chosen) and not names:
        result.append("window_shot")
    print(" ".join(result))
    return 0


def main(arguments):
    command, rest = (arguments[0], arguments[1:]) if arguments else ("", [])
    if command == "demo" and len(rest) == 2:
        return demo(os.path.abspath(rest[0]), os.path.abspath(rest[1]))
    if command == "page" and len(rest) == 1:
        write_page(os.path.abspath(rest[0]), entries.entries())
        return 0
    if command == "run" and len(rest) == 3:
        return run(os.path.abspath(rest[0]), rest[1], os.path.abspath(rest[2]))
    if command == "list" and not rest:
        return list_programs()
    if command == "programs" and not rest:
        print("\n".join(e.name for e in entries.entries()))
        return 0
    if command == "targets":
        return targets(rest)
    if command == "readme" and rest in ([], ["--check"]):
        return readme(rest == ["--check"])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quietly, when the reader stops reading
    sys.exit(main(sys.argv[1:]))
