"""How often each source line ran, as gcov reads it from a coverage build's count files.

  clear_counts(build_dir)        removes the count files (.gcda) of earlier runs
  line_counts(build_dir) -> {absolute source path: {line number: times run}}
      for every line that holds code in a source the build's programs ran; a line that two
      objects compile (a header's inline function) counts the runs of both.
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


def add_counts(totals, report):
    """Adds one object's gcov report (its JSON intermediate format) to totals."""
    folder = report["current_working_directory"]
    for source in report["files"]:
        path = os.path.normpath(os.path.join(folder, source["file"]))
        lines = totals.setdefault(path, {})
        for line in source["lines"]:
            number = line["line_number"]
            lines[number] = lines.get(number, 0) + line["count"]


def line_counts(build_dir):
    totals = {}
    files = count_files(build_dir)
    if not files:
        return totals
    # One JSON report a line, one line per count file.
    reports = subprocess.run(["gcov", "--json-format", "--stdout", *files], cwd=build_dir,
                             check=True, capture_output=True, text=True).stdout
    for report in reports.splitlines():
        if report.strip():
            add_counts(totals, json.loads(report))
    return totals
