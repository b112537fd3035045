#!/usr/bin/env python3
"""The gallery, one program's run and the program table, made from each program's gallery.txt.

  gallery.py demo BIN DIR        runs every program (windows on virtual displays, several at
                                 once) into DIR/<name>/ and writes DIR/index.html
  gallery.py page DIR            writes DIR/index.html again from the runs already in DIR
  gallery.py run NAME [DIR]      builds NAME and runs it in DIR on the reader's pictures, or in
                                 the gallery's own folder on our samples (then refreshes its entry)
  gallery.py list                every program with its kind and summary, by topic
  gallery.py programs [KIND]     the program names, one a line (of that kind only: windowed,
                                 "console image" or "console text")
  gallery.py targets [NAME ...]  the build targets that running them needs
  gallery.py readme [--check]    writes README.md's program table (--check: fails if it differs)
"""

import os
import sys

import door
import entries
import gallery_page
import program_runs
import program_table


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
        return program_runs.demo(os.path.abspath(rest[0]), os.path.abspath(rest[1]))
    if command == "page" and len(rest) == 1:
        gallery_page.write_page(os.path.abspath(rest[0]), entries.entries())
        return 0
    if command == "run":
        return program_runs.run(rest)
    if command == "list" and not rest:
        return program_table.list_programs()
    if command == "programs" and len(rest) <= 1:
        print("\n".join(e.name for e in entries.entries() if not rest or e.kind == rest[0]))
        return 0
    if command == "targets":
        return targets(rest)
    if command == "readme" and rest in ([], ["--check"]):
        return program_table.readme(rest == ["--check"])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    door.one_line(main, sys.argv[1] if len(sys.argv) > 1 else "gallery")
