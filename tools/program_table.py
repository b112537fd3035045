"""The program table of README.md and the program list of ./lumenfold list, both made from
each program's gallery.txt."""

import os
import sys

import door
import entries

ROOT = entries.ROOT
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
    with open(path, encoding="utf-8") as file:
        text = file.read()
    start, end = text.find(README_START), text.find(README_END)
    if start < 0 or end < 0:
        raise door.Failure(f"README.md lacks the lines that mark the program table: "
                           f"{README_START} {README_END}")
    new = text[:start] + readme_table() + text[end + len(README_END):]
    if check:
        if new != text:
            print("README.md's program table differs from the gallery.txt files; "
                  "./lumenfold readme rewrites it", file=sys.stderr)
            return 1
        return 0
    if new != text:
        door.write_atomically(path, new)
        door.say("rewrote the program table in README.md")
    else:
        door.say("README.md's program table is up to date")
    return 0


def list_programs():
    for folder, title in entries.topics():
        group = [e for e in entries.entries() if e.topic == title]
        if group:
            print(f"{title} ({folder}/)")
            for entry in group:
                print(f"  {entry.name:<13} {entry.kind:<14} {entry.get('summary')}")
    return 0
