"""The programs' gallery entries and the topic list: the one reader of gallery.txt.

Python tools import it; the build and the JavaScript tools read what it writes:
  python3 tools/entries.py json FILE
writes every entry to FILE as JSON (the build runs it at configure time, into
build/<preset>/entries.json), and
  python3 tools/entries.py check
says which program folders lack one of the files every program has, or a tally that names its
lines, or whose live checks are out of shape.

topics.txt lists the topic folders in order (folder, then title). Each program folder
<topic>/prog/<name>/ holds gallery.txt, one "field: value" line per fact:
  kind        windowed, console image or console text
  summary     one sentence on what the program shows
  look-for    what a reader should notice in its pictures or narration
  reads       the input pictures it reads from its working folder (space-separated)
  painters    the sample painters of those inputs, in the same order (samples/<picture>.cpp)
  writes      the pictures it writes
  keys        its keys (windowed)
  ends        how it ends (windowed)
  shot-keys   the keys pressed before the gallery's screenshot (X keysym names)
  moves       what a window moves by itself, every frame without a key (so its screenshots
              differ from run to run with the speed of the machine)
  not-live    why the program cannot run in the browser page, in words for a reader; the
              gallery shows this in place of its live page
  strip       a strip of frames: key lists separated by '|', one fresh window per frame; or
              "frames N": N frames of the screenshot's own window, from its first frame to the
              screenshot, the shot keys spread between them (an animation moves between them)
  tally       the counts that sum up the gallery's run above the lesson page's sources, each
              how often one line of main.cpp or the module ran: items "WHAT: FILE `TEXT`"
              separated by " · ", where TEXT is a piece of exactly one line of FILE, e.g.
                pixel visits: flood_fill.cpp `picture.at(x, y)` · painted red: flood_fill.cpp
                `paint(pixel, fill);`
              which the page shows as "147,737 pixel visits · 37,040 painted red"; every
              program has one
A key written KEY*N stands for N presses of KEY.

A windowed program's folder may also hold live_checks.json: what the live test
(web/test/live_test.js) checks on its page beyond its narration, the same facts its native
window test (run_test.cpp) checks on its window. One JSON object, every field optional:
  keys        the keys of its native window test, X keysym names, KEY*N allowed, e.g.
              ["space", "less"]; without it, its shot keys
  colours     the colours its window shows after those keys, each with the least count of its
              pixels, e.g. {"#800000": 2000, "#0000ff": 500} (a channel may be off by one)
  caption     where a caption of one colour starts: the leftmost pixel of that colour in
              rows FIRST to END (END left out) lies in columns LOW to HIGH,
              {"colour": "#800000", "rows": [FIRST, END], "left": [LOW, HIGH]}
  unplaced    true when the program asks for no window position (its native capture then
              misses the window's top row and left column, which the comparison leaves out)
  redrawn     which lines every redraw prints again, left out of the narration's comparison
              (the window system may ask for more redraws than the keys do): "order" (the
              sweep's "Order on the sweep line:" lines), "repeats" (a line equal to the one
              before it) or "matrix" (a five-line model matrix block equal to the one before it)
  quit        the quit key's test: {"harmless": KEY, "visible": KEY}: KEY harmless must not
              end it; then KEY visible (left out: none) must change the window; then 'q' ends it
entries.json gives these facts in the entry's "live-checks", the keys one key a press.
"""

import json
import os
import re
import sys
from typing import NamedTuple

import door

class EntryError(door.Failure):
    """A gallery.txt that cannot be read, named with its line."""


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KINDS = ("windowed", "console image", "console text")
# Fields that hold a list of words; the JSON form gives them as lists.
WORD_LISTS = ("reads", "writes", "painters")
# Files a room may hold for the collection's tools, not for its program: the fuzzer's
# transformation of a console image program, and the browser build's warm-up of a deep recursion.
HARNESS_FILES = ("image_fuzz.cpp", "web_warm_up.cpp")
# One item of a tally: "WHAT: FILE `TEXT`"; the items are separated by " · ".
TALLY_ITEM = re.compile(r"([^:`·]+):\s*(\S+)\s+`([^`]+)`")
TALLY_SEPARATOR = re.compile(r"\s+·\s+")
LIVE_CHECKS = "live_checks.json"
COLOUR = re.compile(r"#[0-9a-f]{6}")
KEYSYM = re.compile(r"[A-Za-z0-9_]+")
PRESSES = re.compile(r"[A-Za-z0-9_]+(\*[1-9][0-9]*)?")
REDRAWN = ("order", "repeats", "matrix")


def is_count(value, least=1):
    return isinstance(value, int) and not isinstance(value, bool) and value >= least


def is_range(value):
    return (isinstance(value, list) and len(value) == 2 and all(is_count(v, 0) for v in value)
            and value[0] <= value[1])


def is_colour(value):
    return isinstance(value, str) and bool(COLOUR.fullmatch(value))


def is_keysym(value, pattern=KEYSYM):
    return isinstance(value, str) and bool(pattern.fullmatch(value))


# Each field of live_checks.json: what it must be, in words, and the test of a value.
LIVE_FIELDS = {
    "keys": ("a list of X keysym names (KEY*N allowed)",
             lambda v: isinstance(v, list) and all(is_keysym(k, PRESSES) for k in v)),
    "colours": ('an object of "#rrggbb": least pixels (a count from 1)',
                lambda v: isinstance(v, dict) and all(is_colour(c) and is_count(n)
                                                      for c, n in v.items())),
    "caption": ('{"colour": "#rrggbb", "rows": [FIRST, END], "left": [LOW, HIGH]}',
                lambda v: isinstance(v, dict) and set(v) == {"colour", "rows", "left"}
                and is_colour(v["colour"]) and is_range(v["rows"]) and is_range(v["left"])),
    "unplaced": ("true or false", lambda v: isinstance(v, bool)),
    "redrawn": (f"one of {', '.join(REDRAWN)}", lambda v: isinstance(v, str) and v in REDRAWN),
    "quit": ('{"harmless": KEY, "visible": KEY} (visible may be left out)',
             lambda v: isinstance(v, dict) and "harmless" in v
             and set(v) <= {"harmless", "visible"} and all(map(is_keysym, v.values()))),
}


class Count(NamedTuple):
    """One count of a tally: how often line `line` of `path` (relative to the root) ran."""
    what: str
    path: str
    line: int


class Entry:
    def __init__(self, name, topic, folder, fields):
        self.name = name
        self.topic = topic
        self.folder = folder  # relative to the root, e.g. coordpipelines/prog/ringwarp
        self.fields = fields

    def get(self, key, default=""):
        return self.fields.get(key, default)

    @property
    def kind(self):
        return self.fields["kind"]

    def words(self, key):
        return self.get(key).split()

    def reads(self):
        return self.words("reads")

    def transforms_pictures(self):
        """Whether it is a console program that makes its pictures from pictures it reads."""
        return self.kind == "console image" and bool(self.reads())

    def writes(self):
        return self.words("writes")

    def shot_keys(self):
        return expand_keys(self.get("shot-keys"))

    def moves_by_itself(self):
        """Whether its window changes without keys, so that no two runs show the same frame."""
        return bool(self.get("moves"))

    def strip_frames(self):
        """N of "strip: frames N", or 0."""
        words = self.words("strip")
        return int(words[1]) if len(words) == 2 and words[0] == "frames" else 0

    def strip(self):
        """The key lists of the strip's frames (an empty list: the window as it opens)."""
        if self.strip_frames():
            # Frame i follows the first (i - 1) * K / (N - 1) shot keys.
            keys, count = self.shot_keys(), self.strip_frames()
            return [keys[: i * len(keys) // (count - 1)] for i in range(count)]
        if not self.get("strip"):
            return []
        return [expand_keys(group) for group in self.get("strip").split("|")]

    def sources(self):
        """The program's own files in the tree, main.cpp first, then its painters."""
        folder = os.path.join(ROOT, self.folder)
        files = sorted(f for f in os.listdir(folder)
                       if re.search(r"\.(cpp|hpp)$", f) and f not in HARNESS_FILES)
        files.sort(key=lambda f: (f != "main.cpp", f.endswith("_test.cpp"), f))
        own = [f"{self.folder}/{f}" for f in files]
        own += [f"{self.folder}/CMakeLists.txt", f"{self.folder}/gallery.txt"]
        return own + self.words("painters")

    def lesson_sources(self):
        """main.cpp and the module: the sources a reader learns from (and the tally counts)."""
        return [path for path in self.sources() if path.startswith(self.folder + "/")
                and re.search(r"(?<!_test)\.(cpp|hpp)$", path)]

    def tally(self):
        """The counts of the tally field, as [Count]; an EntryError naming the folder when the
        field is missing or an item cannot be read."""
        if not self.get("tally"):
            raise EntryError(f"{self.folder}: no tally (the counts of its lesson page's summary)")
        return [self.tally_count(item) for item in TALLY_SEPARATOR.split(self.get("tally"))]

    def tally_count(self, item):
        match = TALLY_ITEM.fullmatch(item.strip())
        if not match:
            raise EntryError(f"{self.folder}: tally item {item.strip()!r} is not "
                             "'WHAT: FILE `TEXT`'")
        what, name, text = match.group(1).strip(), match.group(2), match.group(3)
        path = f"{self.folder}/{name}"
        if path not in self.lesson_sources():
            names = ", ".join(os.path.basename(p) for p in self.lesson_sources())
            raise EntryError(f"{self.folder}: tally {what!r} names {name}, which is not one of "
                             f"its main and module files ({names})")
        with open(os.path.join(ROOT, path), encoding="utf-8") as lines:
            found = [number for number, line in enumerate(lines, 1) if text in line]
        if len(found) != 1:
            where = "no line" if not found else \
                f"{len(found)} lines ({', '.join(map(str, found))})"
            raise EntryError(f"{self.folder}: tally {what!r}: `{text}` matches {where} of {name}; "
                             "it must match exactly one")
        return Count(what, path, found[0])

    def live_checks(self):
        """The facts of the room's live_checks.json with its keys one key a press, or None
        without one; an EntryError naming the file when it is out of shape."""
        path = os.path.join(ROOT, self.folder, LIVE_CHECKS)
        if not os.path.exists(path):
            return None
        where = f"{self.folder}/{LIVE_CHECKS}"
        if self.kind != "windowed":
            raise EntryError(f"{where}: only a windowed program has live checks, "
                             f"and this one is {self.kind}")
        with open(path, encoding="utf-8") as file:
            try:
                checks = json.load(file)
            except ValueError as error:
                raise EntryError(f"{where}: not JSON: {error}") from None
        if not isinstance(checks, dict):
            raise EntryError(f"{where}: must hold one JSON object")
        for field, value in checks.items():
            if field not in LIVE_FIELDS:
                raise EntryError(f"{where}: unknown field {field!r} (known: "
                                 f"{', '.join(LIVE_FIELDS)})")
            words, holds = LIVE_FIELDS[field]
            if not holds(value):
                raise EntryError(f"{where}: {field} must be {words}, not {json.dumps(value)}")
        if "keys" in checks:
            checks["keys"] = expand_keys(" ".join(checks["keys"]))
        return checks

    def as_json(self):
        """Every field, the word lists as lists and the shot keys one key a press, with the
        name, topic and folder, and the live checks where the room has them."""
        data = {"name": self.name, "topic": self.topic, "folder": self.folder}
        for key, value in self.fields.items():
            data[key] = value.split() if key in WORD_LISTS else value
        if "shot-keys" in self.fields:
            data["shot-keys"] = self.shot_keys()
        live_checks = self.live_checks()
        if live_checks is not None:
            data["live-checks"] = live_checks
        return data

    def missing_files(self):
        """The files every program folder holds that this one lacks: CMakeLists.txt, main.cpp,
        gallery.txt, run_test.cpp, at least one module (NAME.cpp or a header-only NAME.hpp
        beside main.cpp), each with its unit test NAME_test.cpp, and for a console image program
        image_fuzz.cpp, its transformation for the fuzzer."""
        folder = os.path.join(ROOT, self.folder)
        files = set(os.listdir(folder))
        missing = [f for f in ("CMakeLists.txt", "main.cpp", "gallery.txt", "run_test.cpp")
                   if f not in files]
        modules = {os.path.splitext(f)[0] for f in files
                   if re.search(r"\.(cpp|hpp)$", f) and not f.endswith("_test.cpp")
                   and f != "main.cpp" and f not in HARNESS_FILES}
        if not modules:
            missing.append("module (NAME.cpp or NAME.hpp beside main.cpp)")
        missing += [f"{module}_test.cpp (the unit test of module {module})"
                    for module in sorted(modules) if f"{module}_test.cpp" not in files]
        if self.transforms_pictures() and "image_fuzz.cpp" not in files:
            missing.append("image_fuzz.cpp (the transformation for the fuzzer)")
        return missing


def expand_keys(text):
    keys = []
    for word in text.split():
        key, _, count = word.partition("*")
        keys += [key] * (int(count) if count else 1)
    return keys


def topics():
    """[(folder, title)] in the order of topics.txt."""
    result = []
    with open(os.path.join(ROOT, "topics.txt"), encoding="utf-8") as lines:
        for line in lines:
            if line.strip() and not line.startswith("#"):
                folder, _, title = line.strip().partition(" ")
                result.append((folder, title.strip()))
    return result


def read_entry(path):
    fields = {}
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line.strip():
                continue
            key, colon, value = line.partition(":")
            if not colon:
                raise EntryError(f"{path}:{number}: expected 'field: value'")
            fields[key.strip()] = value.strip()
    if fields.get("kind") not in KINDS:
        raise EntryError(f"{path}: kind must be one of {', '.join(KINDS)}")
    return fields


def entries():
    """Every program with a gallery entry, in topic order and by name within a topic."""
    result = []
    for folder, title in topics():
        prog = os.path.join(ROOT, folder, "prog")
        if not os.path.isdir(prog):
            continue
        for name in sorted(os.listdir(prog)):
            path = os.path.join(prog, name, "gallery.txt")
            if os.path.exists(path):
                result.append(Entry(name, title, f"{folder}/prog/{name}", read_entry(path)))
    return result


def find(name):
    for entry in entries():
        if entry.name == name:
            return entry
    return None


def write_json(path):
    """Writes the topics and every entry to path as JSON, only when that changes its content
    (the build then rebuilds nothing for an unchanged file)."""
    data = {"topics": [{"folder": folder, "title": title} for folder, title in topics()],
            "programs": [entry.as_json() for entry in entries()]}
    text = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
    if os.path.exists(path):
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    door.write_atomically(path, text)


def check():
    """Prints each program folder that lacks a file, whose tally names no single line or whose
    live checks are out of shape, and returns whether all are whole."""
    whole = True
    for entry in entries():
        for missing in entry.missing_files():
            print(f"{entry.folder}: no {missing}")
            whole = False
        for read in (entry.tally, entry.live_checks):
            try:
                read()
            except EntryError as error:
                print(error)
                whole = False
    return whole


def main(args):
    if len(args) == 2 and args[0] == "json":
        write_json(args[1])
        return 0
    if args == ["check"]:
        return 0 if check() else 1
    print("usage: entries.py json FILE | entries.py check", file=sys.stderr)
    return 2


if __name__ == "__main__":
    door.one_line(main, "entries.py")
