"""Tests of the lesson pages' sources: the highlighter, the gcov reader, the tally above the
sources, and counts of the coverage build's runs that can be worked out from the programs by
hand.

  LUMENFOLD_COUNTED_BUILD=build/coverage python3 -m unittest tools/lesson/lesson_test.py
The counts' test needs a coverage build whose programs ran as the gallery runs them
(tools/lesson/lesson.py leaves its counts there); without one it is skipped.
"""

import contextlib
import io
import os
import re
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import highlight  # noqa: E402
import lesson  # noqa: E402
import line_counts  # noqa: E402
import entries  # noqa: E402  (lesson puts tools/ on the path)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def line_of(html, anchor):
    match = re.search(f'<span class="([^"]*)" id="{re.escape(anchor)}">(.*?)</span></span>', html)
    return match and (match.group(1), match.group(2))


class Highlighting(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.path = os.path.join(folder.name, "tiny.cpp")
        with open(self.path, "w", encoding="utf-8") as file:
            file.write("int f(int n) {\n    if (n < 0) return 0;\n    return n;\n}\n")

    def test_every_line_has_its_number_linking_to_itself(self):
        html = highlight.render(self.path)
        for number in range(1, 5):
            self.assertIn(f'id="tiny.cpp-L{number}"><a class="number" href="#tiny.cpp-L{number}">'
                          f"{number}</a>", html)
        self.assertIsNone(line_of(html, "tiny.cpp-L5"))

    def test_pygments_colours_the_code(self):
        _, line = line_of(highlight.render(self.path), "tiny.cpp-L2")
        self.assertIn('<span class="k">if</span>', line)

    def test_counts_dim_the_lines_that_never_ran_and_mark_the_hottest(self):
        counts = {1: 5, 2: 5, 3: 0, 4: 1}

        class Case:
            def __init__(self, what, hot_from, classes):
                self.what, self.hot_from, self.classes = what, hot_from, classes

        cases = [
            Case("the file's own hottest three counts", None,
                 {1: "line hot", 2: "line hot", 3: "line never", 4: "line hot"}),
            Case("a threshold from the whole program", 5,
                 {1: "line hot", 2: "line hot", 3: "line never", 4: "line"}),
        ]
        for case in cases:
            with self.subTest(case.what):
                html = highlight.render(self.path, counts, hot_from=case.hot_from)
                for number, classes in case.classes.items():
                    self.assertEqual(line_of(html, f"tiny.cpp-L{number}")[0], classes)
        self.assertIn('<span class="count">5</span>', line_of(
            highlight.render(self.path, counts), "tiny.cpp-L1")[1])

    def test_the_hottest_few_are_the_three_largest_counts_ties_included(self):
        self.assertEqual(highlight.hot_threshold([9, 9, 7, 1, 0, 4]), 4)
        self.assertEqual(highlight.hot_threshold([2, 0]), 2)
        self.assertIsNone(highlight.hot_threshold([0, 0]))

    def test_a_file_pygments_does_not_know_is_plain_text(self):
        path = os.path.join(os.path.dirname(self.path), "gallery.txt")
        with open(path, "w", encoding="utf-8") as file:
            file.write("kind: <windowed>\n")
        self.assertEqual(line_of(highlight.render(path), "gallery.txt-L1")[1].split("</a>")[1],
                         '<span class="count"></span><span class="code">kind: &lt;windowed&gt;')


def gcov_report(folder, name, count):
    return {"current_working_directory": folder,
            "files": [{"file": name, "lines": [{"line_number": 3, "count": count}]}]}


class GcovReports(unittest.TestCase):
    def test_counts_of_a_line_compiled_into_two_objects_add_up(self):
        totals = {}
        line_counts.add_counts(totals, gcov_report("/build", "/tree/a.hpp", 2), "/tree")
        line_counts.add_counts(totals, gcov_report("/build", "/tree/a.hpp", 5), "/tree")
        self.assertEqual(totals, {"/tree/a.hpp": {3: 7}})

    def test_relative_names_are_from_the_build_folder_or_else_the_tree(self):
        with tempfile.TemporaryDirectory() as build:
            os.makedirs(os.path.join(build, "made"))
            open(os.path.join(build, "made", "b.cpp"), "w").close()
            totals = {}
            for name in ("made/b.cpp", "meshes/c.cpp"):
                line_counts.add_counts(totals, gcov_report(build, name, 1), "/tree")
            self.assertEqual(sorted(totals), sorted([os.path.join(build, "made", "b.cpp"),
                                                     "/tree/meshes/c.cpp"]))


class WindowRuns(unittest.TestCase):
    def test_a_redraw_that_repeats_the_lines_before_it_is_left_out(self):
        cases = [
            ("a line printed again", b"key\norder 1 2\norder 1 2\n", b"key\norder 1 2\n"),
            ("a block of five printed again", b"M\n1\n2\n3\n4\nM\n1\n2\n3\n4\nx\n",
             b"M\n1\n2\n3\n4\nx\n"),
            ("empty lines are kept", b"a\n\n\nb\n", b"a\n\n\nb\n"),
            ("a changed block is kept", b"M\n1\nM\n2\n", b"M\n1\nM\n2\n"),
        ]
        for what, text, expected in cases:
            with self.subTest(what):
                self.assertEqual(lesson.without_redraws(text), expected)

    def test_only_a_window_that_moves_by_itself_may_show_another_frame(self):
        with tempfile.TemporaryDirectory() as scratch:
            ours, shown = os.path.join(scratch, "ours"), os.path.join(scratch, "shown")
            for folder, frame in ((ours, b"P6 1 1 255 \x01\x02\x03"),
                                  (shown, b"P6 1 1 255 \x09\x09\x09")):
                os.makedirs(folder)
                for name, text in (("screenshot.ppm", frame), ("stdout.txt", b"key\n"),
                                   ("stderr.txt", b""), ("run.json", b'{"status": 0}')):
                    with open(os.path.join(folder, name), "wb") as file:
                        file.write(text)
            cases = [("a still window", {}, ["screenshot.ppm"]),
                     ("a window that moves by itself", {"moves": "a point"}, [])]
            for what, fields, expected in cases:
                with self.subTest(what):
                    entry = entries.Entry("spinner", "Topic", "topic/prog/spinner",
                                          {"kind": "windowed", **fields})
                    self.assertEqual(lesson.differences(entry, 0, ours, shown), expected)


class Room(unittest.TestCase):
    """A small room of its own in a tree of its own, which the entries are read from."""

    ROOM = "topic/prog/walker"
    FILES = {
        "main.cpp": "int main() {\n    walk(3);\n    walk(3);  // again\n}\n",
        "walk.cpp": "void walk(int n) {\n    // each step() moves\n"
                    "    for (int i = 0; i < n; ++i) step();\n}\n",
        "walk_test.cpp": "", "run_test.cpp": "", "CMakeLists.txt": "",
    }

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = folder.name
        with open(os.path.join(self.root, "topics.txt"), "w", encoding="utf-8") as file:
            file.write("topic Topic\n")
        os.makedirs(os.path.join(self.root, self.ROOM))
        for name, text in self.FILES.items():
            self.write(name, text)
        patch = mock.patch.object(entries, "ROOT", self.root)
        patch.start()
        self.addCleanup(patch.stop)

    def write(self, name, text):
        with open(os.path.join(self.root, self.ROOM, name), "w", encoding="utf-8") as file:
            file.write(text)

    def check(self):
        """What the folder check prints, and whether it passes."""
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            whole = entries.check()
        return printed.getvalue().splitlines(), whole


class Tally(Room):
    """The tally field: the folder check's refusals, and the line the lesson page writes from
    it."""

    def room_with(self, tally):
        self.write("gallery.txt", "kind: console text\n" + (f"tally: {tally}\n" if tally else ""))
        return entries.entries()[0]

    def check_tally(self, tally):
        """What the folder check prints for the room with this tally, and whether it passes."""
        self.room_with(tally)
        return self.check()

    def test_the_check_refuses_a_tally_that_names_no_single_line(self):
        room = self.ROOM
        cases = [
            ("no tally", "", f"{room}: no tally (the counts of its lesson page's summary)"),
            ("text on no line", "steps: walk.cpp `stride();`",
             f"{room}: tally 'steps': `stride();` matches no line of walk.cpp; it must match "
             "exactly one"),
            ("text on two lines, a comment's among them", "steps: walk.cpp `step()`",
             f"{room}: tally 'steps': `step()` matches 2 lines (2, 3) of walk.cpp; it must match "
             "exactly one"),
            ("a bad second item", "walks: main.cpp `int main` · twice: main.cpp `walk(3);`",
             f"{room}: tally 'twice': `walk(3);` matches 2 lines (2, 3) of main.cpp; it must "
             "match exactly one"),
            ("a file outside main and module", "cases: walk_test.cpp `x`",
             f"{room}: tally 'cases' names walk_test.cpp, which is not one of its main and "
             "module files (main.cpp, walk.cpp)"),
            ("no backquotes", "steps: walk.cpp step();",
             f"{room}: tally item 'steps: walk.cpp step();' is not 'WHAT: FILE `TEXT`'"),
        ]
        for what, tally, refusal in cases:
            with self.subTest(what):
                self.assertEqual(self.check_tally(tally), ([refusal], False))
        self.assertEqual(self.check_tally("walks: main.cpp `int main` · steps: walk.cpp "
                                          "`step();`"), ([], True))

    def test_the_summary_links_each_count_to_its_line(self):
        entry = self.room_with("walks: main.cpp `int main` · steps: walk.cpp `step();`")
        counted = {f"{self.ROOM}/main.cpp": {1: 1, 2: 1, 3: 0},
                   f"{self.ROOM}/walk.cpp": {1: 1, 3: 4}}
        self.assertEqual(lesson.run_summary(entry, counted),
                         "Counted in the gallery's run on our samples: "
                         '<a href="#main.cpp-L1">1</a> walks · '
                         '<a href="#walk.cpp-L3">4</a> steps. 4 of 5 lines of code ran.')

    def test_a_tally_line_that_holds_no_code_fails_and_writes_no_count(self):
        entry = self.room_with("walks: main.cpp `int main` · closing: main.cpp `}`")
        counted = {f"{self.ROOM}/main.cpp": {1: 1, 2: 1, 3: 0}}
        with self.assertRaisesRegex(entries.EntryError, f"^{self.ROOM}: tally 'closing' reads "
                                    "main.cpp line 4, which holds no code the coverage build "
                                    "counted$"):
            lesson.run_summary(entry, counted)


class LiveChecks(Room):
    """A room's live_checks.json: the facts the entry passes on, and the folder check's
    refusal, in one line naming the file, of one out of shape (which no entries.json is
    written with either)."""

    def test_good_and_bad_files(self):
        where = f"{self.ROOM}/live_checks.json"
        colours = 'an object of "#rrggbb": least pixels (a count from 1)'
        cases = [
            ("no file", "windowed", None, None),
            ("every field, a key written KEY*N",
             "windowed", '{"unplaced": true, "keys": ["space*2", "q"], "redrawn": "matrix", '
             '"colours": {"#800000": 2000, "#00ff00": 9}, "caption": {"colour": "#800000", '
             '"rows": [10, 790], "left": [50, 54]}, "quit": {"harmless": "Q", "visible": "plus"}}',
             {"unplaced": True, "keys": ["space", "space", "q"], "redrawn": "matrix",
              "colours": {"#800000": 2000, "#00ff00": 9},
              "caption": {"colour": "#800000", "rows": [10, 790], "left": [50, 54]},
              "quit": {"harmless": "Q", "visible": "plus"}}),
            ("no keys, a quit test without a visible key",
             "windowed", '{"quit": {"harmless": "Q"}}', {"quit": {"harmless": "Q"}}),
            ("a console program's room", "console text", "{}",
             f"{where}: only a windowed program has live checks, and this one is console text"),
            ("not JSON", "windowed", '{"keys": [}',
             f"{where}: not JSON: Expecting value: line 1 column 11 (char 10)"),
            ("a list", "windowed", '[]', f"{where}: must hold one JSON object"),
            ("a misspelt field", "windowed", '{"colors": {}}',
             f"{where}: unknown field 'colors' (known: keys, colours, caption, unplaced, "
             "redrawn, quit)"),
            ("a colour of five digits", "windowed", '{"colours": {"#80000": 10}}',
             f'{where}: colours must be {colours}, not {{"#80000": 10}}'),
            ("a colour in capitals", "windowed", '{"colours": {"#FF0000": 10}}',
             f'{where}: colours must be {colours}, not {{"#FF0000": 10}}'),
            ("no pixels of a colour", "windowed", '{"colours": {"#800000": 0}}',
             f'{where}: colours must be {colours}, not {{"#800000": 0}}'),
            ("caption rows backwards", "windowed",
             '{"caption": {"colour": "#000000", "rows": [800, 760], "left": [50, 54]}}',
             f'{where}: caption must be {{"colour": "#rrggbb", "rows": [FIRST, END], "left": '
             '[LOW, HIGH]}, not {"colour": "#000000", "rows": [800, 760], "left": [50, 54]}'),
            ("keys in one string", "windowed", '{"keys": "space q"}',
             f'{where}: keys must be a list of X keysym names (KEY*N allowed), not "space q"'),
            ("unplaced in words", "windowed", '{"unplaced": "yes"}',
             f'{where}: unplaced must be true or false, not "yes"'),
            ("an unknown redraw", "windowed", '{"redrawn": "lines"}',
             f'{where}: redrawn must be one of order, repeats, matrix, not "lines"'),
            ("a quit test without its harmless key", "windowed", '{"quit": {"visible": "plus"}}',
             f'{where}: quit must be {{"harmless": KEY, "visible": KEY}} (visible may be left '
             'out), not {"visible": "plus"}'),
        ]
        for what, kind, text, expected in cases:
            with self.subTest(what):
                self.write("gallery.txt", f"kind: {kind}\ntally: walks: main.cpp `int main`\n")
                path = os.path.join(self.root, self.ROOM, "live_checks.json")
                if text is None:
                    if os.path.exists(path):
                        os.remove(path)
                else:
                    self.write("live_checks.json", text)
                entry = entries.entries()[0]
                if isinstance(expected, str):
                    self.assertEqual(self.check(), ([expected], False))
                    self.assertRaises(entries.EntryError, entry.as_json)
                else:
                    self.assertEqual(self.check(), ([], True))
                    self.assertEqual(entry.as_json().get("live-checks"), expected)


@unittest.skipUnless(os.environ.get("LUMENFOLD_COUNTED_BUILD"), "no counted coverage build")
class CountsOfTheGalleryRun(unittest.TestCase):
    """Counts worked out by hand from the programs and their fixed sizes."""

    @classmethod
    def setUpClass(cls):
        cls.counts = line_counts.line_counts(os.environ["LUMENFOLD_COUNTED_BUILD"], ROOT)

    def count_of(self, path, code):
        with open(os.path.join(ROOT, path), encoding="utf-8") as file:
            numbers = [n for n, line in enumerate(file, 1) if line.strip() == code]
        self.assertEqual(len(numbers), 1, f"{code!r} once in {path}")
        return self.counts[os.path.join(ROOT, path)][numbers[0]]

    def test_counts(self):
        zone_plate = "Images/prog/chirpring/zone_plate.cpp"
        heapdrain = "datastructures/prog/heapdrain/main.cpp"
        cases = [
            # 512 columns: the loop's test runs once more than its body.
            (zone_plate, "for (int x = 0; x < width; ++x) {", 513),
            (zone_plate, "for (int y = 0; y < height; ++y) {", 512 * 513),
            (zone_plate, "pixel[0] = pixel[1] = pixel[2] = g;", 512 * 512),
            (zone_plate, "const demo::PictureView picture{out, width, height};", 1),
            # 100 numbers come off the queue.
            (heapdrain, "while (!queue.empty()) {", 101),
            (heapdrain, 'std::cout << queue.top() << " ";', 100),
            (heapdrain, "heapdrain::push_random_numbers(queue, number_count);", 1),
        ]
        for path, code, expected in cases:
            with self.subTest(f"{path}: {code}"):
                self.assertEqual(self.count_of(path, code), expected)

    def test_tallies(self):
        cases = {
            # A 300 × 200 rectangle, all of it inside the photograph, mapped twice.
            "planefront": {"rectangle pixels from the photograph": 300 * 200,
                           "outside it, black": 0,
                           "positions mapped first, to measure the photograph needed": 300 * 200},
            # Every 5 × 5 neighbourhood of the 64 × 64 sample whose upper half lies inside it,
            # and one search for each pixel of the 128 × 128 result, which starts as noise.
            "weavegrow": {"sample neighbourhoods in the kd-tree": (64 - 2) * (64 - 4),
                          "nearest-neighbour searches, one for each grown pixel": 128 * 128,
                          "noise bytes to grow from": 128 * 128 * 3},
            # 30 sites, each measured from every pixel of the 800 × 800 picture.
            "nearestpaint": {"sites": 30,
                             "squared distances, every site for every pixel": 800 * 800 * 30},
        }
        for name, expected in cases.items():
            with self.subTest(name):
                entry = entries.find(name)
                counted = {p: self.counts.get(os.path.join(ROOT, p), {})
                           for p in entry.lesson_sources()}
                found = {count.what: times for count, times in lesson.tally_counts(entry, counted)}
                self.assertEqual({what: found.get(what) for what in expected}, expected)


if __name__ == "__main__":
    unittest.main()
