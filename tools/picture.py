#!/usr/bin/env python3
"""Pictures of one's own: convert any picture into the PPM the programs read, and check one.

  picture.py convert PHOTO OUT.ppm   PNG, JPEG, any netpbm format (or what ImageMagick reads)
                                     to an 8-bit binary PPM (P6, maximum 255, no comments)
  picture.py place PHOTO NAME DIR    convert PHOTO into DIR/NAME, NAME being an input name
                                     (cambridge512.ppm) or a program with one input (ringwarp)
  picture.py check FILE.ppm          say what keeps the programs from reading FILE, if anything

The programs read one byte per sample after a header of exactly "P6 width height 255": a
16-bit picture (maximum 65535) would be read as garbage, and a comment line is refused.
"""

import os
import shutil
import subprocess
import sys
import tempfile


class PictureError(Exception):
    pass


def read_header(data):
    """(magic, width, height, maximum, header length) of a PPM header, or a reason it is not one.

    Raises PictureError with the reason."""
    magic = data[:2]
    position = 2
    numbers = []
    while len(numbers) < 3:
        while position < len(data) and data[position : position + 1].isspace():
            position += 1
        if data[position : position + 1] == b"#":
            raise PictureError("its header has a comment line, which the programs do not read")
        start = position
        while position < len(data) and data[position : position + 1].isdigit():
            position += 1
        if start == position:
            raise PictureError("its header is not 'P6 width height maximum'")
        numbers.append(int(data[start:position]))
    return magic, numbers[0], numbers[1], numbers[2], position + 1


def problem(path):
    """None when the programs read PATH as it is meant; otherwise what is wrong with it."""
    try:
        with open(path, "rb") as file:
            data = file.read()
    except OSError as failure:
        return f"it cannot be read ({failure.strerror})"
    if data[:2] != b"P6":
        if data[:8] == b"\x89PNG\r\n\x1a\n":
            return "it is a PNG picture, not a PPM"
        if data[:2] == b"\xff\xd8":
            return "it is a JPEG picture, not a PPM"
        if data[:1] == b"P" and data[1:2] in b"12345":
            return f"it is a {data[:2].decode()} netpbm file; the programs read only binary colour P6"
        return "it is not a binary PPM (P6) picture"
    try:
        _, width, height, maximum, header = read_header(data)
    except PictureError as reason:
        return str(reason)
    if maximum != 255:
        return f"its samples run up to {maximum}, but the programs read 8-bit samples (up to 255)"
    if width == 0 or height == 0:
        return f"it is {width} x {height} pixels: empty"
    missing = width * height * 3 - (len(data) - header)
    if missing > 0:
        return f"it is {missing} bytes shorter than its header's {width} x {height} pixels"
    return None


def size(path):
    """(width, height) of a PPM, or None."""
    try:
        with open(path, "rb") as file:
            _, width, height, _, _ = read_header(file.read(64))
        return width, height
    except (OSError, PictureError):
        return None


# Formats recognised by their first bytes, and netpbm's reader of each.
NETPBM_READERS = [
    (b"GIF8", "giftopnm"),
    (b"BM", "bmptopnm"),
    (b"II*\0", "tifftopnm"),
    (b"MM\0*", "tifftopnm"),
]


def reader_command(photo):
    """The command that turns PHOTO into a netpbm stream on its standard output."""
    with open(photo, "rb") as file:
        start = file.read(8)
    if start == b"\x89PNG\r\n\x1a\n":
        return ["pngtopam", photo]
    if start[:2] == b"\xff\xd8":
        return ["jpegtopnm", "-quiet", photo]
    if start[:1] == b"P" and start[1:2] in b"1234567":
        return ["pamtopnm", photo]
    for magic, command in NETPBM_READERS:
        if start.startswith(magic):
            return [command, photo]
    if shutil.which("convert"):
        return ["convert", photo, "ppm:-"]
    raise PictureError(f"{photo}: netpbm does not know its format and ImageMagick is not installed")


def convert(photo, out):
    """Writes PHOTO as an 8-bit binary PPM to OUT (only if the whole conversion succeeds)."""
    if not os.path.isfile(photo):
        raise PictureError(f"there is no file {photo}")
    folder = os.path.dirname(os.path.abspath(out))
    os.makedirs(folder, exist_ok=True)
    descriptor, temporary = tempfile.mkstemp(suffix=".ppm", dir=folder)
    try:
        with os.fdopen(descriptor, "wb") as target:
            reader = subprocess.Popen(reader_command(photo), stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE)
            depth = subprocess.Popen(["pamdepth", "-quiet", "255"], stdin=reader.stdout,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            reader.stdout.close()
            # ppmtoppm also turns grey and black-and-white pictures into colour P6.
            colour = subprocess.run(["ppmtoppm"], stdin=depth.stdout, stdout=target,
                                    stderr=subprocess.PIPE)
            depth.stdout.close()
            notes = [reader.stderr.read(), depth.stderr.read(), colour.stderr]
            statuses = [reader.wait(), depth.wait(), colour.returncode]
        if any(statuses):
            # The first program that failed says why; the others only miss their input.
            first = next((n.strip() for n in notes if n.strip()), b"")
            text = first.decode(errors="replace").splitlines()[0] if first else ""
            raise PictureError(f"{photo} could not be converted: {text or 'unknown format'}")
        still_wrong = problem(temporary)
        if still_wrong:
            raise PictureError(f"the conversion of {photo} went wrong: {still_wrong}")
        os.replace(temporary, out)
    finally:
        if os.path.exists(temporary):
            os.remove(temporary)


def place(photo, name, folder):
    """Converts PHOTO into FOLDER under NAME: an input name, or a program with one input."""
    import entries

    if not name.endswith(".ppm"):
        entry = entries.find(name)
        if entry is None:
            raise PictureError(f"{name} is neither a picture name (NAME.ppm) nor a program")
        if len(entry.reads()) != 1:
            raise PictureError(f"{name} reads {len(entry.reads()) or 'no'} pictures"
                               + (f" ({', '.join(entry.reads())}): name the one you mean"
                                  if entry.reads() else ""))
        name = entry.reads()[0]
    if "/" in name:
        raise PictureError(f"{name}: give the folder apart, as the third argument")
    out = os.path.join(folder, name)
    convert(photo, out)
    width, height = size(out)
    print(f"==> wrote {out} ({width} x {height}, 8-bit P6)")
    readers = [e.name for e in entries.entries() if name in e.reads()]
    if readers:
        print(f"==> run it with: ./lumenfold run {readers[0]} {folder}")
    else:
        print(f"==> no program reads {name}; the inputs are: "
              + ", ".join(sorted({f for e in entries.entries() for f in e.reads()})))


def main(arguments):
    if len(arguments) == 4 and arguments[0] == "place":
        try:
            place(*arguments[1:])
        except (PictureError, OSError) as failure:
            print(f"picture: {failure}", file=sys.stderr)
            return 1
        return 0
    if len(arguments) == 3 and arguments[0] == "convert":
        try:
            convert(arguments[1], arguments[2])
        except (PictureError, OSError) as failure:
            print(f"picture: {failure}", file=sys.stderr)
            return 1
        width, height = size(arguments[2])
        print(f"wrote {arguments[2]} ({width} x {height}, 8-bit P6)")
        return 0
    if len(arguments) == 2 and arguments[0] == "check":
        reason = problem(arguments[1])
        if reason:
            print(f"{arguments[1]}: {reason}", file=sys.stderr)
            return 1
        return 0
    print("usage: picture.py convert PHOTO OUT.ppm | picture.py check FILE.ppm", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
