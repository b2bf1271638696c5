#!/usr/bin/env python3
"""Writes the one-file page: the template with every stylesheet and script put inline,
and a Content-Security-Policy that allows exactly those inline parts and nothing from
anywhere else. The policy lists each part's hash rather than allowing any inline code.

Data the page's script reads goes in as the text of script elements the browser does not
run, so that no script has to be compiled around it: `<script type="application/wasm"
id=.. src=..>` as base64 (the module, decoded at once), `<script type="application/gzip"
id=.. src=..>` gzip compressed, then base64 (what the page reads once it is usable). The
form's sections, written from the value table, replace the template's empty
<div id="sections">.

usage: inline-page.py TEMPLATE OUTPUT NAME=PATH...
Each NAME=PATH says where a source the template names is; others are found beside it.
The form's sections are the source form-sections.html.
"""
import base64
import gzip
import hashlib
import pathlib
import re
import sys


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def main(template_path, output_path, named_sources):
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

    def inline_script(match):
        text = source_text(match.group(1))
        if re.search(r"</script", text, re.IGNORECASE):
            raise SystemExit(f"{match.group(1)} holds '</script', which would end the inline script early")
        script_hashes.append(digest(text))
        return "<script>" + text + "</script>"

    def inline_data(match):
        kind, element_id, name = match.groups()
        data = source_path(name).read_bytes()
        if kind == "gzip":
            # No time stamp in the gzip header, so that the same data gives the same page.
            data = gzip.compress(data, compresslevel=9, mtime=0)
        return f'<script type="application/{kind}" id="{element_id}">{base64.b64encode(data).decode("ascii")}</script>'

    page = template.read_text(encoding="utf-8")
    if page.count('<div id="sections"></div>') != 1:
        raise SystemExit("the template has no single place for the form's sections")
    page = page.replace('<div id="sections"></div>', source_text("form-sections.html"))
    page = re.sub(r'<script type="application/(wasm|gzip)" id="([^"]+)" src="([^"]+)"></script>', inline_data, page)
    page = re.sub(r'<link rel="stylesheet" href="([^"]+)">', inline_style, page)
    page = re.sub(r'<script src="([^"]+)"></script>', inline_script, page)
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
    pathlib.Path(output_path).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
