"""Tests of the picture tool (tools/picture.py): what it refuses before decoding, in one line and
leaving nothing behind; the mode it writes with; a photo named like an option; and its end on a
signal, which takes its temporary and its converter's processes with it. Needs netpbm."""

import os
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

TOOLS = os.path.dirname(os.path.abspath(__file__))
PICTURE = os.path.join(TOOLS, "picture.py")


def png(width, height, data=b"", depth=8, colour=2):
    """A PNG of the given declared size: its signature, its header chunk and DATA as its pixels,
    DEPTH bits a sample of the colour type COLOUR (by default 8-bit RGB)."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + \
        chunk(b"IEND", b"")


def picture(*arguments, cwd, umask=None, stdin=subprocess.DEVNULL):
    return subprocess.run([sys.executable, PICTURE, *arguments], cwd=cwd, stdin=stdin,
                          capture_output=True, text=True, timeout=60,
                          preexec_fn=(lambda: os.umask(umask)) if umask is not None else None)


class Scratch(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="picture-test.")
        self.addCleanup(subprocess.run, ["rm", "-rf", self.folder])

    def write(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as file:
            file.write(data)
        return path

    def small_png(self):
        ppm = self.write("small.ppm", b"P6\n2 1\n255\n\xff\x80\x00\x00\x01\xff")
        return self.write("small.png", subprocess.run(["pnmtopng", ppm], capture_output=True,
                                                      check=True).stdout)


class Refusals(Scratch):
    def test_refuses_in_one_line_and_leaves_nothing(self):
        os.mkfifo(os.path.join(self.folder, "fifo"))
        cases = [
            # (what, the photo's name, its bytes or None when it is made above, the line's words)
            ("a 300-byte PNG declaring 50000 x 50000", "bomb.png",
             png(50000, 50000, bytes(300)), "declares 50000 x 50000 pixels"),
            ("a PNG whose data could never fill its size", "thin.png",
             png(20000, 20000, bytes(100)), "far more than its"),
            ("a 16-bit PPM header declaring 30000 x 30000", "huge.ppm",
             b"P6\n30000 30000\n65535\n", "more than the programs can hold"),
            ("a PNG declaring no pixels", "empty.png", png(0, 10), "an empty picture"),
            ("a text file", "notes.txt", b"shopping: milk, eggs\n",
             "is not a PNG, JPEG, GIF, BMP, TIFF or netpbm picture"),
            ("a PNG cut short in its header", "short.png", b"\x89PNG\r\n\x1a\n\0\0",
             "too short for its own header"),
            ("a PNG whose data is damaged", "damaged.png", png(4, 4, b"not deflate"),
             "its data is damaged or cut short"),
            ("a FIFO", "fifo", None, "is not a regular file"),
            ("a device", "/dev/zero", None, "is not a regular file"),
            ("no file at all", "missing.png", None, "there is no file missing.png"),
        ]
        for what, name, data, words in cases:
            with self.subTest(what):
                if data is not None:
                    self.write(name, data)
                start = time.monotonic()
                result = picture("place", name, "cambridge512.ppm", "out", cwd=self.folder)
                self.assertLess(time.monotonic() - start, 10)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, "")
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                self.assertIn(words, result.stderr)
                out = os.path.join(self.folder, "out")
                self.assertEqual(os.listdir(out) if os.path.isdir(out) else [], [])

    def test_check_refuses_a_fifo_and_a_device_without_reading(self):
        os.mkfifo(os.path.join(self.folder, "fifo"))
        for path in (os.path.join(self.folder, "fifo"), "/dev/zero"):
            with self.subTest(path):
                result = picture("check", path, cwd=self.folder)
                self.assertEqual((result.returncode, result.stderr),
                                 (1, f"{path}: it is not a regular file\n"))


class Writing(Scratch):
    def test_the_mode_is_the_umasks_or_the_replaced_files(self):
        photo = self.small_png()
        out = os.path.join(self.folder, "out.ppm")
        for umask, before, expected in [(0o022, None, 0o644), (0o027, None, 0o640),
                                        (0o022, 0o600, 0o600), (0o077, 0o664, 0o664)]:
            with self.subTest(umask=oct(umask), before=before):
                if os.path.exists(out):
                    os.remove(out)
                if before is not None:
                    self.write("out.ppm", b"old")
                    os.chmod(out, before)
                result = picture("convert", photo, out, cwd=self.folder, umask=umask)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(os.stat(out).st_mode & 0o777, expected)

    def test_a_photo_named_like_an_option_is_a_photo(self):
        os.rename(self.small_png(), os.path.join(self.folder, "-verbose"))
        # Standard input stays open: a converter that read it would never end.
        with subprocess.Popen(["sleep", "60"], stdout=subprocess.PIPE) as holder:
            result = picture("convert", "-verbose", "out.ppm", cwd=self.folder,
                             stdin=holder.stdout)
            holder.kill()
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.folder, "out.ppm"), "rb") as file:
            self.assertEqual(file.read(), b"P6\n2 1\n255\n\xff\x80\x00\x00\x01\xff")


def group_members(group):
    members = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as file:
                fields = file.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == group and fields[0] != "Z":
            members.append(pid)
    return members


def converter_group(photo):
    """The process group of the PNG reader that reads PHOTO, or None while there is none."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as file:
                if file.read().split(b"\0")[:2] != [b"pngtopam", photo.encode()]:
                    continue
            with open(f"/proc/{pid}/stat") as file:
                return int(file.read().rsplit(")", 1)[1].split()[2])
        except OSError:
            continue
    return None


class Signals(Scratch):
    def test_a_signal_takes_the_temporary_and_the_converter_with_it(self):
        # Sixteen thousand pixels square, white, one bit each (a filter byte starts each row):
        # several seconds of converting, and a 768 MB result.
        rows = zlib.compress((b"\0" + b"\xff" * 2000) * 16000)
        photo = self.write("large.png", png(16000, 16000, rows, depth=1, colour=0))
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal.Signals(number).name):
                out = os.path.join(self.folder, f"out-{number}")
                os.mkdir(out)
                child = subprocess.Popen(
                    [sys.executable, PICTURE, "convert", photo, os.path.join(out, "big.ppm")],
                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                    text=True, preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
                deadline = time.monotonic() + 20
                group = None
                while time.monotonic() < deadline:
                    group = group or converter_group(photo)
                    written = [os.path.getsize(os.path.join(out, f)) for f in os.listdir(out)]
                    if group and written and written[0] > 1_000_000:
                        break
                    time.sleep(0.02)
                self.assertIsNotNone(group, "the conversion never started")
                child.send_signal(number)
                signalled = time.monotonic()
                _, stderr = child.communicate(timeout=20)
                # It ends the converter rather than waiting for it to finish.
                self.assertLess(time.monotonic() - signalled, 3)
                self.assertEqual((child.returncode, stderr), (130, "\npicture: interrupted\n"))
                self.assertEqual(os.listdir(out), [])
                self.assertEqual(group_members(group), [])


if __name__ == "__main__":
    unittest.main()
