#!/usr/bin/env python3
"""serve.py DIR: serves the gallery in DIR on the loopback address only, on port $PORT (8000 by
default; 0 takes any free port, and the one taken is the one announced)."""

import functools
import http.server
import os
import sys

import door
from door import Failure, UsageError


def main(arguments):
    if len(arguments) != 1:
        raise UsageError("./lumenfold serve [DIR]")
    folder = arguments[0]
    text = os.environ.get("PORT", "8000")
    if not text.isdigit() or int(text) > 65535:
        raise UsageError(f"PORT=NUMBER ./lumenfold serve [DIR], NUMBER from 0 to 65535, not {text}")
    if not os.path.isfile(os.path.join(folder, "index.html")):
        raise Failure(f"no gallery in {folder}: ./lumenfold demo writes one")
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", int(text)), handler)
    except OSError as error:
        raise Failure(f"cannot listen on port {text} ({error.strerror}); "
                      "another port: PORT=8001 ./lumenfold serve") from None
    with server:
        door.say(f"serving {folder} on http://127.0.0.1:{server.server_address[1]}/ "
                 "(Ctrl-C stops it)")
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            door.say("stopped serving")
    return 0


if __name__ == "__main__":
    door.one_line(main, "serve")
