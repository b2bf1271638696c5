#!/usr/bin/env python3
"""Writes the one-file page: the template with every stylesheet and script put inline,
and a Content-Security-Policy that allows exactly those inline parts and nothing from
anywhere else. The policy lists each part's hash rather than allowing any inline code.

The page's own script is ES modules (`<script type="module" src=..>` names the first). A
page opened from a file cannot fetch a module's imports, so they are joined here into one
classic script that runs where the module element stands: each module in import order
(what a module imports runs before it), each in a function scope of its own that returns
its exports, and each import a constant taken from those. Only the forms of import and
export the page uses are taken (named imports from a relative path; exported functions,
classes and constants, and `export {..}` lists); any other form, an import that names no
file or no export of it, and a cycle of imports stop the build.

Data the page's script reads goes in as the text of script elements the browser does not
run, so that no script has to be compiled around it: `<script type="application/wasm"
id=.. src=..>` as base64 (a module decoded at once); `<script type="application/deflate"
id=.. src=..>` raw DEFLATE, then base64, its size before compression in `data-size` (what
the page inflates at once with a module of its own: the browser reads every byte of the
page before the form is usable, several times over); `<script type="application/gzip"
id=.. src=..>` gzip compressed, then base64 (what the page reads once it is usable, with
the browser's own decompression, which answers in a later task). The
form's sections, written from the value table, replace the template's empty
<div id="sections">.

The page arrives in English: each of the template's elements that names a word of the
page's table (data-w) and is empty gets the English word, from the table the form's
sections carry (the script element page-words), so that the page reads before its script
has run and the script rewrites words only for another language.

The joined script leaves out the modules' whole-line comments, which the browser would
otherwise read before the form is usable; a line that continues a text over lines (a
template literal) would be changed by that, and stops the build.

The page is written in ASCII alone: the words' JSON with \\u escapes, the markup with
character references (&#x..;). A browser keeps a document that is all ASCII in its
narrow form, and reads it before the form is usable markedly faster than the same
document with a few hundred characters beyond (in Chromium some 8 ms of 50 at full
speed). A character beyond ASCII in the style or the script stops the build.

usage: inline-page.py TEMPLATE OUTPUT NAME=PATH...
Each NAME=PATH says where a source the template names is; others are found beside it.
The form's sections are the source form-sections.html.
"""
import base64
import gzip
import hashlib
import html
import json
import pathlib
import re
import sys
import zlib

IMPORT = re.compile(r"^import\s*\{([^}]*)\}\s*from\s*'([^']+)';[ \t]*\n", re.MULTILINE)
EXPORT_DECLARATION = re.compile(r"^export\s+((?:async\s+)?function\*?|class|const)\s+([A-Za-z_$][\w$]*)", re.MULTILINE)
EXPORT_LIST = re.compile(r"^export\s*\{([^}]*)\};[ \t]*\n", re.MULTILINE)
ANY_MODULE_STATEMENT = re.compile(r"^\s*(import|export)\b", re.MULTILINE)
IDENTIFIER = re.compile(r"[A-Za-z_$][\w$]*$")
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


def names(listed, where):
    """The (name, local) pairs of an import or export list: `a` or `a as b`."""
    pairs = []
    for item in listed.split(","):
        item = item.strip()
        if not item:
            continue
        parts = item.split()
        if len(parts) == 1 and IDENTIFIER.match(parts[0]):
            pairs.append((parts[0], parts[0]))
        elif len(parts) == 3 and parts[1] == "as" and all(IDENTIFIER.match(part) for part in parts[::2]):
            pairs.append((parts[0], parts[2]))
        else:
            raise SystemExit(f"{where}: cannot read '{item}' in an import or export list")
    return pairs


class Module:
    """One module's text without its import and export statements, what it imports from
    which file, and the names it exports (exported name -> its own name)."""

    def __init__(self, path):
        self.path = path
        text = path.read_text(encoding="utf-8")
        self.imports = []  # (resolved path, [(exported name, local name)]), in the text's order
        for match in IMPORT.finditer(text):
            specifier = match.group(2)
            if not specifier.startswith(("./", "../")):
                raise SystemExit(f"{path}: import '{specifier}' is not a path beside the page's script")
            target = (path.parent / specifier).resolve()
            if not target.is_file():
                raise SystemExit(f"{path}: import '{specifier}' names no file ({target})")
            self.imports.append((target, names(match.group(1), path)))
        text = IMPORT.sub("", text)
        self.exports = {}
        for match in EXPORT_LIST.finditer(text):
            for local, exported in names(match.group(1), path):
                self.exports[exported] = local
        text = EXPORT_LIST.sub("", text)
        for match in EXPORT_DECLARATION.finditer(text):
            self.exports[match.group(2)] = match.group(2)
        text = EXPORT_DECLARATION.sub(lambda match: match.group(1) + " " + match.group(2), text)
        left = ANY_MODULE_STATEMENT.search(text)
        if left:
            line = text[left.start():].lstrip().splitlines()[0]
            raise SystemExit(f"{path}: a form of import or export the page's script does not take: {line}")
        if any(line.count("`") % 2 for line in text.splitlines()):
            raise SystemExit(f"{path}: a template literal over several lines, which leaving out comments would change")
        self.body = "".join(line for line in text.splitlines(keepends=True) if not line.lstrip().startswith("//"))


def joined_modules(entry):
    """The modules from `entry` on, in import order, as one classic script."""
    modules, order, visiting = {}, [], []

    def visit(path):
        if path in visiting:
            cycle = visiting[visiting.index(path):] + [path]
            raise SystemExit("the page's modules import each other in a cycle: " + " -> ".join(p.name for p in cycle))
        if path in modules:
            return
        visiting.append(path)
        module = modules[path] = Module(path)
        for target, _ in module.imports:
            visit(target)
        visiting.pop()
        order.append(path)

    visit(entry.resolve())
    scope = {path: "module_" + re.sub(r"\W", "_", path.stem) for path in order}
    if len(set(scope.values())) != len(scope):
        raise SystemExit("two of the page's modules have the same file name")
    parts = ["'use strict';\n(() => {\n"]
    for path in order:
        module = modules[path]
        bindings = []
        for target, imported in module.imports:
            for name, local in imported:
                if name not in modules[target].exports:
                    raise SystemExit(f"{path}: '{name}' is not an export of {target.name}")
                bindings.append(f"const {local} = {scope[target]}.{name};\n")
        exported = ", ".join(name if name == local else f"{name}: {local}" for name, local in module.exports.items())
        parts.append(f"// {path.name}\nconst {scope[path]} = (() => {{\n" + "".join(bindings) + module.body +
                     f"return {{{exported}}};\n}})();\n")
    parts.append("})();\n")
    return "".join(parts)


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

    def script_element(name, text):
        if re.search(r"</script", text, re.IGNORECASE):
            raise SystemExit(f"{name} holds '</script', which would end the inline script early")
        script_hashes.append(digest(text))
        return "<script>" + text + "</script>"

    def inline_data(match):
        kind, element_id, name = match.groups()
        data = source_path(name).read_bytes()
        size = ""
        if kind == "gzip":
            # No time stamp in the gzip header, so that the same data gives the same page.
            data = gzip.compress(data, compresslevel=9, mtime=0)
        elif kind == "deflate":
            size = f' data-size="{len(data)}"'
            packer = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
            data = packer.compress(data) + packer.flush()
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
    page = PAGE_WORDS.sub(lambda match: match.group(0).replace(match.group(1), json_in_ascii(match.group(1))), page)
    page = markup_in_ascii(page)
    page = re.sub(r'<script type="application/(wasm|deflate|gzip)" id="([^"]+)" src="([^"]+)"></script>', inline_data, page)
    page = re.sub(r'<link rel="stylesheet" href="([^"]+)">', inline_style, page)
    page = re.sub(r'<script type="module" src="([^"]+)"></script>',
                  lambda match: script_element(match.group(1), joined_modules(source_path(match.group(1)))), page)
    page = re.sub(r'<script src="([^"]+)"></script>',
                  lambda match: script_element(match.group(1), source_text(match.group(1))), page)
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
        raise SystemExit(f"line {line} of the page holds {beyond.group(0)!r}: the style and the script are to be "
                         "written in ASCII (a \\u escape in the script, a \\ escape in the style)")
    pathlib.Path(output_path).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
