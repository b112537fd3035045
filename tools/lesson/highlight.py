"""A source file as highlighted HTML: Pygments colours it, each line carries its number (a link
to itself, such as #flood_fill.cpp-L64) and, where counts are given, how often it ran.

  render(path, counts=None, name=None, hot_from=None) -> HTML
      counts: {line number: times run} for the lines that hold code (gcov's view); lines that
      never ran are dimmed, and lines that ran hot_from times or more stand out (by default the
      hottest few of this file: see hot_threshold). name: the file's name in the line links
      (default: the file's base name).
  style_sheet() -> the CSS of the rendered sources: Pygments' colours and the lines' layout
      (lines.css beside this file).
"""

import functools
import html
import os

from pygments import highlight
from pygments.formatters import HtmlFormatter
from pygments.lexers import TextLexer, get_lexer_for_filename
from pygments.util import ClassNotFound

HOTTEST = 3  # how many of the most-run lines stand out


def hot_threshold(counts, how_many=HOTTEST):
    """The smallest of the how_many largest counts in counts (any iterable of counts): the lines
    that ran that often or more are the hottest few (ties all count). None when nothing ran."""
    top = sorted({count for count in counts if count > 0}, reverse=True)[:how_many]
    return top[-1] if top else None


class CountedLines(HtmlFormatter):
    """Pygments' HTML with one block a line: its number, its count, its code."""

    def __init__(self, name, counts, hot_from, **options):
        super().__init__(cssclass="source", **options)
        self.file_name = name
        self.counts = counts
        self.hot_from = hot_from

    def wrap(self, source, *_):  # Pygments before 2.12 also passes the output file
        yield 0, '<pre class="lines">'
        number = 0
        for is_code, line in source:
            if not is_code:
                yield is_code, line
                continue
            number += 1
            anchor = f"{self.file_name}-L{number}"
            classes = ["line"]
            count = ""
            if self.counts is not None and number in self.counts:
                times = self.counts[number]
                count = f"{times:,}"
                if times == 0:
                    classes.append("never")
                elif self.hot_from is not None and times >= self.hot_from:
                    classes.append("hot")
            shown = html.escape(anchor, quote=True)
            yield 1, (f'<span class="{" ".join(classes)}" id="{shown}">'
                      f'<a class="number" href="#{shown}">{number}</a>'
                      f'<span class="count">{count}</span>'
                      f'<span class="code">{line.rstrip(chr(10))}</span></span>')
        yield 0, "</pre>"


# Pygments finds a file name's lexer by looking through every lexer it has, its plugins too:
# each name is looked up once.
@functools.cache
def lexer_for(name):
    try:
        return get_lexer_for_filename(name)
    except ClassNotFound:
        return TextLexer()


def render(path, counts=None, name=None, hot_from=None):
    with open(path, encoding="utf-8") as file:
        text = file.read()
    if counts and hot_from is None:
        hot_from = hot_threshold(counts.values())
    formatter = CountedLines(name or os.path.basename(path), counts, hot_from)
    return highlight(text, lexer_for(os.path.basename(path)), formatter)


def style_sheet():
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "lines.css"),
              encoding="utf-8") as lines:
        return HtmlFormatter(cssclass="source").get_style_defs(".source") + "\n" + lines.read()
