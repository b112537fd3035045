#!/usr/bin/env python3
"""The sources of the lesson pages: every program's own files highlighted, each line with how
often it ran in the gallery's run on our samples (for a window: while the gallery's screenshot
keys are pressed), counted by the coverage build.

  lesson.py COVERAGE_BUILD RELEASE_BIN GALLERY
      runs the coverage build's programs as the gallery runs the release ones, checks that
      their outputs, narration and exit status equal the gallery's (GALLERY/<name>/; a window
      that moves by itself shows another frame each time, so its picture is compared only when
      the release build shows the same one again), and
      writes GALLERY/lesson/<name>.source.html (the counted sources, for the lesson page),
      GALLERY/lesson/library/ (the support library's sources the programs include) and
      GALLERY/lesson/source.css. Exit status 1 when a run differs from the gallery's.
"""

import concurrent.futures
import filecmp
import html
import json
import os
import re
import shutil
import sys
import tempfile

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

import door  # noqa: E402
import entries  # noqa: E402
import highlight  # noqa: E402
import line_counts  # noqa: E402
import program_runs  # noqa: E402

ROOT = entries.ROOT
LIBRARY = "common"


def say(text):
    print(f"==> {text}", flush=True)


# ---------------------------------------------------------------------------------------------
# The runs


def program_folder(coverage_bin, release_bin, folder):
    """A bin folder of the coverage build's programs beside the release build's helpers
    (make_samples, window_shot), which the gallery's runs call from the same folder."""
    os.makedirs(folder)
    for name in os.listdir(release_bin):
        source = coverage_bin if os.path.exists(os.path.join(coverage_bin, name)) else release_bin
        os.symlink(os.path.join(source, name), os.path.join(folder, name))
    return folder


def shoot(bin_dir, program, picture, keys):
    """A window's screenshot as the gallery takes it; returns (status, stdout, stderr)."""
    return program_runs.window_shot(bin_dir, os.path.join(bin_dir, program), picture, keys)


def run(entry, bin_dir, out):
    """Runs one program as the gallery does; returns its exit status."""
    os.makedirs(out)
    if entry.kind == "windowed":
        status, stdout, stderr = shoot(bin_dir, entry.name, os.path.join(out, "screenshot.ppm"),
                                       entry.shot_keys())
        for stream, text in (("stdout", stdout), ("stderr", stderr)):
            with open(os.path.join(out, f"{stream}.txt"), "wb") as file:
                file.write(text)
        return status
    status, _ = program_runs.run_console(entry, bin_dir, out)
    return status


def same_file(ours, theirs):
    if not os.path.exists(ours) or not os.path.exists(theirs):
        return os.path.exists(ours) == os.path.exists(theirs)
    return filecmp.cmp(ours, theirs, shallow=False)


def without_redraws(text):
    """A window's narration without the blocks (of up to five lines) that repeat the lines just
    before them: the window system may ask a window for more redraws than its keys do, and a
    window that narrates its drawing prints the same lines again for each."""
    lines = text.split(b"\n")
    kept = []
    for line in lines:
        kept.append(line)
        for size in range(1, 6):
            if len(kept) >= 2 * size and kept[-size:] == kept[-2 * size:-size] and any(kept[-size:]):
                del kept[-size:]
                break
    return b"\n".join(kept)


def same_narration(entry, ours, theirs):
    """Whether two runs narrate alike: byte for byte, and for a window apart from redraws."""
    if entry.kind != "windowed" or not (os.path.exists(ours) and os.path.exists(theirs)):
        return same_file(ours, theirs)
    with open(ours, "rb") as a, open(theirs, "rb") as b:
        return without_redraws(a.read()) == without_redraws(b.read())


def differences(entry, status, out, shown):
    """What differs between this run (in out) and the gallery's (in shown)."""
    found = []
    with open(os.path.join(shown, "run.json"), encoding="utf-8") as file:
        if json.load(file)["status"] != status:
            found.append("exit status")
    found += [name for name in ["stderr.txt", *entry.writes()]
              if not same_file(os.path.join(out, name), os.path.join(shown, name))]
    if not same_narration(entry, os.path.join(out, "stdout.txt"),
                          os.path.join(shown, "stdout.txt")):
        found.append("stdout.txt")
    # A window that moves by itself shows another frame in each run, the slower coverage
    # build's most of all.
    if entry.kind == "windowed" and not entry.moves_by_itself() and \
            not same_file(os.path.join(out, "screenshot.ppm"), os.path.join(shown, "screenshot.ppm")):
        found.append("screenshot.ppm")
    return found


def run_all(programs, bin_dir, scratch, shown):
    """Runs every program; returns {name: [what differs from the gallery's run]}."""
    workers = min(16, 2 * len(os.sched_getaffinity(0)))

    def one(entry):
        out = os.path.join(scratch, entry.name)
        return entry.name, differences(entry, run(entry, bin_dir, out), out,
                                       os.path.join(shown, entry.name))

    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        return dict(pool.map(one, programs))


# ---------------------------------------------------------------------------------------------
# The pages' sources


def library_sources(paths):
    """The support library's files that the given sources include, header then source."""
    found = []
    for path in paths:
        with open(os.path.join(ROOT, path), encoding="utf-8") as file:
            for header in re.findall(r'#include "demo/(\w+)\.hpp"', file.read()):
                for library_file in (f"{LIBRARY}/include/demo/{header}.hpp",
                                     f"{LIBRARY}/src/{header}.cpp"):
                    if os.path.exists(os.path.join(ROOT, library_file)) and \
                            library_file not in found:
                        found.append(library_file)
    return found


def plural(count, word):
    return f"{count:,} {word}" + ("" if count == 1 else "s")


def line_link(path, line, text):
    name = html.escape(os.path.basename(path))
    return f'<a href="#{name}-L{line}">{text}</a>'


def tally_counts(entry, counted):
    """The tally's counts of this run, as [(Count, times run)]: an EntryError when the field
    cannot be read or names a line that holds no code (gcov counts only those)."""
    found = []
    for count in entry.tally():
        lines = counted.get(count.path, {})
        if count.line not in lines:
            raise entries.EntryError(
                f"{entry.folder}: tally {count.what!r} reads {os.path.basename(count.path)} line "
                f"{count.line}, which holds no code the coverage build counted")
        found.append((count, lines[count.line]))
    return found


def run_summary(entry, counted):
    """The line above the sources: the tally's counts, each a link to its line, and how much
    of the code ran."""
    code_lines = sum(len(lines) for lines in counted.values())
    if code_lines == 0:
        return "No line counts: the coverage build did not run this program."
    ran = sum(1 for lines in counted.values() for count in lines.values() if count)
    run_words = "while the gallery's screenshot keys were pressed" if \
        entry.kind == "windowed" else "in the gallery's run on our samples"
    tally = " · ".join(f"{line_link(count.path, count.line, f'{times:,}')} "
                       f"{html.escape(count.what)}" for count, times in tally_counts(entry, counted))
    return f"Counted {run_words}: {tally}. {ran} of {plural(code_lines, 'line')} of code ran."


def file_section(path, counts, hot_from=None):
    name = os.path.basename(path)
    heading = f"<h3>{html.escape(path)}</h3>"
    if counts:
        ran = sum(1 for count in counts.values() if count)
        heading = (f"<h3>{html.escape(path)} <small>{ran} of {plural(len(counts), 'line')} of "
                   "code ran</small></h3>")
    return (f'<section class="file" id="{html.escape(name)}">{heading}'
            f"{highlight.render(os.path.join(ROOT, path), counts, name, hot_from)}</section>")


def source_fragment(entry, counts):
    own = entry.sources()
    lesson_files = entry.lesson_sources()
    counted = {p: counts.get(os.path.join(ROOT, p), {}) for p in lesson_files}
    parts = [f'<p class="run-summary">{run_summary(entry, counted)}</p>']
    # The hottest few lines of the program stand out, wherever they are.
    hot_from = highlight.hot_threshold(c for lines in counted.values() for c in lines.values())
    parts += [file_section(p, counted[p], hot_from) for p in lesson_files]
    rest = [p for p in own if p not in lesson_files]
    parts.append('<details class="more-files"><summary>Its tests, build file, gallery entry and '
                 "sample painters</summary>"
                 + "".join(file_section(p, counts.get(os.path.join(ROOT, p))) for p in rest)
                 + "</details>")
    library = library_sources(list(counted))
    if library:
        links = ", ".join(f'<a href="library/{html.escape(os.path.basename(p))}.html">'
                          f"{html.escape(os.path.basename(p))}</a>" for p in library)
        parts.append(f'<p class="library">From the support library: {links}</p>')
    return "\n".join(parts) + "\n", library


def library_page(path):
    name = html.escape(os.path.basename(path))
    return (f'<!doctype html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
            f'<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{name}: the support library</title>\n"
            f'<link rel="stylesheet" href="../source.css">\n</head>\n<body>\n'
            f'<p><a href="../../index.html">Lumenfold gallery</a> › the support library › '
            f"{html.escape(path)}</p>\n{file_section(path, None)}\n</body>\n</html>\n")


def write_sources(programs, counts, folder):
    os.makedirs(os.path.join(folder, "library"), exist_ok=True)
    library = set()
    for entry in programs:
        fragment, used = source_fragment(entry, counts)
        library.update(used)
        with open(os.path.join(folder, f"{entry.name}.source.html"), "w",
                  encoding="utf-8") as file:
            file.write(fragment)
    for path in sorted(library):
        with open(os.path.join(folder, "library", f"{os.path.basename(path)}.html"), "w",
                  encoding="utf-8") as file:
            file.write(library_page(path))
    with open(os.path.join(folder, "source.css"), "w", encoding="utf-8") as file:
        file.write(highlight.style_sheet())


def main(arguments):
    if len(arguments) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    build, release_bin, shown = (os.path.abspath(a) for a in arguments)
    programs = entries.entries()
    line_counts.clear_counts(build)
    say(f"counting the lines of {len(programs)} programs in the coverage build's runs")
    with tempfile.TemporaryDirectory(prefix="lumenfold-lesson-") as scratch:
        bin_dir = program_folder(os.path.join(build, "bin"), release_bin,
                                 os.path.join(scratch, "bin"))
        differ = {name: found for name, found in
                  run_all(programs, bin_dir, scratch, shown).items() if found}
    counts = line_counts.line_counts(build, ROOT)
    folder = os.path.join(shown, "lesson")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    write_sources(programs, counts, folder)
    for name, found in sorted(differ.items()):
        print(f"lesson: {name} in the coverage build differs from the gallery's run: "
              f"{', '.join(found)}", file=sys.stderr)
    say(f"counted sources written to {folder}")
    return 1 if differ else 0


if __name__ == "__main__":
    door.one_line(main, "lesson")
