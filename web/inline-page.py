#!/usr/bin/env python3
"""Writes the one-file page: the template with every stylesheet and script put inline,
and a Content-Security-Policy that allows exactly those inline parts and nothing from
anywhere else. The policy lists each part's hash rather than allowing any inline code.

The page's own script is ES modules (`<script type="module" src=..>` names the first). A
page opened from a file cannot fetch a module's imports, so esbuild bundles them into one
classic script that runs where the module element stands, in strict mode as modules run,
and minifies it: every byte of the page is one the browser reads before the form is
usable. An import esbuild cannot resolve (no such file, no such export) stops the build.

Data the page's script reads goes in as the text of script elements the browser does not
run, so that no script has to be compiled around it: `<script type="application/wasm"
id=.. src=..>` as base64 (a module decoded at once); `<script type="application/deflate"
id=.. src=..>` raw DEFLATE, then base64, its size before compression in `data-size` (the
core: the browser inflates it in the background, or the page at once with a module of its
own when a question comes first); `<script type="application/gzip"
id=.. src=..>` gzip compressed, then base64 (what the page reads once it is usable, with
the browser's own decompression, which answers in a later task). Both are compressed by
zopfli, whose DEFLATE streams are some 7 % smaller than zlib's at its best. The form's
sections, written from the value table, replace the template's empty
<div id="sections">.

The page arrives in English: each of the template's elements that names a word of the
page's table (data-w) and is empty gets the English word, from the table the form's
sections carry (the script element page-words), so that the page reads before its script
has run and the script rewrites words only for another language. The table itself goes
into the page's head: the browser reads it there before there is anything to lay out,
rather than between the form and the script after it, where a round of layout and paint
may come between the two (some 15 % of the start in Chromium slowed four times).

The page is written in ASCII alone: the words' JSON with \\u escapes, the markup with
character references (&#x..;). A browser keeps a document that is all ASCII in its
narrow form, and reads it before the form is usable markedly faster than the same
document with a few hundred characters beyond (in Chromium some 8 ms of 50 at full
speed). esbuild writes the script's characters beyond ASCII as escapes; one in the style
stops the build.

usage: inline-page.py [--esbuild=PATH] [--zopfli=PATH] TEMPLATE OUTPUT NAME=PATH...
--esbuild and --zopfli say where those tools are (default: found on the PATH).
Each NAME=PATH says where a source the template names is; others are found beside it.
The form's sections are the source form-sections.html.
"""
import base64
import hashlib
import html
import json
import pathlib
import re
import subprocess
import sys

EMPTY_WORDED = re.compile(r'(<([a-z][a-z0-9]*)\b[^>]*\bdata-w="([^"]+)"[^>]*>)(</\2>)')
PAGE_WORDS = re.compile(r'<script type="application/json" id="page-words">(.*?)</script>', re.DOTALL)


NOT_ASCII = re.compile(r"[^\x00-\x7f]")


def json_in_ascii(text):
    """A JSON text with every character beyond ASCII as its \\u escape (a pair of them past
    U+FFFF); in JSON such a character can only stand inside a string, where that is the
    same character."""
    def escaped(match):
        units = match.group(0).encode("utf-16-be")
        return "".join(f"\\u{units[at]:02x}{units[at + 1]:02x}" for at in range(0, len(units), 2))
    return NOT_ASCII.sub(escaped, text)


def markup_in_ascii(text):
    """Markup with every character beyond ASCII as a character reference, which stands for
    it in text and in attribute values alike."""
    return NOT_ASCII.sub(lambda match: f"&#x{ord(match.group(0)):x};", text)


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def tool_output(command, failure):
    """What the command writes; its errors stop the build, after `failure`."""
    done = subprocess.run(command, capture_output=True)
    if done.returncode != 0:
        raise SystemExit(f"{failure}:\n{done.stderr.decode(errors='replace')}")
    return done.stdout


def compressed(zopfli, kind, path):
    """The file's bytes as a raw DEFLATE stream (kind "deflate") or gzip (kind "gzip")."""
    return tool_output([zopfli, "--" + kind, "-c", str(path)], f"zopfli could not compress {path}")


def bundled_script(esbuild, entry):
    """The modules from `entry` on as one minified classic script."""
    return tool_output([esbuild, str(entry), "--bundle", "--format=iife", "--minify", "--charset=ascii",
                        "--legal-comments=none", "--log-level=warning", "--banner:js='use strict';"],
                       f"esbuild could not bundle the page's script from {entry}").decode("utf-8")


def main(tools, template_path, output_path, named_sources):
    template = pathlib.Path(template_path)
    sources = {}
    for named in named_sources:
        name, separator, path = named.partition("=")
        if not separator:
            raise SystemExit(f"not NAME=PATH: {named}")
        sources[name] = pathlib.Path(path)
    script_hashes, style_hashes = [], []

    def source_path(name):
        return sources.get(name, template.parent / name)

    def source_text(name):
        return source_path(name).read_text(encoding="utf-8")

    def inline_style(match):
        text = source_text(match.group(1))
        style_hashes.append(digest(text))
        return "<style>" + text + "</style>"

    def script_element(name, text):
        if re.search(r"</script", text, re.IGNORECASE):
            raise SystemExit(f"{name} holds '</script', which would end the inline script early")
        script_hashes.append(digest(text))
        return "<script>" + text + "</script>"

    def inline_data(match):
        kind, element_id, name = match.groups()
        path = source_path(name)
        size = f' data-size="{path.stat().st_size}"' if kind == "deflate" else ""
        # zopfli's gzip header has no time stamp: the same data gives the same page.
        data = path.read_bytes() if kind == "wasm" else compressed(tools["zopfli"], kind, path)
        return (f'<script type="application/{kind}" id="{element_id}"{size}>'
                f'{base64.b64encode(data).decode("ascii")}</script>')

    page = template.read_text(encoding="utf-8")
    if page.count('<div id="sections"></div>') != 1:
        raise SystemExit("the template has no single place for the form's sections")
    sections = source_text("form-sections.html")
    words = PAGE_WORDS.search(sections)
    english = json.loads(words.group(1))["en"] if words else {}

    def english_word(match):
        opening, _, key, closing = match.groups()
        if key not in english:
            raise SystemExit(f"the template names a word the page's table lacks: {key}")
        return opening + html.escape(english[key], quote=False) + closing

    page = EMPTY_WORDED.sub(english_word, page).replace('<div id="sections"></div>', sections)
    if words:
        if page.count("</head>") != 1:
            raise SystemExit("the template has no single </head> for the words' table")
        table = words.group(0).replace(words.group(1), json_in_ascii(words.group(1)))
        page = page.replace(words.group(0), "", 1).replace("</head>", table + "</head>")
    page = markup_in_ascii(page)
    page = re.sub(r'<script type="application/(wasm|deflate|gzip)" id="([^"]+)" src="([^"]+)"></script>', inline_data, page)
    page = re.sub(r'<link rel="stylesheet" href="([^"]+)">', inline_style, page)
    page = re.sub(r'<script type="module" src="([^"]+)"></script>',
                  lambda match: script_element(match.group(1), bundled_script(tools["esbuild"], source_path(match.group(1)))),
                  page)
    policy = "; ".join([
        "default-src 'none'",
        "script-src " + " ".join(script_hashes) + " 'wasm-unsafe-eval'",
        "style-src " + " ".join(style_hashes),
        "base-uri 'none'",
        "form-action 'none'",
    ])
    if "@CONTENT_SECURITY_POLICY@" not in page:
        raise SystemExit("the template has no place for the Content-Security-Policy")
    page = page.replace("@CONTENT_SECURITY_POLICY@", policy)
    beyond = NOT_ASCII.search(page)
    if beyond:
        line = page.count("\n", 0, beyond.start()) + 1
        raise SystemExit(f"line {line} of the page holds {beyond.group(0)!r}: the style is to be written in ASCII "
                         "(a \\ escape)")
    pathlib.Path(output_path).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    arguments = sys.argv[1:]
    tools = {"esbuild": "esbuild", "zopfli": "zopfli"}
    while arguments and arguments[0].startswith("--"):
        tool, separator, path = arguments.pop(0)[2:].partition("=")
        if tool not in tools or not separator:
            raise SystemExit(__doc__)
        tools[tool] = path
    if len(arguments) < 2:
        raise SystemExit(__doc__)
    main(tools, arguments[0], arguments[1], arguments[2:])
