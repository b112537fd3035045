#!/usr/bin/env python3
"""Pictures of one's own: convert any picture into the PPM the programs read, and check one.

  picture.py convert PHOTO OUT.ppm   PNG, JPEG, GIF, BMP, TIFF or any netpbm format to an
                                     8-bit binary PPM (P6, maximum 255, no comments)
  picture.py place PHOTO NAME DIR    convert PHOTO into DIR/NAME, NAME being an input name
                                     (cambridge512.ppm) or a program with one input (ringwarp)
  picture.py check FILE.ppm          say what keeps the programs from reading FILE, if anything

The programs read one byte per sample after a header of exactly "P6 width height 255": a
16-bit picture (maximum 65535) would be read as garbage, and a comment line is refused.
Only the header of PHOTO is read before its size is checked, so that a small file declaring a
huge picture is refused at once instead of being decoded.
"""

import contextlib
import os
import shlex
import signal
import struct
import subprocess
import sys
import tempfile

import door
import entries
import ppm
from door import Failure

FORMATS = "a PNG, JPEG, GIF, BMP, TIFF or netpbm picture"
# Deflate, which holds a PNG's pixels, never expands its input more than about 1032 times.
DEFLATE_MOST = 1032


def png_size(file, head):
    width, height = struct.unpack(">II", head[16:24])
    # Each row is a filter byte and at least a bit a pixel.
    least_data = height * (1 + (width + 7) // 8)
    if least_data > DEFLATE_MOST * os.fstat(file.fileno()).st_size:
        raise Failure(f"declares {width} x {height} pixels, far more than its "
                      f"{os.fstat(file.fileno()).st_size} bytes can hold")
    return width, height


def jpeg_size(file, head):
    """The frame's size, from the first start-of-frame marker: segments are skipped, not read."""
    position = 2
    for _ in range(10000):
        file.seek(position)
        marker = file.read(4)
        if len(marker) < 4 or marker[0] != 0xFF:
            break
        kind, length = marker[1], struct.unpack(">H", marker[2:4])[0]
        if kind in (0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF):
            height, width = struct.unpack(">xHH", file.read(5))
            return width, height
        position += 2 + length
    raise Failure("is a JPEG picture whose header is damaged")


def netpbm_size(file, head):
    """Width and height from a netpbm header (comments allowed), or a PAM's WIDTH and HEIGHT."""
    lines = [line.split(b"#")[0] for line in head.split(b"\n")]
    words = b" ".join(lines).split()
    try:
        if head[:2] == b"P7":
            return int(words[words.index(b"WIDTH") + 1]), int(words[words.index(b"HEIGHT") + 1])
        return int(words[1]), int(words[2])
    except (ValueError, IndexError):
        raise Failure("is a netpbm file whose header is damaged") from None


def tiff_size(file, head):
    """ImageWidth and ImageLength from the first directory of a TIFF file."""
    order = "<" if head[:2] == b"II" else ">"
    file.seek(struct.unpack(order + "I", head[4:8])[0])
    count_bytes = file.read(2)
    found = {}
    if len(count_bytes) == 2:
        for _ in range(min(struct.unpack(order + "H", count_bytes)[0], 1000)):
            entry = file.read(12)
            if len(entry) < 12:
                break
            tag, kind = struct.unpack(order + "HH", entry[:4])
            value = struct.unpack(order + ("H" if kind == 3 else "I"), entry[8:10 if kind == 3 else 12])[0]
            found[tag] = value
    if 256 not in found or 257 not in found:
        raise Failure("is a TIFF picture whose header is damaged")
    return found[256], found[257]


# Each format: its name, its first bytes, its netpbm reader, and how its declared size is read.
FORMAT_TABLE = [
    ("PNG", b"\x89PNG\r\n\x1a\n", ["pngtopam"], png_size),
    ("JPEG", b"\xff\xd8", ["jpegtopnm", "-quiet"], jpeg_size),
    ("GIF", b"GIF8", ["giftopnm"], lambda file, head: struct.unpack("<HH", head[6:10])),
    ("BMP", b"BM", ["bmptopnm"],
     lambda file, head: tuple(abs(n) for n in struct.unpack("<ii", head[18:26]))),
    ("TIFF", b"II*\0", ["tifftopnm"], tiff_size),
    ("TIFF", b"MM\0*", ["tifftopnm"], tiff_size),
] + [("netpbm", b"P" + digit, ["pamtopnm"], netpbm_size) for digit in (b"1", b"2", b"3", b"4", b"5", b"6", b"7")]


def reader_command(photo):
    """(the command that turns PHOTO into a netpbm stream, its format), once its declared size
    is checked."""
    try:
        file = ppm.open_regular(photo)
    except FileNotFoundError:
        raise Failure(f"there is no file {photo}") from None
    except ppm.HeaderError:
        raise Failure(f"{photo} is not a regular file") from None
    with file:
        head = file.read(ppm.HEADER_BYTES)
        for format_name, magic, command, declared_size in FORMAT_TABLE:
            if head.startswith(magic):
                try:
                    width, height = declared_size(file, head)
                except struct.error:
                    raise Failure(f"{photo} is too short for its own header") from None
                except Failure as failure:
                    raise Failure(f"{photo} {failure}") from None
                break
        else:
            raise Failure(f"{photo} is not {FORMATS}")
    if width == 0 or height == 0:
        raise Failure(f"{photo} declares an empty picture ({width} x {height} pixels)")
    if ppm.too_large(width, height):
        raise Failure(f"{photo} declares {width} x {height} pixels, more than the programs "
                      f"can hold ({ppm.LARGEST_BYTES} bytes)")
    # A name that begins with '-' must not be taken for one of the converter's options.
    return command + [photo if os.path.isabs(photo) else os.path.join(".", photo)], format_name


def convert(photo, out):
    """Writes PHOTO as an 8-bit binary PPM to OUT (only if the whole conversion succeeds)."""
    command, format_name = reader_command(photo)
    folder = os.path.dirname(os.path.abspath(out))
    door.make_folder(folder)
    descriptor, temporary = tempfile.mkstemp(prefix=f".{os.path.basename(out)}.", dir=folder)
    steps = []
    try:
        with os.fdopen(descriptor, "wb") as target:
            # ppmtoppm also turns grey and black-and-white pictures into colour P6.
            commands = [command, ["pamdepth", "-quiet", "255"], ["ppmtoppm"]]
            source = subprocess.DEVNULL
            for number, step in enumerate(commands):
                last = number == len(commands) - 1
                # One process group of their own: they end together with us, and Ctrl-C on the
                # terminal reaches only us, who end them.
                steps.append(subprocess.Popen(
                    step, stdin=source, stdout=target if last else subprocess.PIPE,
                    stderr=subprocess.DEVNULL, process_group=steps[0].pid if steps else 0))
                if source is not subprocess.DEVNULL:
                    source.close()
                source = steps[-1].stdout
            statuses = [step.wait() for step in steps]
        if any(statuses):
            raise Failure(f"{photo} could not be converted: it begins as a {format_name} picture, "
                          "but its data is damaged or cut short")
        still_wrong = ppm.problem(temporary)
        if still_wrong:
            raise Failure(f"the conversion of {photo} went wrong: {still_wrong}")
        os.chmod(temporary, door.new_file_mode(out))
        os.replace(temporary, out)
    finally:
        # While one of them runs, their group exists and its number is not reused.
        if any(step.poll() is None for step in steps):
            with contextlib.suppress(ProcessLookupError):
                os.killpg(steps[0].pid, signal.SIGKILL)
        for step in steps:
            step.wait()
        with contextlib.suppress(FileNotFoundError):
            os.remove(temporary)


def place(photo, name, folder):
    """Converts PHOTO into FOLDER under NAME: an input name, or a program with one input."""
    if not name.endswith(".ppm"):
        entry = entries.find(name)
        if entry is None:
            raise Failure(f"{name} is neither a picture name (NAME.ppm) nor a program")
        if len(entry.reads()) != 1:
            raise Failure(f"{name} reads {len(entry.reads()) or 'no'} pictures"
                          + (f" ({', '.join(entry.reads())}): name the one you mean"
                             if entry.reads() else ""))
        name = entry.reads()[0]
    if "/" in name:
        raise Failure(f"{name}: give the folder apart, as the third argument")
    out = os.path.join(folder, name)
    convert(photo, out)
    width, height = ppm.size(out)
    door.say(f"wrote {out} ({width} x {height}, 8-bit P6)")
    readers = [e.name for e in entries.entries() if name in e.reads()]
    if readers:
        door.say(f"run it with: ./lumenfold run {readers[0]} {shlex.quote(folder)}")
    else:
        door.say(f"no program reads {name}; the inputs are: "
                 + ", ".join(sorted({f for e in entries.entries() for f in e.reads()})))


def main(arguments):
    if len(arguments) == 4 and arguments[0] == "place":
        place(*arguments[1:])
        return 0
    if len(arguments) == 3 and arguments[0] == "convert":
        convert(arguments[1], arguments[2])
        width, height = ppm.size(arguments[2])
        print(f"wrote {arguments[2]} ({width} x {height}, 8-bit P6)")
        return 0
    if len(arguments) == 2 and arguments[0] == "check":
        reason = ppm.problem(arguments[1])
        if reason:
            print(f"{arguments[1]}: {reason}", file=sys.stderr)
            return 1
        return 0
    raise door.UsageError("picture.py convert PHOTO OUT.ppm | picture.py place PHOTO NAME DIR"
                          " | picture.py check FILE.ppm")


if __name__ == "__main__":
    door.one_line(main, "picture")
