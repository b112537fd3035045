"""The gallery page: DIR/index.html from each program's gallery.txt and its run in DIR/<name>/,
with the sources the page links to in DIR/source/.

The page and its sources are rewritten under the folder's lock, the page through a temporary
beside it: two runs that refresh the same gallery at once take turns, and a browser never reads
half a page.
"""

import functools
import hashlib
import html
import json
import os
import shutil
import string
import textwrap

import pygments

import door
import entries
import ppm
from lesson import highlight

ROOT = entries.ROOT
PAGE_WIDTH = 1024  # pictures wider than this are shown at an integer fraction of their size
FRAME_WIDTH = 400  # the same for the frames of a strip
SMALL = 128  # pictures at most this wide are enlarged by a whole factor, pixels kept sharp
LONG_NARRATION = 30  # lines; longer narration is folded away
TILE_LINE = 40  # characters of a narration line on a contents tile, cut between words

with open(os.path.join(os.path.dirname(__file__), "gallery_page.html"), encoding="utf-8") as template:
    PAGE = string.Template(template.read())


def esc(text):
    return html.escape(text, quote=True)


def shown_size(width, height, widest=PAGE_WIDTH):
    """The size a picture is shown at: 1:1, an integer fraction, or a whole multiple."""
    if width > widest:
        factor = -(-width // widest)
        return width // factor, height // factor, False
    if width <= SMALL:
        factor = max(1, 2 * SMALL // max(width, 1))
        return width * factor, height * factor, True
    return width, height, False


def figure(folder, name, file, role, widest=PAGE_WIDTH):
    path = os.path.join(folder, name, file)
    png = file[: -len(".ppm")] + ".png"
    size = ppm.size(path) if os.path.exists(path) else None
    if size is None or not os.path.exists(os.path.join(folder, name, png)):
        return f'<figure class="missing"><figcaption>{esc(role)}: not written</figcaption></figure>'
    width, height = size
    shown_width, shown_height, pixelated = shown_size(width, height, widest)
    scale = "" if (shown_width, shown_height) == (width, height) else \
        f", shown at {shown_width} × {shown_height}"
    style = ' class="pixelated"' if pixelated else ""
    source = f"{name}/{png}"
    return (f'<figure><a href="{esc(source)}" title="open at full size">'
            f'<img src="{esc(source)}" width="{shown_width}" height="{shown_height}"{style} '
            f'alt="{esc(role)} ({width} × {height})"></a>'
            f"<figcaption>{esc(role)} <small>{width} × {height}{scale}</small></figcaption>"
            "</figure>")


def key_list(keys):
    """The keys as read aloud: repeats counted, "Right × 15" for fifteen presses."""
    groups = []
    for key in keys:
        if groups and groups[-1][0] == key:
            groups[-1][1] += 1
        else:
            groups.append([key, 1])
    return " ".join(key if count == 1 else f"{key} × {count}" for key, count in groups)


def keys_text(keys):
    return key_list(keys) if keys else "no keys"


def window_role(keys):
    return f"window after the keys {key_list(keys)}" if keys else "window as it opens"


def narration(title, text, css):
    lines = text.count("\n") + (0 if text.endswith("\n") or not text else 1)
    body = f'<pre class="{css}">{esc(text)}</pre>'
    if lines > LONG_NARRATION:
        return (f'<details class="narration"><summary>{esc(title)} ({lines} lines)</summary>'
                f"{body}</details>")
    return f'<h4>{esc(title)}</h4>{body}'


def read_text(path):
    if not os.path.exists(path):
        return ""
    with open(path, "rb") as file:
        return file.read().decode("utf-8", errors="replace")


def source_page(folder, path):
    """Writes DIR/source/PATH.html (the file highlighted, each line numbered and linked, with
    the style sheet DIR/source/source.css) and returns its link. The page that the last write of
    the gallery made of the same file by the same code (in DIR/source.earlier/, see write_page) is
    taken as it is: highlighting every source takes a second or two."""
    link = f"source/{path}.html"
    target = os.path.join(folder, link)
    if not os.path.exists(target):
        os.makedirs(os.path.dirname(target), exist_ok=True)
        style = os.path.join(folder, "source", "source.css")
        if not os.path.exists(style):
            door.write_atomically(style, highlight.style_sheet())
        with open(os.path.join(ROOT, path), "rb") as file:
            made_from = hashlib.sha256(source_page_maker().encode() + file.read()).hexdigest()
        mark = f'<meta name="made-from" content="{made_from}">'
        earlier = os.path.join(folder, "source.earlier", f"{path}.html")
        if os.path.exists(earlier):
            with open(earlier, "rb") as file:
                if mark.encode() in file.read(1024):
                    os.replace(earlier, target)
                    return link
        depth = "../" * (path.count("/") + 1)
        door.write_atomically(target, f'<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">'
                              '<meta name="viewport" content="width=device-width, initial-scale=1">'
                              f'{mark}<title>{esc(path)}</title>'
                              f'<link rel="stylesheet" href="{depth}source/source.css"></head><body>'
                              f'<p><a href="{depth}index.html">Lumenfold gallery</a> › '
                              f"{esc(path)}</p>{highlight.render(os.path.join(ROOT, path))}"
                              "</body></html>\n")
    return link


@functools.cache
def source_page_maker():
    """What makes a source page, as a digest: this file, the highlighter and Pygments' version.
    The same source made into a page by the same maker is the same page."""
    digest = hashlib.sha256(pygments.__version__.encode())
    for maker in (__file__, highlight.__file__):
        with open(maker, "rb") as file:
            digest.update(file.read())
    return digest.hexdigest()


def thumbnail(folder, entry):
    pictures = (["screenshot.ppm"] if entry.kind == "windowed" else entry.writes()) or []
    for file in pictures:
        png = file[: -len(".ppm")] + ".png"
        if os.path.exists(os.path.join(folder, entry.name, png)):
            return f'<img src="{esc(entry.name)}/{esc(png)}" alt="">'
    lines = [l for l in read_text(os.path.join(folder, entry.name, "stdout.txt")).splitlines()
             if l.strip()][2:5]
    shortened = (textwrap.shorten(l, TILE_LINE, placeholder=" …") for l in lines)
    return f'<pre class="tile-text">{esc(chr(10).join(shortened))}</pre>'


def tile_lesson_link(folder, entry):
    """The contents tile's link to the program's lesson page, saying whether it runs there."""
    name = entry.name
    if not os.path.exists(os.path.join(folder, "lesson", f"{name}.html")):
        return ""
    runs = os.path.exists(os.path.join(folder, "live", f"{name}.html"))
    words = "lesson · runs in the page" if runs else "lesson · the gallery's run"
    return f'<a class="tile-lesson{" runs-here" if runs else ""}" href="lesson/{esc(name)}.html">{words}</a>'


def section(folder, entry):
    name = entry.name
    run_file = os.path.join(folder, name, "run.json")
    run_info = None
    if os.path.exists(run_file):
        with open(run_file, encoding="utf-8") as file:
            run_info = json.load(file)
    facts = [("Run it", f"<code>./lumenfold run {esc(name)}</code>")]
    if entry.get("keys"):
        facts.append(("Keys", esc(entry.get("keys"))))
    if entry.get("ends"):
        facts.append(("How it ends", esc(entry.get("ends"))))
    if entry.kind == "windowed":
        facts.append(("Screenshot after", esc(keys_text(entry.shot_keys()))))
    if entry.reads():
        painted = zip(entry.reads(), entry.words("painters") or [""] * len(entry.reads()))
        facts.append(("Reads", ", ".join(
            f"<code>{esc(f)}</code>" + (f" (ours painted by <a href=\"{esc(source_page(folder, p))}\">"
                                        f"{esc(p)}</a>)" if p else "") for f, p in painted)))
    if entry.writes():
        facts.append(("Writes", ", ".join(f"<code>{esc(f)}</code>" for f in entry.writes())))
    if run_info:
        timing = f"{run_info['seconds']:.2f} s"
        if entry.kind == "windowed":
            timing += " for its screenshots"
        if run_info.get("note"):
            timing += f" ({esc(run_info['note'])})"
        facts.append(("Run time", timing))
    facts.append(("Source", " ".join(
        f'<a href="{esc(source_page(folder, p))}">{esc(os.path.basename(p))}</a>'
        for p in entry.sources())))

    parts = [f'<section class="program" id="{esc(name)}">',
             f'<header><h3><a href="#{esc(name)}">{esc(name)}</a></h3>'
             f'<span class="kind">{esc(entry.kind)}</span>'
             f'<a class="up" href="#contents">↑ contents</a></header>',
             f'<p class="summary">{esc(entry.get("summary"))}</p>']
    if entry.get("look-for"):
        parts.append(f'<p class="look-for"><strong>What to look for:</strong> '
                     f'{esc(entry.get("look-for"))}</p>')
    parts.append('<dl class="facts">' + "".join(f"<dt>{t}</dt><dd>{d}</dd>" for t, d in facts)
                 + "</dl>")

    figures = [figure(folder, name, f, f"input: {f}") for f in entry.reads()]
    figures += [figure(folder, name, f, f"output: {f}") for f in entry.writes()]
    if entry.kind == "windowed":
        figures.append(figure(folder, name, "screenshot.ppm", window_role(entry.shot_keys())))
    if figures:
        parts.append('<div class="pictures">' + "".join(figures) + "</div>")
    if entry.strip():
        roles, before = [], None
        for keys in entry.strip():
            same = entry.strip_frames() and before is not None and keys == before
            roles.append("a quarter of a second later" if same else window_role(keys))
            before = keys
        frames = [figure(folder, name, f"frame{n}.ppm", f"frame {n}: {role}", FRAME_WIDTH)
                  for n, role in enumerate(roles, 1)]
        how = "of the one window, a quarter of a second or a key apart" if \
            entry.strip_frames() else "each a fresh window"
        parts.append(f'<h4>A strip of frames, {how}</h4>'
                     '<div class="pictures strip">' + "".join(frames) + "</div>")

    live = os.path.join(folder, "live", name)
    if os.path.exists(os.path.join(folder, "lesson", f"{name}.html")):
        what = "the program running in the page" if os.path.exists(live + ".html") else \
            "the gallery's run"
        parts.append(f'<p class="lesson"><a href="lesson/{esc(name)}.html">Its lesson page</a>: '
                     f"{what} beside its source, with how often each line ran</p>")
    if os.path.exists(live + ".unavailable"):
        reason = read_text(live + ".unavailable").strip().splitlines()
        parts.append(f'<p class="live-unavailable">Not live in the page: '
                     f'{esc(reason[0] if reason else "no reason given")}</p>')

    if run_info is None:
        parts.append('<p class="failed">Not run yet.</p>')
    else:
        stdout = read_text(os.path.join(folder, name, "stdout.txt"))
        stderr = read_text(os.path.join(folder, name, "stderr.txt"))
        parts.append(narration("Standard output of the gallery's run", stdout, "stdout"))
        if stderr:
            title = "Standard error" if run_info["status"] else \
                "The program's notes on standard error"
            parts.append(narration(title, stderr, "stderr"))
        if run_info["status"]:
            parts.append(f'<p class="failed">Exit status {run_info["status"]}</p>')
    parts.append("</section>")
    return "\n".join(parts)


def write_page(folder, programs):
    """Writes the page and the source pages it links to. The source pages of the last write wait
    in DIR/source.earlier/ while the page is made (source_page takes the ones still right), and
    the rest then go."""
    door.make_folder(folder)
    sources = os.path.join(folder, "source")
    earlier = os.path.join(folder, "source.earlier")
    with door.folder_lock(folder):
        shutil.rmtree(earlier, ignore_errors=True)
        if os.path.isdir(sources):
            os.replace(sources, earlier)
        door.write_atomically(os.path.join(folder, "index.html"), page(folder, programs))
        shutil.rmtree(earlier, ignore_errors=True)


def page(folder, programs):
    contents, body = [], []
    for folder_name, title in entries.topics():
        group = [e for e in programs if e.topic == title]
        if not group:
            continue
        tiles = []
        for entry in group:
            tiles.append(f'<li><a href="#{esc(entry.name)}">{thumbnail(folder, entry)}'
                         f'<span class="name">{esc(entry.name)}</span>'
                         f'<span class="kind">{esc(entry.kind)}</span></a>'
                         f"{tile_lesson_link(folder, entry)}</li>")
        contents.append(f'<section class="topic"><h2>{esc(title)}</h2>'
                        f'<ul class="tiles">{"".join(tiles)}</ul></section>')
        body.append(f'<section class="topic-body" id="topic-{esc(folder_name)}">'
                    f"<h2>{esc(title)} <small><code>{esc(folder_name)}/</code></small></h2>")
        body += [section(folder, entry) for entry in group]
        body.append("</section>")
    return PAGE.substitute(count=len(programs), contents="\n".join(contents),
                           body="\n".join(body))
