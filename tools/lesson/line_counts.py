"""How often each source line ran, as gcov reads it from a coverage build's count files.

  clear_counts(build_dir)        removes the count files (.gcda) of earlier runs
  line_counts(build_dir, source_dir) -> {absolute source path: {line number: times run}}
      for every line that holds code in a source the build's programs ran; a line that two
      objects compile (a header's inline function) counts the runs of both. A relative source
      name is the compiler's: from the build folder, or from the source folder where the build
      maps the tree's paths to relative ones (-ffile-prefix-map).
"""

import json
import os
import subprocess


def count_files(build_dir):
    found = []
    for folder, _, files in os.walk(os.path.abspath(build_dir)):
        found += [os.path.join(folder, f) for f in files if f.endswith(".gcda")]
    return sorted(found)


def clear_counts(build_dir):
    for path in count_files(build_dir):
        os.remove(path)


def source_path(name, build_dir, source_dir):
    from_build = os.path.normpath(os.path.join(build_dir, name))
    if os.path.isabs(name) or os.path.exists(from_build):
        return from_build
    return os.path.normpath(os.path.join(source_dir, name))


def add_counts(totals, report, source_dir):
    """Adds one object's gcov report (its JSON intermediate format) to totals."""
    folder = report["current_working_directory"]
    for source in report["files"]:
        path = source_path(source["file"], folder, source_dir)
        lines = totals.setdefault(path, {})
        for line in source["lines"]:
            number = line["line_number"]
            lines[number] = lines.get(number, 0) + line["count"]


def line_counts(build_dir, source_dir):
    totals = {}
    files = count_files(build_dir)
    if not files:
        return totals
    # One JSON report a line, one line per count file.
    reports = subprocess.run(["gcov", "--json-format", "--stdout", *files], cwd=build_dir,
                             check=True, capture_output=True, text=True).stdout
    for report in reports.splitlines():
        if report.strip():
            add_counts(totals, json.loads(report), source_dir)
    return totals
