"""The programs' gallery entries and the topic list, as the front-door tools read them.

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
  strip       a strip of frames: key lists separated by '|', one fresh window per frame; or
              "frames N": N frames of the screenshot's own window, from its first frame to the
              screenshot, the shot keys spread between them (an animation moves between them)
A key written KEY*N stands for N presses of KEY.
"""

import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KINDS = ("windowed", "console image", "console text")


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

    def writes(self):
        return self.words("writes")

    def shot_keys(self):
        return expand_keys(self.get("shot-keys"))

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
        files = sorted(f for f in os.listdir(folder) if re.search(r"\.(cpp|hpp)$", f))
        files.sort(key=lambda f: (f != "main.cpp", f.endswith("_test.cpp"), f))
        own = [f"{self.folder}/{f}" for f in files]
        own += [f"{self.folder}/CMakeLists.txt", f"{self.folder}/gallery.txt"]
        return own + self.words("painters")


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
                raise ValueError(f"{path}:{number}: expected 'field: value'")
            fields[key.strip()] = value.strip()
    if fields.get("kind") not in KINDS:
        raise ValueError(f"{path}: kind must be one of {', '.join(KINDS)}")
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
