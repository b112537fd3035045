"""What every front-door tool shares: its printed lines, one-line failures, safe writes and the
lock of a gallery folder.

A tool's main runs under `one_line`: a failure the tool foresaw (Failure) or an error of the
system (OSError) becomes one line on standard error and status 1, a usage error status 2, and
Ctrl-C one line and status 130, never a traceback.
"""

import contextlib
import fcntl
import os
import signal
import sys
import tempfile


class Failure(Exception):
    """A failure worth one line to the reader, status 1."""


class UsageError(Exception):
    """A command given the wrong arguments, status 2."""


def say(text):
    print(f"==> {text}", flush=True)


def one_line(main, tool):
    """Runs MAIN(arguments) and exits with its status, turning failures into one line."""
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quietly, when the reader stops reading
    # SIGTERM and SIGHUP end a tool as Ctrl-C does, so that its cleanup runs.
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, interrupt)
    try:
        status = main(sys.argv[1:])
    except UsageError as error:
        print(f"usage: {error}", file=sys.stderr)
        status = 2
    except Failure as failure:
        print(f"{tool}: {failure}", file=sys.stderr)
        status = 1
    except OSError as error:
        where = f"{error.filename}: " if error.filename else ""
        print(f"{tool}: {where}{error.strerror or error}", file=sys.stderr)
        status = 1
    except KeyboardInterrupt as interruption:
        print(f"\n{tool}: interrupted" + (f"; {interruption}" if str(interruption) else ""),
              file=sys.stderr)
        status = 130
    sys.exit(status)


def interrupt(number, frame):
    raise KeyboardInterrupt


def make_folder(path):
    """Makes PATH and its parents, or says in one line why it cannot be a folder."""
    try:
        os.makedirs(path, exist_ok=True)
    except (FileExistsError, NotADirectoryError):
        raise Failure(f"{path} cannot be a folder: it or a folder above it is a file") from None


@contextlib.contextmanager
def replacing(path, mode=None):
    """A file to write that takes PATH's place only once it is whole: it is a unique temporary
    beside PATH until then, so that a reader or another writer never sees it half-written. It
    gets MODE, or the mode of the file it replaces, or the one the umask gives a new file."""
    folder = os.path.dirname(os.path.abspath(path))
    descriptor, temporary = tempfile.mkstemp(prefix=f".{os.path.basename(path)}.", dir=folder)
    try:
        with os.fdopen(descriptor, "wb") as file:
            yield file
        os.chmod(temporary, new_file_mode(path) if mode is None else mode)
        os.replace(temporary, path)
    except BaseException:
        with contextlib.suppress(FileNotFoundError):
            os.remove(temporary)
        raise


def write_atomically(path, data):
    """Writes DATA (str or bytes) to PATH, as `replacing` does."""
    with replacing(path) as file:
        file.write(data.encode("utf-8") if isinstance(data, str) else data)


def new_file_mode(path):
    """The mode of the file at PATH, or what the umask leaves of rw-rw-rw- for a new one."""
    try:
        return os.stat(path).st_mode & 0o7777
    except FileNotFoundError:
        umask = os.umask(0)
        os.umask(umask)
        return 0o666 & ~umask


@contextlib.contextmanager
def folder_lock(folder):
    """Holds FOLDER's lock while two runs would rewrite the same files in it."""
    descriptor = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    try:
        fcntl.flock(descriptor, fcntl.LOCK_EX)
        yield
    finally:
        os.close(descriptor)
