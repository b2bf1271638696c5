#!/usr/bin/env python3
"""The inlining step's bundling of the page's modules: the order they run in (what a module
imports first) and each import bound to its module's export, in strict mode, and the
imports it must refuse rather than write a page whose script fails at start; the English
words it writes into the template's empty elements that name one; and the page written in
ASCII alone.

usage: inline_page_test.py INLINE_PAGE_PY
"""
import json
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

INLINE_PAGE = None
TEMPLATE = ('<meta content="@CONTENT_SECURITY_POLICY@"><div id="sections"></div>'
            '<script type="module" src="main.js"></script>')


WORDS = ('<div id="sections"><script type="application/json" id="page-words">'
         '{"en":{"title":"Cards & files"},"zh-CN":{"title":"卡"}}</script></div>')


def run_step(folder, template, sections):
    """Runs the step over `template` with the form's sections `sections`; returns (exit
    code, the page written or the step's error)."""
    (folder / "page.html").write_text(template, encoding="utf-8")
    (folder / "form-sections.html").write_text(sections, encoding="utf-8")
    done = subprocess.run([sys.executable, INLINE_PAGE, str(folder / "page.html"), str(folder / "out.html")],
                          capture_output=True, text=True)
    if done.returncode != 0:
        return done.returncode, done.stderr
    return 0, (folder / "out.html").read_text(encoding="utf-8")


def inline(modules):
    """Runs the step over a template whose script is main.js among `modules` (name -> text);
    returns (exit code, the bundled script or the step's error)."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-inline-"))
    for name, text in modules.items():
        (folder / name).write_text(text)
    code, page = run_step(folder, TEMPLATE, "")
    if code != 0:
        return code, page
    return 0, re.search(r"<script>(.*)</script>", page, re.DOTALL).group(1)


def ran(script):
    """What the script printed, run by node."""
    done = subprocess.run(["node", "-e", script], capture_output=True, text=True)
    return done.stdout + done.stderr


class BundleTest(unittest.TestCase):
    def test_import_order_and_bindings(self):
        # b.js runs first (both import it), then a.js, then main.js; an exported let is
        # read with the value it has when it is read.
        code, script = inline({
            "main.js": "import {shown as show, a} from './a.js';\nimport {\n  b, later, bump,\n} from './b.js';\n"
                       "console.log('main');\nshow(a, b);\nbump();\nconsole.log(later);\n"
                       "try { undeclared = 1; } catch (error) { console.log(error.name); }\n",
            "a.js": "import {b} from './b.js';\nconsole.log('a');\nexport const a = b + 1;\n"
                    "export function shown(...values) { console.log(values.join(' ')); }\n",
            "b.js": "console.log('b');\nconst b = 1;\nexport let later = 1;\nexport function bump() { later += 1; }\n"
                    "export {b};\n",
        })
        self.assertEqual(code, 0, script)
        self.assertEqual(ran(script).split(), ["b", "a", "main", "2", "1", "2", "ReferenceError"])

    def test_refusals(self):
        cases = [
            ("an import of no file", {"main.js": "import {a} from './missing.js';\n"}, "missing.js"),
            ("an import of no export", {"main.js": "import {b} from './a.js';\nconsole.log(b);\n",
                                        "a.js": "export const a = 1;\n"}, "No matching export"),
            ("a bare specifier", {"main.js": "import {a} from 'a';\nconsole.log(a);\n"}, "Could not resolve"),
        ]
        for what, modules, error in cases:
            with self.subTest(what):
                code, output = inline(modules)
                self.assertNotEqual(code, 0)
                self.assertIn("could not bundle the page's script", output)
                self.assertIn(error, output)


class EnglishWordsTest(unittest.TestCase):
    def test_words_written_into_empty_elements(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-inline-"))
        code, page = run_step(folder, '<meta content="@CONTENT_SECURITY_POLICY@"></head><h1 class="a" data-w="title">'
                              '</h1><p data-w="title">Kept</p><div id="sections"></div>',
                              WORDS.replace("</script>", "</script><p>form</p>"))
        self.assertEqual(code, 0, page)
        self.assertIn('<h1 class="a" data-w="title">Cards &amp; files</h1>', page)
        self.assertIn('<p data-w="title">Kept</p>', page)
        # The table moves into the head; the rest of the sections stays in place.
        self.assertRegex(page, r'id="page-words">[^<]*</script></head>')
        self.assertIn('<div id="sections"><p>form</p></div>', page)

    def test_the_page_is_written_in_ascii(self):
        # The words' JSON keeps its texts (a character past U+FFFF as a pair of escapes), the
        # markup its characters as references; a script beyond ASCII stops the build.
        folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-inline-"))
        words = ('<div id="sections"><script type="application/json" id="page-words">'
                 '{"en":{"title":"Cards \u2026"},"zh-CN":{"title":"\u5361 \U0001F4F7"}}</script></div>')
        code, page = run_step(folder, '<meta content="@CONTENT_SECURITY_POLICY@"></head><p title="\u201Cx\u201D">\u4E2D</p>'
                              '<h1 data-w="title"></h1><div id="sections"></div>', words)
        self.assertEqual(code, 0, page)
        self.assertTrue(page.isascii(), page)
        self.assertIn('<p title="&#x201c;x&#x201d;">&#x4e2d;</p>', page)
        self.assertIn('<h1 data-w="title">Cards &#x2026;</h1>', page)
        table = json.loads(re.search(r'id="page-words">(.*?)</script>', page).group(1))
        self.assertEqual(table, {"en": {"title": "Cards \u2026"}, "zh-CN": {"title": "\u5361 \U0001F4F7"}})
        # The script's characters beyond ASCII become escapes; the style's stop the build.
        (folder / "main.js").write_text("console.log('\u201C');\n", encoding="utf-8")
        code, page = run_step(folder, TEMPLATE, "")
        self.assertEqual(code, 0, page)
        self.assertTrue(page.isascii(), page)
        self.assertEqual(ran(re.search(r"<script>(.*)</script>", page, re.DOTALL).group(1)), "\u201C\n")
        (folder / "style.css").write_text("p::before { content: '\u201C'; }\n", encoding="utf-8")
        code, error = run_step(folder, '<meta content="@CONTENT_SECURITY_POLICY@"><link rel="stylesheet" '
                               'href="style.css"><div id="sections"></div>', "")
        self.assertNotEqual(code, 0)
        self.assertIn("'\u201c'", error)

    def test_unknown_word_refused(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-inline-"))
        code, error = run_step(folder, '<meta content="@CONTENT_SECURITY_POLICY@"></head><p data-w="missing"></p>'
                               '<div id="sections"></div>', WORDS)
        self.assertNotEqual(code, 0)
        self.assertIn("lacks: missing", error)


if __name__ == "__main__":
    INLINE_PAGE = sys.argv.pop(1)
    unittest.main()
