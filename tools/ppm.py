"""The PPM header as the programs read it: "P6 width height maximum", then one byte per sample.

The front-door tools read only a file's header and its size from the file system, never the
whole file, so that a huge picture, a device or a FIFO costs nothing to check.
"""

import os
import stat

# The most sample bytes a program can hold in one picture.
LARGEST_BYTES = 2**31 - 1
# Enough for any header the programs write or read; digits past it make no sense.
HEADER_BYTES = 256


class HeaderError(Exception):
    pass


def read_header(data):
    """(magic, width, height, maximum, header length) of a PPM header at the start of DATA.

    Raises HeaderError with the reason it is not one the programs read."""
    magic = data[:2]
    position = 2
    numbers = []
    while len(numbers) < 3:
        while position < len(data) and data[position : position + 1].isspace():
            position += 1
        if data[position : position + 1] == b"#":
            raise HeaderError("its header has a comment line, which the programs do not read")
        start = position
        while position < len(data) and data[position : position + 1].isdigit():
            position += 1
        if start == position:
            raise HeaderError("its header is not 'P6 width height maximum'")
        numbers.append(int(data[start:position]))
    return magic, numbers[0], numbers[1], numbers[2], position + 1


def too_large(width, height):
    return width * height * 3 > LARGEST_BYTES


def open_regular(path):
    """PATH opened for reading, refusing what is not a regular file (a FIFO, a device)."""
    descriptor = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    try:
        if not stat.S_ISREG(os.fstat(descriptor).st_mode):
            raise HeaderError("it is not a regular file")
        os.set_blocking(descriptor, True)
        return os.fdopen(descriptor, "rb")
    except BaseException:
        os.close(descriptor)
        raise


def header_of(path):
    """(the first HEADER_BYTES of PATH, its size in bytes); raises HeaderError or OSError."""
    with open_regular(path) as file:
        return file.read(HEADER_BYTES), os.fstat(file.fileno()).st_size


def problem(path):
    """None when the programs read PATH as it is meant; otherwise what is wrong with it."""
    try:
        data, file_size = header_of(path)
    except OSError as failure:
        return f"it cannot be read ({failure.strerror})"
    except HeaderError as reason:
        return str(reason)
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
    except HeaderError as reason:
        return str(reason)
    if maximum != 255:
        return f"its samples run up to {maximum}, but the programs read 8-bit samples (up to 255)"
    if width == 0 or height == 0:
        return f"it is {width} x {height} pixels: empty"
    if too_large(width, height):
        return f"its header declares {width} x {height} pixels, more than the programs can hold"
    missing = width * height * 3 - (file_size - header)
    if missing > 0:
        return f"it is {missing} bytes shorter than its header's {width} x {height} pixels"
    return None


def size(path):
    """(width, height) of a PPM, or None."""
    try:
        _, width, height, _, _ = read_header(header_of(path)[0])
        return width, height
    except (OSError, HeaderError):
        return None
