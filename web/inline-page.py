#!/usr/bin/env python3
"""Writes the one-file page: the template with every stylesheet and script put inline,
and a Content-Security-Policy that allows exactly those inline parts and nothing from
anywhere else. The policy lists each part's hash rather than allowing any inline code.
The wasm goes in as base64, the text of a script element the browser does not run, so
that no script has to be compiled around it; the preset table too, gzip-compressed first
(with no time in it, so the same table gives the same page).

usage: inline-page.py TEMPLATE CORE_JS FORM_MARKUP PRESET_TABLE OUTPUT
Sources are found beside the template; the core's glue is CORE_JS, its wasm beside it;
FORM_MARKUP (the form's sections, written from the value table) replaces the template's
empty <div id="sections">; PRESET_TABLE is the carrier presets' binary file.
"""
import base64
import gzip
import hashlib
import pathlib
import re
import sys


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def main(template_path, core_path, markup_path, presets_path, output_path):
    template = pathlib.Path(template_path)
    sources = {"pellrow-core.js": pathlib.Path(core_path),
               "pellrow-core.wasm": pathlib.Path(core_path).with_suffix(".wasm"),
               "presets.bin": pathlib.Path(presets_path)}
    script_hashes, style_hashes = [], []

    def source_text(name):
        path = sources.get(name, template.parent / name)
        return path.read_text(encoding="utf-8")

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
        kind, name = match.group(1), match.group(3)
        data = sources.get(name, template.parent / name).read_bytes()
        if kind == "gzip":
            data = gzip.compress(data, compresslevel=9, mtime=0)
        return f'<script type="application/{kind}" id="{match.group(2)}">{base64.b64encode(data).decode("ascii")}</script>'

    page = template.read_text(encoding="utf-8")
    if page.count('<div id="sections"></div>') != 1:
        raise SystemExit("the template has no single place for the form's sections")
    page = page.replace('<div id="sections"></div>', pathlib.Path(markup_path).read_text(encoding="utf-8"))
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
    if len(sys.argv) != 6:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
