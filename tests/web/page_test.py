#!/usr/bin/python3
"""Pellrow.html in a browser engine (Chromium, Firefox or WebKit; see engines.py): the form
typed into as a user types, from the page's start state (every section kept, its entries
closed until its box is ticked); SAVE's download compared byte for byte with hand-written
images and with the companion's `mmscfg make`, LOAD of hand-written files, the entry rules
and the reasons the page gives, the carrier presets, the review of what the camera will do,
both languages, the layout, and that the page asks the network for nothing.

usage: page_test.py --engine ENGINE --page Pellrow.html --fixtures TOOL --mmscfg MMSCFG --npm NPM
            [--screenshots DIR] [--forms N] [unittest options]
TOOL writes the hand-written images into a folder (pellrow_web_fixtures); NPM is the folder
npm ci made from tests/web/npm's lock: axe-core, which the accessibility test runs in the
page, and puppeteer-core, which drives Firefox. WebKit needs an X screen (DISPLAY).
"""
import argparse
import base64
import functools
import gzip
import http.server
import json
import re
import os
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from engines import ENGINES, Keys, Unsupported, start_engine, wait_until

ARGS = None
AXE_SCRIPT = None
ENGINE = None
FIXTURES = None
PAGE_URL = None
SERVED_PAGE_URL = None  # the same page from a loopback HTTP server, where the page may use a private folder

# Every entry as this test knows it from the setup window: its key, the most characters it
# takes, and what it takes (text, digits, or a coordinate with its largest value).
ENTRIES = [
    ("mms.apn", 29, "text"), ("mms.user_name", 19, "text"), ("mms.password", 11, "text"),
    ("mms.mmsc", 32, "text"), ("mms.proxy", 15, "text"), ("mms.port", 4, "text"),
    ("cellular.apn", 29, "text"), ("cellular.user_name", 19, "text"), ("cellular.password", 11, "text"),
    ("email.smtp_server", 29, "text"), ("email.smtp_port", 4, "text"), ("email.outgoing_mail", 29, "text"),
    ("email.password", 19, "text"),
    ("gps.lon_degree", 3, 179), ("gps.lon_minute", 2, 59), ("gps.lon_second", 2, 59),
    ("gps.lat_degree", 2, 89), ("gps.lat_minute", 2, 59), ("gps.lat_second", 2, 59),
    ("send_to.phone1", 17, "digits"), ("send_to.phone2", 17, "digits"),
    ("send_to.email1", 39, "text"), ("send_to.email2", 39, "text"),
]
SECTIONS = ["mms", "cellular", "email", "gps", "send_to"]
SWITCHES = {"gps.lon_side": ["E", "W"], "gps.lat_side": ["N", "S"], "cellular_data": ["on", "off"]}

SAVED = "MMS.CFG is in your downloads. Copy it to the top folder of the camera's SD card (step 6)."
SAVED_AGAIN = ("If your browser named it \u201cMMS (1).CFG\u201d or similar, rename it to MMS.CFG: the camera reads "
               "no other name.")


def wrong_file(name):
    return f"{name} is not an MMS.CFG the camera reads. Nothing was changed."


def too_large(name):
    return f"{name} is not read: it is larger than 1 MiB. Nothing was changed."


# The page's top and bottom, whichever element scrolls it (the page or its own area above the
# status bar), with no entry focused: WebKit scrolls back to a focused entry's caret.
SCROLL_TO_TOP = """document.activeElement.blur();
    for (let e = document.getElementById('step-start'); e; e = e.parentElement) e.scrollTop = 0;"""
SCROLL_TO_BOTTOM = """document.activeElement.blur();
    for (let e = document.getElementById('step-more'); e; e = e.parentElement) e.scrollTop = e.scrollHeight;"""
# The page's steps, in the order a person goes through them.
STEPS = ["step-start", "step-carrier", "step-delivery", "step-sections", "step-review", "step-save", "step-more"]


def by_id(element_id):
    return f'[id="{element_id}"]'


def message_text(selector):
    """The text of a message or warning element, whose lines the page's style keeps as
    lines (white-space: pre-line). Read from the element's text rather than its innerText,
    which WebKit gives with those line breaks as spaces (though it draws them as lines)."""
    return ENGINE.on(selector, "return element.textContent.trim();")


def needs(facility):
    """Runs facility(); where the engine lacks it, the test is skipped with the reason."""
    try:
        return facility()
    except Unsupported as reason:
        raise unittest.SkipTest(f"{ENGINE.name}: {reason}")


# Seconds each test class took in this run, for the summary at the end.
CLASS_SECONDS = {}


class PageTest(unittest.TestCase):
    """Each test starts from a freshly loaded page and an empty download folder."""

    def setUp(self):
        started = time.monotonic()
        name = type(self).__name__
        self.addCleanup(lambda: CLASS_SECONDS.__setitem__(name, CLASS_SECONDS.get(name, 0) + time.monotonic() - started))
        self.fresh_page()

    def fresh_page(self, width=1280, height=900):
        """A new, empty download folder and the page loaded anew in a viewport of that size."""
        self.downloads = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-downloads-"))
        self.addCleanup(shutil.rmtree, self.downloads)
        self.reload(width, height)

    def reload(self, width=1280, height=900, url=None, presets=True):
        ENGINE.prepare_downloads(self.downloads)
        ENGINE.open(url or PAGE_URL, width, height)
        wait_until(lambda: ENGINE.script("return document.documentElement.dataset.ready"), "the page")
        # The camera's view of the start is drawn in the task after the form becomes usable.
        wait_until(lambda: ENGINE.text(by_id("camera-view-summary")), "the camera's view")
        # So are the carrier presets, once the page has unpacked them.
        if presets:
            self.wait_for_presets()

    # ---- driving the page ----------------------------------------------------------------

    def control(self, name, value=None):
        """The selector of the control of that name (and value, for a switch's button)."""
        if value is None:
            return f'[name="{name}"]'
        return f'input[name="{name}"][value="{value}"]'

    def type(self, name, text):
        ENGINE.type(self.control(name), text)

    def change(self, *sections):
        """Ticks each section's box: the file changes that section, and its entries open."""
        for section in sections:
            if not ENGINE.selected(self.control(section)):
                ENGINE.click(self.control(section))

    def keep(self, *sections):
        """Unticks each section's box: the file leaves that section as the camera has it."""
        for section in sections:
            if ENGINE.selected(self.control(section)):
                ENGINE.click(self.control(section))

    def fill(self, steps):
        """Steps: ("type", key, text), ("click", name), ("click", name, value), ("change",
        section, ...) or ("keep", section, ...)."""
        for step in steps:
            if step[0] == "type":
                self.type(step[1], step[2])
            elif step[0] in ("change", "keep"):
                getattr(self, step[0])(*step[1:])
            else:
                ENGINE.click(self.control(*step[1:]))

    def paste_into(self, key, text):
        ENGINE.paste(self.control(key), text)

    def value(self, name):
        return ENGINE.value(self.control(name))

    def message(self, key=None):
        """The message beside an entry, or (no key) the status area's: the outcome of SAVE,
        LOAD and import."""
        element_id = "status" if key is None else f"entry-{key}-message"
        self.assertEqual(ENGINE.attribute(by_id(element_id), "role"), "alert")
        return message_text(by_id(element_id))

    def clear_status(self):
        """Empties the status area, so that the next outcome can be waited for even when it
        says the same as the last."""
        ENGINE.script("document.getElementById('status').textContent = ''")

    def in_view(self, selector):
        """Whether the element lies wholly inside the viewport as it is scrolled now."""
        return ENGINE.on(selector, """
            const box = element.getBoundingClientRect();
            return box.width > 0 && box.height > 0 && box.top >= 0 && box.left >= 0 &&
                   box.bottom <= window.innerHeight && box.right <= document.documentElement.clientWidth;""")

    def is_open(self, key):
        """Whether an entry can be typed into: shown and enabled (a kept section's are not)."""
        return ENGINE.enabled(self.control(key)) and ENGINE.displayed(self.control(key))

    def review(self):
        """The review's sentences of what the camera will do."""
        return ENGINE.texts("#review-sentences li")

    def checks(self, severity):
        """The checks before saving of a severity, "stop" or "unusual", each as its text."""
        items = ENGINE.script("""
            const list = document.getElementById('checks-' + arguments[0]);
            const items = [...list.querySelectorAll('li')];
            return (items.length ? items : [...list.querySelectorAll('[role=alert]')])
              .filter((item) => item.textContent.trim() && item.checkVisibility())
              .map((item) => [item.textContent.trim(), item.closest('[role=alert]') !== null]);""", severity)
        self.assertEqual([text for text, alert in items if not alert], [], "every check is told as an alert")
        return [text for text, _ in items]

    def beside(self, key=None, section=None):
        """The lines shown beside an entry (its message, warning and room) or a section."""
        prefix = f"entry-{key}-" if key else f"section-{section}-"
        return ENGINE.script("""
            return [...document.querySelectorAll(`[id^="${arguments[0]}"]`)]
              .filter((e) => ['alert', 'status'].includes(e.getAttribute('role')) && e.checkVisibility())
              .flatMap((e) => e.textContent.split('\\n')).map((line) => line.trim()).filter((line) => line);""", prefix)

    def choose_language(self, tag):
        ENGINE.choose(by_id("language"), value=tag)
        wait_until(lambda: ENGINE.script("return document.documentElement.lang") == tag, f"the page in {tag}")

    def form_state(self):
        """Every entry's text, every section's box, every switch's selected value (or None)."""
        return ENGINE.script("""
            const state = {};
            for (const input of document.querySelectorAll(arguments[0].map((name) => `input[name="${name}"]`).join())) {
              if (input.type === 'checkbox') state[input.name] = input.checked;
              else if (input.type === 'radio') { if (!(input.name in state)) state[input.name] = null;
                                                 if (input.checked) state[input.name] = input.value; }
              else state[input.name] = input.value;
            }
            return state;""", [key for key, _, _ in ENTRIES] + SECTIONS + list(SWITCHES))

    def enabled(self, name):
        return ENGINE.enabled(self.control(name))

    def save(self):
        ENGINE.click(by_id("save"))

    def downloaded(self):
        """The one file SAVE downloaded, once it is complete."""
        names = wait_until(lambda: ENGINE.complete_downloads(self.downloads), "the download")
        self.assertEqual(names, ["MMS.CFG"])
        return (self.downloads / "MMS.CFG").read_bytes()

    def load(self, path):
        ENGINE.upload(by_id("load"), path)

    def load_bytes(self, name, data):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-load-"))
        self.addCleanup(shutil.rmtree, folder)
        path = folder / name
        path.write_bytes(data)
        self.load(path)

    def wait_for_outcome_of(self, file_name):
        """Until the status area tells what became of opening FILE_NAME: every outcome of
        LOAD names the file, and the status already says something before it (the start,
        or that the form is not saved)."""
        wait_until(lambda: file_name in self.message(), f"the outcome of opening {file_name}")

    def wait_for_presets(self):
        """Until the carrier presets are in: the country chooser is enabled then."""
        wait_until(lambda: ENGINE.enabled(by_id("preset-country")), "the carrier presets")

    def wait_for_message(self, text, key=None):
        try:
            wait_until(lambda: self.message(key) == text, f"the message {text!r}")
        except AssertionError:
            self.assertEqual(self.message(key), text)
            raise

    def serious_violations(self):
        """Every violation of impact serious or critical, each as one readable line."""
        ENGINE.script(AXE_SCRIPT)
        return ENGINE.async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document, {resultTypes: ['violations']}).then(
              (results) => done(results.violations.filter((rule) => ['serious', 'critical'].includes(rule.impact))
                .map((rule) => `${rule.id} (${rule.impact}): ${rule.help}; at ` +
                               rule.nodes.map((node) => node.target.join(' >> ')).join(', '))),
              (error) => done(['axe.run failed: ' + String(error)]));""")

    def assert_same_bytes(self, actual, expected):
        if actual == expected:
            return
        differences = [f"{offset}: {a:02X} != {e:02X}" for offset, (a, e) in enumerate(zip(actual, expected)) if a != e]
        self.fail(f"{len(actual)} bytes against {len(expected)}; differences: {differences[:20]}")


WORKED_EXAMPLE = [
    ("change", "mms", "gps"),
    ("type", "mms.apn", "abc"), ("type", "mms.port", "80"),
    ("click", "gps.lon_side", "W"), ("type", "gps.lon_degree", "113"), ("type", "gps.lon_minute", "15"),
    ("type", "gps.lon_second", "20"), ("type", "gps.lat_degree", "22"), ("type", "gps.lat_minute", "33"),
    ("type", "gps.lat_second", "44"), ("click", "cellular_data", "off"),
]


class SaveTest(PageTest):
    def test_saves_the_form_as_typed(self):
        cases = [
            ("worked example", WORKED_EXAMPLE, "worked-example.cfg"),
            ("empty form", [], "empty-configuration.cfg"),
            ("every section kept again",
             [("change", *SECTIONS), ("type", "mms.apn", "apn.example"), ("type", "cellular.apn", "internet"),
              ("type", "email.smtp_server", "smtp.example.com"), ("type", "gps.lat_degree", "22"),
              ("type", "send_to.phone1", "5550100"), ("keep", *SECTIONS)],
             "every-section-off.cfg"),
            ("exact room",
             [("change", "mms", "send_to"),
              ("type", "mms.apn", "apn.of.twenty-nine.characters"), ("type", "mms.user_name", "user-of-nineteen-ch"),
              ("type", "mms.password", "pw-eleven-c"), ("type", "mms.mmsc", "http://mmsc.example/thirty-two-c"),
              ("type", "mms.proxy", "192.168.100.200"), ("type", "mms.port", "8080"),
              ("type", "send_to.phone1", "12345678901234567"), ("type", "send_to.phone2", "76543210987654321"),
              ("type", "send_to.email1", "thirty-nine.characters@mail.example.org"),
              ("type", "send_to.email2", "second.address.of.thirty-nine@example.o")],
             "exact-room.cfg"),
        ]
        for name, steps, fixture in cases:
            with self.subTest(name):
                self.fresh_page()
                self.fill(steps)
                self.save()
                self.assert_same_bytes(self.downloaded(), (FIXTURES / fixture).read_bytes())
                self.assertEqual(self.message(), SAVED)

    def test_the_form_works_before_the_core_has_started_in_the_background(self):
        # A copy of the page whose background start of the core never ends (its compile
        # never answers; the copy has no Content-Security-Policy, which would not allow the
        # added script): what the form asks of the core in that time starts it at once.
        folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-core-start-"))
        self.addCleanup(shutil.rmtree, folder)
        markup = re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>', "", ARGS.page.read_text(encoding="utf-8"))
        stalled = folder / "Pellrow.html"
        stalled.write_text(markup.replace("<head>", "<head><script>WebAssembly.compile = () => new Promise(() => {});"
                                          "</script>", 1), encoding="utf-8")
        ENGINE.open(stalled.as_uri(), 1280, 900)
        wait_until(lambda: ENGINE.script("return document.documentElement.dataset.ready"), "the page")
        self.assertEqual(ENGINE.text(by_id("camera-view-summary")), "", "the core has not started")
        self.fill(WORKED_EXAMPLE)
        self.type("gps.lon_degree", "x")
        self.assertEqual(self.value("gps.lon_degree"), "113")
        self.assertEqual(self.message("gps.lon_degree"), "Digits only (0 to 9).")
        self.save()
        self.assert_same_bytes(self.downloaded(), (FIXTURES / "worked-example.cfg").read_bytes())
        self.assertEqual(self.message(), SAVED)

    def test_a_second_download_tells_how_to_rename_what_the_browser_may_have_renamed(self):
        self.fill([("change", "send_to"), ("type", "send_to.phone1", "5550100")])
        self.save()
        self.downloaded()
        self.assertEqual(self.message(), SAVED)
        self.save()
        self.assertEqual(self.message(), SAVED + " " + SAVED_AGAIN)

    def test_enter_in_an_entry_never_saves(self):
        # One entry of each kind: text, password, e-mail, digits, a coordinate, a search field.
        self.change(*SECTIONS)
        entries = [self.control("mms.apn"), self.control("mms.password"), self.control("send_to.email1"),
                   self.control("send_to.phone1"), self.control("gps.lat_degree"), by_id("preset-country-filter")]
        before = self.message()
        for selector in entries:
            ENGINE.type(selector, "1" + Keys.ENTER)
        self.assertEqual(self.message(), before, "nothing saved, so nothing new to tell")
        # Had Enter saved, its downloads would have come before SAVE's, which is then the only one.
        self.save()
        saved = self.downloaded()
        self.assertEqual(saved[112:113], b"1")
        self.assertEqual(self.message(), SAVED)

    def test_a_switch_with_neither_button_selected_is_saved_as_such(self):
        self.load(FIXTURES / "empty-configuration.cfg")
        wait_until(lambda: self.form_state()["cellular_data"] is None, "the load")
        self.change("mms")
        self.type("mms.apn", "x")
        self.save()
        self.assert_same_bytes(self.downloaded(), (FIXTURES / "neither-selected.cfg").read_bytes())

    def test_an_over_long_loaded_value_stops_save_until_shortened(self):
        self.load(FIXTURES / "over-long-port.cfg")
        wait_until(lambda: self.value("mms.port") == "123456", "the load")
        self.save()
        refusal = "MMS proxy port is longer than the camera takes: shorten it before saving."
        self.assertEqual(self.message(), refusal)
        self.assertEqual(self.message("mms.port"), refusal)
        self.assertEqual(ENGINE.focused(), "mms.port")
        self.assertEqual(ENGINE.script(
            "const e = document.activeElement; return [e.selectionStart, e.selectionEnd]"), [0, 6])
        self.type("mms.port", Keys.END + Keys.BACKSPACE + Keys.BACKSPACE)
        self.save()
        saved = self.downloaded()  # the only file: the refused SAVE downloaded nothing
        self.assertEqual(saved[272:276], b"1234")

    def test_a_loaded_western_byte_is_shown_and_written_back_unchanged(self):
        self.load(FIXTURES / "western-byte.cfg")
        wait_until(lambda: self.value("send_to.email2") == "jos\u00e9@d.example", "the load")
        self.assertEqual(self.message("send_to.email2"), "")
        self.assertNotIn("foreign", ENGINE.attribute(self.control("send_to.email2"), "class"))
        self.save()
        self.assert_same_bytes(self.downloaded(), (FIXTURES / "western-byte.cfg").read_bytes())


class LoadTest(PageTest):
    TYPED = [("change", *SECTIONS), ("type", "mms.apn", "typed.apn"), ("type", "cellular.apn", "typed.cell"),
             ("type", "email.smtp_server", "typed.smtp"), ("type", "gps.lat_degree", "12"),
             ("type", "send_to.phone1", "5550199")]

    def expected_form(self, sections_on, texts, switches):
        state = {name: "" for name, _, _ in ENTRIES}
        state.update({"mms.apn": "typed.apn", "cellular.apn": "typed.cell", "email.smtp_server": "typed.smtp",
                      "gps.lat_degree": "12", "send_to.phone1": "5550199"})
        state.update(texts)
        state.update(dict(zip(SECTIONS, sections_on)))
        state.update(switches)
        return state

    def test_shows_the_file_in_the_form(self):
        worked = (FIXTURES / "worked-example.cfg").read_bytes()
        worked_texts = {"mms.apn": "abc", "mms.port": "80", "gps.lon_degree": "113", "gps.lon_minute": "15",
                        "gps.lon_second": "20", "gps.lat_degree": "22", "gps.lat_minute": "33",
                        "gps.lat_second": "44"}
        cases = [
            ("worked example", worked,
             self.expected_form([True, False, False, True, False], worked_texts,
                                {"gps.lon_side": "W", "gps.lat_side": "N", "cellular_data": "off"})),
            ("empty configuration", (FIXTURES / "empty-configuration.cfg").read_bytes(),
             self.expected_form([False] * 5, {}, {"gps.lon_side": "E", "gps.lat_side": "N", "cellular_data": None})),
            ("GPS texts stored empty", (FIXTURES / "gps-stored-empty.cfg").read_bytes(),
             self.expected_form([False, False, False, True, False],
                                {key: "0" for key, _, kind in ENTRIES if isinstance(kind, int)},
                                {"gps.lon_side": "W", "gps.lat_side": "N", "cellular_data": "on"})),
            # Cut after 600 bytes: the latitude's minute and second and Cellular Data lie past the end.
            ("cut file", worked[:600],
             self.expected_form([True, False, False, True, False],
                                dict(worked_texts, **{"gps.lat_minute": "", "gps.lat_second": ""}),
                                {"gps.lon_side": "W", "gps.lat_side": "N", "cellular_data": None})),
        ]
        for name, data, expected in cases:
            with self.subTest(name):
                self.fresh_page()
                self.fill(self.TYPED)
                self.load_bytes("load.cfg", data)
                self.wait_for_outcome_of("load.cfg")
                self.assertEqual(self.form_state(), expected)
                for section, on in zip(SECTIONS, expected_sections(expected)):
                    self.assertEqual(self.is_open(f"{section}.{section_entry(section)}"), on, section)
                self.assertIn("load.cfg", ENGINE.text(by_id("opened")), "the file is named")
                self.assertEqual(ENGINE.attribute(by_id("opened"), "role"), "alert")

    def test_refuses_what_is_no_configuration_file(self):
        cases = [
            ("a text file", b"cellular_data = on\n[mms]\napn = abc\n", wrong_file("foreign.bin")),
            ("wrong magic", b"MMX" + (FIXTURES / "worked-example.cfg").read_bytes()[3:], wrong_file("foreign.bin")),
            ("shorter than the directory", (FIXTURES / "worked-example.cfg").read_bytes()[:93],
             wrong_file("foreign.bin")),
            ("an empty file", b"", wrong_file("foreign.bin")),
            ("2 MiB", b"MMS" + bytes(2 * 1024 * 1024 - 3), too_large("foreign.bin")),
        ]
        for name, data, text in cases:
            with self.subTest(name):
                self.fresh_page()
                self.fill(self.TYPED)
                before = self.form_state()
                self.load_bytes("foreign.bin", data)
                self.wait_for_message(text)
                self.assertEqual(self.form_state(), before)

    def test_any_bytes_leave_the_page_working(self):
        generator = random.Random(10)
        template = (FIXTURES / "worked-example.cfg").read_bytes()
        for round_number in range(20):
            data = bytearray(template)
            for _ in range(generator.randrange(1, 40)):
                data[generator.randrange(3, len(data))] = generator.randrange(256)
            data = bytes(data[:generator.randrange(94, len(data) + 200)])
            self.load_bytes(f"mutated-{round_number}.cfg", data)
            self.wait_for_outcome_of(f"mutated-{round_number}.cfg")
        self.keep(*SECTIONS)
        self.save()
        self.assertEqual(len(self.downloaded()), 1071)

    def test_a_file_dropped_on_the_page_is_loaded(self):
        data = list((FIXTURES / "worked-example.cfg").read_bytes())
        ENGINE.script("""
            const transfer = new DataTransfer();
            transfer.items.add(new File([new Uint8Array(arguments[0])], 'MMS.CFG'));
            document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true,
                                                                cancelable: true}));""", data)
        wait_until(lambda: self.value("mms.apn") == "abc", "the drop")
        self.assertFalse(ENGINE.selected(self.control("cellular")))
        self.assertTrue(ENGINE.selected(self.control("gps")))
        # Named, and in plain words what it does: the core's review of the file.
        self.assertEqual(ENGINE.texts("#opened p, #opened li"), [
            "Opened MMS.CFG. This file:", "Sets MMS without an MMS centre, APN abc, without a password.",
            "Keeps its internet settings.", "Turns cellular data off.", "Keeps its e-mail account.",
            "Uses the fixed position 22\u00b033'44\" N, 113\u00b015'20\" W.",
            "Keeps the numbers and addresses it sends photos to."])
        self.assertEqual(self.message(), "Opened MMS.CFG: its settings are in the form (step 4).")

    def drop(self, files, folder=None):
        """A drop on the page of FILES (name: bytes), and of a folder of that name: a folder
        reaches the page as an item whose entry is a directory and whose file cannot be read."""
        ENGINE.script("""
            const [files, folder] = arguments;
            const items = Object.entries(files).map(([name, bytes]) => {
              const file = new File([new Uint8Array(bytes)], name);
              return {kind: 'file', type: '', getAsFile: () => file,
                      webkitGetAsEntry: () => ({isFile: true, isDirectory: false, name})};
            });
            if (folder) {
              const file = new File([], folder);
              const unreadable = () => Promise.reject(new DOMException('a folder', 'NotReadableError'));
              Object.assign(file, {arrayBuffer: unreadable, text: unreadable});
              items.push({kind: 'file', type: '', getAsFile: () => file,
                          webkitGetAsEntry: () => ({isFile: false, isDirectory: true, name: folder})});
            }
            const transfer = {items: Object.assign(items, {length: items.length}),
                              files: Object.assign(items.map((item) => item.getAsFile()), {length: items.length}),
                              types: ['Files'], dropEffect: 'copy', effectAllowed: 'all'};
            for (const type of ['dragenter', 'dragover', 'drop']) {
              const event = new DragEvent(type, {bubbles: true, cancelable: true});
              Object.defineProperty(event, 'dataTransfer', {value: transfer});
              document.body.dispatchEvent(event);
            }""", {name: list(data) for name, data in files.items()}, folder)

    def test_a_dropped_folder_or_several_files_are_refused_with_a_reason_and_change_nothing(self):
        worked = (FIXTURES / "worked-example.cfg").read_bytes()
        one_at_a_time = "Drop one file at a time. Nothing was opened."
        cases = [("a folder", {}, "DCIM",
                  "A folder cannot be opened: drop the MMS.CFG file itself. Nothing was changed."),
                 ("two files", {"MMS.CFG": worked, "MMS (1).CFG": worked}, None, one_at_a_time),
                 ("a file and a folder", {"MMS.CFG": worked}, "DCIM", one_at_a_time)]
        for name, files, folder, said in cases:
            with self.subTest(name):
                self.fresh_page()
                self.fill(self.TYPED)
                before = self.form_state()
                self.drop(files, folder)
                self.wait_for_message(said)
                self.assertEqual(self.form_state(), before)


def section_entry(section):
    return {"mms": "apn", "cellular": "apn", "email": "smtp_server", "gps": "lon_degree", "send_to": "phone1"}[section]


def expected_sections(state):
    return [state[section] for section in SECTIONS]


class EntryRulesTest(PageTest):
    def test_the_start_keeps_every_section_with_its_entries_closed(self):
        expected = {name: "" for name, _, _ in ENTRIES}
        expected.update({section: False for section in SECTIONS})
        expected.update({"gps.lon_side": "E", "gps.lat_side": "N", "cellular_data": "on"})
        self.assertEqual(self.form_state(), expected)
        self.assertEqual([key for key, _, _ in ENTRIES if self.is_open(key)], [], "a kept section's entries are closed")
        self.assertEqual([section for section in SECTIONS if not self.enabled(section)], [])
        self.assertEqual((ENGINE.value(by_id("language")), ENGINE.script("return document.documentElement.lang"),
                          ENGINE.value(by_id("codepage"))), ("en", "en", "1252"))
        # A section ticked opens its entries, and only its own.
        self.change("gps")
        self.assertEqual([key for key, _, _ in ENTRIES if self.is_open(key)],
                         [key for key, _, _ in ENTRIES if key.startswith("gps.")])
        self.assertTrue(ENGINE.enabled(self.control("gps.lat_side", "S")))

    def test_no_entry_takes_more_than_its_limit(self):
        self.change(*SECTIONS)
        for key, limit, kind in ENTRIES:
            if isinstance(kind, int):
                continue  # the coordinates' own check comes first; see the coordinate test
            with self.subTest(key):
                filler = "7" if kind == "digits" else "a"
                self.type(key, filler * (limit + 3))
                self.assertEqual(self.value(key), filler * limit)
        # Of a paste, the entry takes what fits, as the desktop's entry does.
        self.type("mms.port", Keys.BACKSPACE * 3)
        self.paste_into("mms.port", "12345")
        self.assertEqual(self.value("mms.port"), "a123")

    def test_digit_entries_take_only_digits_typed_or_pasted(self):
        self.change("send_to")
        self.type("send_to.phone1", "55a5-0 1x")
        self.assertEqual(self.value("send_to.phone1"), "55501")
        self.assertEqual(self.message("send_to.phone1"), "Digits only (0 to 9).")
        for pasted, after in [("12 34", "55501"), ("678", "55501678")]:
            with self.subTest(pasted):
                self.paste_into("send_to.phone1", pasted)
                self.assertEqual(self.value("send_to.phone1"), after)

    def test_each_change_or_refusal_of_input_says_why_beside_the_entry(self):
        # (entry, typed, what it keeps, what the reason says)
        cases = [("send_to.phone1", "+", "", "Digits only: write 0044\u2026 instead of +44\u2026"),
                 ("send_to.phone2", "0044 ", "0044", "Digits only (0 to 9)."),
                 ("mms.port", "80800", "8080", "At most 4 bytes: the rest was not taken."),
                 ("send_to.email1", "x" * 45, "x" * 39, "At most 39 bytes: the rest was not taken.")]
        self.change(*SECTIONS)
        for key, typed, kept, said in cases:
            with self.subTest(key):
                self.type(key, typed)
                self.assertEqual(self.value(key), kept)
                self.assertIn(said, self.beside(key))

    def test_an_entry_near_its_limit_shows_the_bytes_left(self):
        self.change("mms")
        room = by_id("entry-mms.apn-room")
        self.type("mms.apn", "a" * 25)
        self.assertEqual(ENGINE.attribute(room, "role"), "status")
        self.assertEqual(message_text(room), "4 bytes left")
        self.type("mms.apn", "aaa")
        self.assertEqual(message_text(room), "1 byte left")

    def test_each_entry_brings_the_keyboard_it_needs_and_passwords_are_masked(self):
        self.change(*SECTIONS)
        kinds = ENGINE.script("""
            return Object.fromEntries([...document.querySelectorAll(arguments[0])].map((input) =>
              [input.name, [input.type, input.getAttribute('inputmode') || '', input.getAttribute('autocomplete') || '']]));""",
            ",".join(self.control(key) for key, _, _ in ENTRIES))
        for key, limit, kind in ENTRIES:
            with self.subTest(key):
                input_type, mode, complete = kinds[key]
                if kind == "digits" or isinstance(kind, int):
                    self.assertEqual(mode, "numeric")
                elif key in ["email.outgoing_mail", "send_to.email1", "send_to.email2"]:
                    self.assertTrue(input_type == "email" or mode == "email", (input_type, mode))
                elif key == "mms.mmsc":
                    self.assertTrue(input_type == "url" or mode == "url", (input_type, mode))
                elif key.endswith(".password"):
                    self.assertEqual(input_type, "password")
                    self.assertIn(complete, ["off", "new-password"], "not offered to a password manager")
        for key in [key for key, _, _ in ENTRIES if key.endswith(".password")]:
            with self.subTest(show=key):
                # The show button beside the entry: the nearest one around it.
                ENGINE.script("""
                    for (let around = document.querySelector(arguments[0]); around; around = around.parentElement) {
                      const buttons = around.querySelectorAll('button.show-password');
                      if (buttons.length === 1) { buttons[0].dataset.testShows = arguments[1]; return; }
                      if (buttons.length > 1) throw new Error('no show button of its own');
                    }""", self.control(key), key)
                show = f'button.show-password[data-test-shows="{key}"]'
                self.assertEqual(ENGINE.attribute(show, "aria-pressed"), "false")
                ENGINE.click(show)
                self.assertEqual((ENGINE.attribute(self.control(key), "type"), ENGINE.attribute(show, "aria-pressed")),
                                 ("text", "true"))
                ENGINE.click(show)
                self.assertEqual(ENGINE.attribute(self.control(key), "type"), "password")

    def test_coordinates_are_checked_as_they_change(self):
        cases = [("gps.lon_degree", "179", "180", "From 0 to 179."),
                 ("gps.lon_minute", "59", "60", "From 0 to 59."),
                 ("gps.lon_second", "59", "99", "From 0 to 59."),
                 ("gps.lat_degree", "89", "90", "From 0 to 89."),
                 ("gps.lat_minute", "59", "61", "From 0 to 59."),
                 ("gps.lat_second", "59", "75", "From 0 to 59.")]
        self.change("gps")
        for key, largest, refused, refusal in cases:
            with self.subTest(key):
                self.type(key, largest)
                self.assertEqual(self.value(key), largest)
                self.type(key, Keys.BACKSPACE * len(largest) + refused)
                self.assertEqual(self.value(key), "", "the entry is emptied")
                self.assertEqual(self.message(key), refusal)
                self.type(key, "5")
                self.assertEqual(self.value(key), "5")
                self.assertEqual(self.message(key), "")

    def test_a_section_kept_again_closes_its_entries_and_keeps_them(self):
        # Each entry left before the next click (a click that leaves an entry has a test of its own).
        self.fill([("change", "gps", "mms"), ("click", "gps.lat_side", "S"), ("type", "gps.lat_degree", "22"),
                   ("type", "mms.apn", "abc" + Keys.TAB)])
        self.keep("gps")
        for name in ["gps.lon_degree", "gps.lat_degree", "gps.lat_second"]:
            self.assertFalse(self.is_open(name), name)
        self.assertFalse(ENGINE.enabled(self.control("gps.lat_side", "S")) and
                         ENGINE.displayed(self.control("gps.lat_side", "S")))
        self.assertTrue(self.is_open("mms.apn"))
        self.save()
        self.assertEqual(self.downloaded()[3], 0x01, "MMS alone")
        self.change("gps")
        self.assertTrue(self.is_open("gps.lat_degree"))
        state = self.form_state()
        self.assertEqual((state["gps.lat_degree"], state["gps.lat_side"], state["mms.apn"]), ("22", "S", "abc"))

    def test_tab_moves_in_reading_order(self):
        """Tab from the page's top reaches the steps in their order, each section's box
        before its entries, and every entry of a ticked section in the order the camera's
        file has them."""
        self.change(*SECTIONS)
        # From the page's top: a click on its heading puts the start of Tab's way there.
        ENGINE.script(SCROLL_TO_TOP)
        ENGINE.click("h1")
        reached, hidden = [], []
        while len(reached) < 200:
            ENGINE.keys(Keys.TAB)
            focused = ENGINE.script("""
                const e = document.activeElement;
                if (e === document.body || e.dataset.tabbed) return null;
                e.dataset.tabbed = 'yes';
                const step = e.closest('.step'), box = e.getBoundingClientRect();
                const bar = document.getElementById('bar');
                // Clear: at least its upper half above the bar (Firefox scrolls a focused entry to the
                // scrolling area's very edge, a pixel or two of its border under it).
                const clear = bar.contains(e) || box.top + box.height / 2 <= bar.getBoundingClientRect().top ||
                              e.matches('input[type=file]');
                return [e.getAttribute('name') || e.id || e.tagName + ' ' + e.textContent.trim(), step ? step.id : null, clear];""")
            if focused is None:
                break
            reached.append(focused[:2])
            if not focused[2]:
                hidden.append(focused[0])
            if focused[0] == "save":
                break  # the page's last control: a Tab more would leave the page for the browser's own
        self.assertEqual(hidden, [], "a focused control is never behind the status bar")
        steps = [STEPS.index(step) for _, step in reached if step is not None]
        self.assertEqual(steps, sorted(steps), f"steps in their order: {reached}")
        names = [name for name, _ in reached]
        # Each switch before the entries it leads (a coordinate's side before its degrees).
        wanted = []
        for section in SECTIONS:
            wanted.append(section)
            for key in [key for key, _, _ in ENTRIES if key.startswith(section + ".")]:
                if key.endswith("_degree"):
                    wanted.append(key.replace("_degree", "_side"))
                wanted.append(key)
        wanted += ["cellular_data", "save"]
        in_order = [name for name in names if name in wanted]
        self.assertEqual(sorted(in_order, key=wanted.index), in_order, "boxes and entries in their order")
        self.assertEqual(sorted(set(wanted) - set(names)), [], "every box, entry and switch reached")
        for control in ["language", "start-new", "preset-country-filter", "load", "codepage", "export", "import"]:
            self.assertIn(control, names)

    def test_every_entry_has_a_visible_label(self):
        self.change(*SECTIONS)
        unlabelled = ENGINE.script("""
            return [...document.querySelectorAll('input, select')].filter((input) => input.checkVisibility() &&
                                                                           input.type !== 'hidden').filter((input) => {
              const label = input.labels && input.labels[0];
              return !label || label.getBoundingClientRect().width === 0 || !label.textContent.trim();
            }).map((input) => input.name || input.id);""")
        self.assertEqual(unlabelled, [])


class ChecksTest(PageTest):
    """The checks before saving, in the review, parted into what stops the camera and what
    merely looks unusual, and beside what each is about; an entry is checked once left."""

    def leave(self):
        ENGINE.keys(Keys.TAB)

    def test_each_check_is_shown_beside_its_entry_and_in_the_review_and_save_still_writes(self):
        # (what is typed or clicked, beside which entry or section, the words, its severity, bytes SAVE writes)
        cases = [
            ("port", [("change", "mms"), ("type", "mms.port", "0")], {"key": "mms.port"},
             "MMS proxy port should be a number from 1 to 65535.", "stop", b"0"),
            ("proxy", [("change", "mms"), ("type", "mms.proxy", "proxy.example")], {"key": "mms.proxy"},
             "MMS proxy should be four numbers from 0 to 255 with dots between them, such as 10.0.0.1.", "stop",
             b"proxy.example"),
            ("MMSC", [("change", "mms"), ("type", "mms.mmsc", "mmsc.example/mms")], {"key": "mms.mmsc"},
             "MMS centre (MMSC) should be a web address that starts with http://, such as "
             "http://mms.example.com/mms.", "stop", b"mmsc.example/mms"),
            ("SMTP server", [("change", "email"), ("type", "email.smtp_server", "smtp_mail")],
             {"key": "email.smtp_server"}, "Outgoing mail server (SMTP) should be a server name such as "
             "smtp.example.com, or four numbers such as 10.0.0.1.", "stop", b"smtp_mail"),
            ("SMTP port", [("change", "email"), ("type", "email.smtp_port", "0")], {"key": "email.smtp_port"},
             "Outgoing mail port should be a number from 1 to 65535.", "stop", b"0"),
            ("sender", [("change", "email"), ("type", "email.outgoing_mail", "camera.example")],
             {"key": "email.outgoing_mail"}, "Sender address should be an e-mail address such as name@example.com.",
             "stop", b"camera.example"),
            ("recipient", [("change", "send_to"), ("type", "send_to.email2", "me@example")], {"key": "send_to.email2"},
             "E-mail address 2 should be an e-mail address such as name@example.com.", "stop", b"me@example"),
            ("phone", [("change", "send_to"), ("type", "send_to.phone1", "12")], {"key": "send_to.phone1"},
             "Phone number 1 should be a phone number of 3 to 17 digits.", "stop", b"12"),
            ("ticked section left empty", [("change", "mms", "cellular"), ("type", "mms.apn", "abc")],
             {"section": "cellular"}, "Every internet entry is empty: saving clears the camera's internet settings, "
             "and it will not go online.", "unusual", b"abc"),
            ("MMS with nobody to send to", [("change", "mms", "send_to"), ("type", "mms.apn", "abc"),
                                            ("type", "send_to.phone2", "5550100"),
                                            ("type", "send_to.phone2", Keys.BACKSPACE * 7)], {"section": "send_to"},
             "MMS is set, but there is no phone number or e-mail address to send photos to.", "stop", b"abc"),
            ("e-mail with nobody to send to", [("change", "email", "send_to"), ("type", "email.smtp_server", "smtp.example"),
                                               ("type", "send_to.phone1", "5550100")], {"section": "send_to"},
             "E-mail is set, but there is no e-mail address to send photos to.", "stop", b"smtp.example"),
        ]
        for name, steps, where, words, severity, written in cases:
            with self.subTest(name):
                self.fresh_page()
                self.assertEqual(self.checks("stop") + self.checks("unusual"), [],
                                 "the start changes nothing, so nothing to check")
                self.fill(steps)
                self.leave()
                self.assertIn(words, self.beside(**where))
                self.assertIn(words, self.checks(severity))
                self.assertNotIn(words, self.checks({"stop": "unusual", "unusual": "stop"}[severity]))
                self.save()
                saved = self.downloaded()
                self.assertEqual(len(saved), 1071)
                self.assertIn(written, saved)
                self.assertEqual(self.message(), SAVED)

    def test_a_click_that_leaves_an_entry_reaches_what_it_clicks(self):
        # Leaving the entry shows the check that every MMS entry is empty, above GPS's part;
        # the click that leaves the entry must still land on the switch it was pressed on.
        self.fill([("change", "mms", "gps"), ("type", "gps.lat_degree", "22"), ("click", "gps.lat_side", "S")])
        self.assertEqual(self.form_state()["gps.lat_side"], "S")

    def test_an_entry_is_checked_once_left_and_only_while_its_section_is_changed(self):
        words = "MMS proxy port should be a number from 1 to 65535."
        self.change("mms")
        self.type("mms.port", "0")
        self.assertNotIn(words, self.beside("mms.port"), "not while it is typed")
        self.assertNotIn(words, self.checks("stop"))
        self.leave()
        self.assertIn(words, self.beside("mms.port"))
        self.assertIn(words, self.checks("stop"))
        self.type("mms.port", Keys.BACKSPACE + "80")
        self.leave()
        self.assertNotIn(words, self.beside("mms.port"))
        self.assertNotIn(words, self.checks("stop"))
        # Only sections that are changed reach the camera, so only they are checked.
        self.type("mms.proxy", "proxy.example")
        self.leave()
        self.assertEqual(len([line for line in self.beside("mms.proxy") if line.startswith("MMS proxy should")]), 1)
        self.keep("mms")
        self.assertEqual(self.beside("mms.proxy"), [])
        self.assertFalse(any(check.startswith("MMS proxy") for check in self.checks("stop")))


class ReviewTest(PageTest):
    """The review's sentences of what the camera will do, against the bytes SAVE writes:
    the same sentences read back from the downloaded file, each section's sentence keeping
    it exactly where `mmscfg show` reads the section as not carried, and the download
    equal to `mmscfg make` of the same settings."""

    def test_the_review_tells_what_the_saved_file_does(self):
        mail = [("change", "mms", "cellular", "email", "send_to"),
                ("type", "mms.mmsc", "http://mms.example/mms"), ("type", "mms.proxy", "10.0.0.1"),
                ("type", "mms.port", "8080"), ("type", "mms.apn", "mms.example"), ("type", "mms.user_name", "u"),
                ("type", "mms.password", "s3cret-pw"),
                ("type", "email.smtp_server", "smtp.example.com"), ("type", "email.smtp_port", "587"),
                ("type", "email.outgoing_mail", "cam@example.com"), ("type", "send_to.phone1", "5550100"),
                ("type", "send_to.email1", "me@example.com")]
        # (name, steps, the sentences, the expected download: a fixture's name or a settings file for mmscfg make)
        cases = [
            ("the start", [], ["Changes nothing on the camera: it keeps every setting it has."],
             "empty-configuration.cfg"),
            ("one phone number", [("change", "send_to"), ("type", "send_to.phone1", "07700900123")],
             ["Keeps its MMS settings.", "Keeps its internet settings.", "Turns cellular data on.",
              "Keeps its e-mail account.", "Keeps its GPS position.", "Sends photos to 07700900123."],
             'cellular_data = on\n[send_to]\nphone1 = "07700900123"\n'),
            ("worked example", WORKED_EXAMPLE,
             ["Sets MMS without an MMS centre, APN abc, without a password.", "Keeps its internet settings.",
              "Turns cellular data off.", "Keeps its e-mail account.",
              "Uses the fixed position 22\u00b033'44\" N, 113\u00b015'20\" W.",
              "Keeps the numbers and addresses it sends photos to."], "worked-example.cfg"),
            ("MMS and e-mail, the internet cleared", mail,
             ["Sends MMS through http://mms.example/mms, APN mms.example, by the proxy 10.0.0.1:8080, user name u, "
              "with a password.", "Clears its internet settings.", "Turns cellular data on.",
              "Sends e-mail from cam@example.com through smtp.example.com:587, without a password.",
              "Keeps its GPS position.", "Sends photos to 5550100 and me@example.com."],
             'cellular_data = on\n[mms]\nmmsc = "http://mms.example/mms"\nproxy = "10.0.0.1"\nport = "8080"\n'
             'apn = "mms.example"\nuser_name = "u"\npassword = "s3cret-pw"\n[cellular]\n'
             '[email]\nsmtp_server = "smtp.example.com"\nsmtp_port = "587"\noutgoing_mail = "cam@example.com"\n'
             '[send_to]\nphone1 = "5550100"\nemail1 = "me@example.com"\n'),
        ]
        work = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-review-"))
        self.addCleanup(shutil.rmtree, work)
        topics = ["mms", "cellular", None, "email", "gps", "send_to"]  # Cellular Data's sentence is the third
        for name, steps, sentences, expected in cases:
            with self.subTest(name):
                self.fresh_page()
                self.fill(steps)
                ENGINE.keys(Keys.TAB)
                self.assertEqual(self.review(), sentences)
                self.assertNotIn("s3cret", ENGINE.text(by_id("review")), "a password is never shown")
                self.save()
                saved = self.downloaded()
                if expected.endswith(".cfg"):
                    made = FIXTURES / expected
                else:
                    (work / "settings.txt").write_text(expected, encoding="ascii")
                    made = work / "made.cfg"
                    subprocess.run([str(ARGS.mmscfg), "make", str(work / "settings.txt"), "-o", str(made)],
                                   check=True, capture_output=True)
                self.assert_same_bytes(saved, made.read_bytes())
                (work / "MMS.CFG").write_bytes(saved)
                shown = json.loads(subprocess.run([str(ARGS.mmscfg), "show", str(work / "MMS.CFG"), "--json"],
                                                  check=True, capture_output=True, text=True).stdout)
                if not shown["emptyConfiguration"]:
                    for topic, sentence in zip(topics, sentences):
                        if topic is not None:
                            self.assertEqual(sentence.startswith("Keeps"), not shown["sections"][topic], sentence)
                # The core's reading of the downloaded file tells the same.
                self.load(work / "MMS.CFG")
                wait_until(lambda: "MMS.CFG" in ENGINE.text(by_id("opened")), "the load")
                self.assertEqual(self.review(), sentences)


class LanguageTest(PageTest):
    """The page in English and in Simplified Chinese, switched by select#language."""

    # Words that stay as they are in the Chinese page: the program's and the file's names,
    # abbreviations a camera owner meets in his carrier's settings, and the parts of the
    # examples of an entry's shape (http://mms.example.com/mms, name@example.com).
    KEPT_WORDS = {"Pellrow", "MMS", "CFG", "APN", "MMSC", "SMTP", "GPS", "SD", "SIM", "IPv4", "IP", "DCIM",
                  "http", "example", "com", "mms", "smtp", "name"}

    def test_switching_the_language_keeps_everything_typed(self):
        self.fill(WORKED_EXAMPLE + [("change", "email"), ("type", "email.smtp_server", "smtp.example.com"),
                                    ("type", "email.password", "pw")])
        ENGINE.keys(Keys.TAB)
        typed = self.form_state()
        english = self.review()
        self.choose_language("zh-CN")
        self.assertEqual(self.form_state(), typed)
        self.assertEqual(ENGINE.value(by_id("codepage")), "1252", "the code page stays as chosen")
        chinese = self.review()
        self.assertEqual(len(chinese), len(english))
        self.assertIn("保留相机原有的上网设置。", chinese)
        self.choose_language("en")
        self.assertEqual(self.form_state(), typed)
        self.assertEqual(self.review(), english)

    def english_words_left(self):
        """The Latin words the page shows or says (text, labels, titles, placeholders), but
        for the kept words, the values (entries', examples', files') and the carriers' names."""
        return ENGINE.script("""
            const kept = new Set(arguments[0]);
            // Values: what the entries hold, the examples of their shape, the files' names.
            const values = [...document.querySelectorAll('input, select, textarea')].map((e) => e.value)
              .concat([...document.querySelectorAll('[id$="-example"]')].map((e) => e.textContent), arguments[1]);
            const names = [...document.querySelectorAll('#preset-provider option')].map((o) => o.text);
            for (const text of values.concat(names))
              for (const word of text.match(/[A-Za-z][A-Za-z'-]+/g) || []) kept.add(word);
            const texts = [document.title];
            const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
              const parent = node.parentElement;
              if (parent.closest('script, style, #preset-provider, #camera-view-entries td:last-child')) continue;
              if (parent.checkVisibility()) texts.push(node.textContent);
            }
            for (const element of document.querySelectorAll('[placeholder], [title], [aria-label], [alt]'))
              for (const name of ['placeholder', 'title', 'aria-label', 'alt'])
                if (element.hasAttribute(name)) texts.push(element.getAttribute(name));
            const left = new Set();
            for (const text of texts)
              for (const word of text.match(/[A-Za-z][A-Za-z'-]+/g) || []) if (!kept.has(word)) left.add(word);
            return [...left].sort();""", sorted(self.KEPT_WORDS), ["notes.txt"])

    def test_the_chinese_page_leaves_no_english_word(self):
        self.choose_language("zh-CN")
        self.change(*SECTIONS)
        # Messages of each kind shown: a refusal, a check, the carrier's, the status's.
        self.type("send_to.phone1", "+86")
        self.type("mms.port", "0" + Keys.TAB)
        ENGINE.type(by_id("preset-country-filter"), "爱尔兰")
        self.assertIn("IE", self.country_codes())
        ENGINE.choose(by_id("preset-country"), value="IE")
        ENGINE.choose(by_id("preset-provider"), text="Vodafone")
        self.load_bytes("notes.txt", b"cellular_data = on\n")
        self.wait_for_outcome_of("notes.txt")
        self.assertEqual(self.english_words_left(), [])
        self.assertIn("保存", ENGINE.text(by_id("save")))

    def country_codes(self):
        return ENGINE.script("return [...document.getElementById('preset-country').options]"
                             ".map((o) => o.value).filter((v) => v)")


class CameraViewTest(PageTest):
    def shown(self, key):
        return ENGINE.text(by_id(f"camera-view-{key}"))

    def summary(self):
        return ENGINE.text(by_id("camera-view-summary"))

    def assert_view_matches_mmscfg_show(self, data):
        """Every entry and section as the companion's `show --json --reveal` reads the same bytes."""
        path = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-view-")) / "MMS.CFG"
        self.addCleanup(shutil.rmtree, path.parent)
        path.write_bytes(data)
        shown = json.loads(subprocess.run([str(ARGS.mmscfg), "show", str(path), "--json", "--reveal"],
                                          check=True, capture_output=True, text=True).stdout)
        for section, on in shown["sections"].items():
            self.assertTrue(ENGINE.text(by_id(f"camera-view-section-{section}"))
                            .endswith(": changed" if on else ": kept"), section)
        for entry in shown["entries"]:
            if entry.get("written", True) is False:
                expected = "not written"
            else:
                expected = entry["choice"] if "choice" in entry else f'"{entry["value"]}"'
            if not entry.get("read", True):
                expected += " (not read: its part is kept)"
            self.assertEqual(self.shown(entry["key"]), expected, entry["key"])

    def test_shows_what_save_would_write_as_it_is_typed(self):
        self.assertEqual(self.summary(), "MMS.CFG as SAVE writes it: 1071 bytes.")
        self.assertEqual(ENGINE.text(by_id("camera-view-message")),
                         "This file changes nothing on the camera.")
        self.fill(WORKED_EXAMPLE + [("type", "mms.password", "s3cret" + Keys.TAB)])
        self.assertEqual(self.summary(), "MMS.CFG as SAVE writes it: 1071 bytes.")
        self.assertEqual(self.shown("mms.password"), "hidden")
        self.assertNotIn("s3cret", ENGINE.text(by_id("camera-view")))
        ENGINE.click(by_id("camera-view-reveal"))
        self.assertEqual(self.shown("mms.password"), '"s3cret"')
        self.save()
        self.assert_view_matches_mmscfg_show(self.downloaded())
        self.type("mms.apn", "de" + Keys.TAB)
        self.assertEqual(self.shown("mms.apn"), '"abcde"')
        self.keep("gps")
        self.assertEqual(ENGINE.text(by_id("camera-view-section-gps")), "GPS position: kept")
        self.assertEqual(self.shown("gps.lat_degree"), "not written")

    def test_after_load_shows_the_loaded_file_until_the_form_changes(self):
        worked = (FIXTURES / "worked-example.cfg").read_bytes()
        self.load_bytes("cut.cfg", worked[:600])
        wait_until(lambda: self.summary() == "The opened file: 600 bytes.", "the load")
        warnings = by_id("camera-view-warnings")
        self.assertEqual(ENGINE.attribute(warnings, "role"), "alert")
        self.assertIn("the file is 600 bytes; the camera expects 1071", ENGINE.text(warnings))
        self.type("mms.apn", "d" + Keys.TAB)
        self.assertEqual(self.summary(), "MMS.CFG as SAVE writes it: 1071 bytes.")
        self.assertEqual(ENGINE.text(warnings), "")
        self.assertEqual(self.shown("mms.apn"), '"abcd"')

        self.load(FIXTURES / "worked-example.cfg")
        wait_until(lambda: self.summary() == "The opened file: 1071 bytes.", "the load")
        self.assert_view_matches_mmscfg_show(worked)
        # A file SAVE would not write as it stands: the view says why once the form changes.
        self.load(FIXTURES / "over-long-port.cfg")
        wait_until(lambda: self.shown("mms.port") == '"123456"', "the load")
        self.type("mms.apn", "x" + Keys.TAB)
        self.assertEqual(self.summary(), "")
        self.assertEqual(ENGINE.text(by_id("camera-view-message")),
                         "MMS proxy port is longer than the camera takes: shorten it before saving.")


class SettingsFileTest(PageTest):
    def take_download(self, name):
        """The one file in the download folder, moved out of it so that the next one is alone there."""
        self.assertEqual(wait_until(lambda: ENGINE.complete_downloads(self.downloads), f"the download of {name}"), [name])
        folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-taken-"))
        self.addCleanup(shutil.rmtree, folder)
        return pathlib.Path(shutil.move(str(self.downloads / name), str(folder / name)))

    def export(self, with_passwords):
        if ENGINE.selected(by_id("export-passwords")) != with_passwords:
            ENGINE.click(by_id("export-passwords"))
        ENGINE.click(by_id("export"))
        return self.take_download("settings.txt")

    def import_settings(self, path):
        ENGINE.upload(by_id("import"), path)

    def test_export_then_import_gives_the_same_download(self):
        cases = [
            ("worked example", WORKED_EXAMPLE),
            ("every section, passwords and blanks",
             [("change", *SECTIONS), ("type", "mms.apn", "apn.example"), ("type", "mms.user_name", " user "), ("type", "mms.password", "p#w"),
              ("type", "mms.mmsc", "http://mmsc.example/mms"), ("type", "mms.proxy", "10.0.0.1"),
              ("type", "mms.port", "8080"), ("type", "cellular.password", "'quoted'"),
              ("type", "email.smtp_server", "smtp.example"), ("type", "email.password", "secret = yes"),
              ("click", "gps.lat_side", "S"), ("type", "gps.lat_degree", "0"), ("type", "send_to.phone1", "5550100"),
              ("type", "send_to.email1", "me@mail.example")]),
        ]
        for name, steps in cases:
            with self.subTest(name):
                self.fresh_page()
                self.fill(steps)
                self.save()
                saved = self.take_download("MMS.CFG").read_bytes()
                settings = self.export(with_passwords=True)
                self.assertEqual(self.message(), "settings.txt is in your downloads, with passwords. Import settings "
                                                 "reads it back.")
                made = settings.parent / "made.cfg"
                subprocess.run([str(ARGS.mmscfg), "make", str(settings), "-o", str(made)], check=True,
                               capture_output=True)
                self.assert_same_bytes(made.read_bytes(), saved)
                self.fresh_page()
                self.import_settings(settings)
                imported = "Imported settings.txt. The parts it does not give are kept."
                wait_until(lambda: self.message().startswith(imported), "the import")
                said = self.message()
                self.save()
                self.assert_same_bytes(self.take_download("MMS.CFG").read_bytes(), saved)
                # The file gave every password (empty ones too), so none is told as missing.
                self.assertEqual(said, imported)

    def test_passwords_are_exported_only_when_asked_for(self):
        self.fill([("change", "mms", "cellular", "email"), ("type", "mms.password", "pw-mms"), ("type", "cellular.password", "pw-cell"),
                   ("type", "email.password", "pw-mail" + Keys.TAB)])
        text = self.export(with_passwords=False).read_text()
        self.assertNotIn("pw-", text)
        self.assertEqual(self.message(), "settings.txt is in your downloads, without passwords (tick \u201cwith "
                                         "passwords\u201d to include them). Import settings reads it back.")
        text = self.export(with_passwords=True).read_text()
        for password in ["pw-mms", "pw-cell", "pw-mail"]:
            self.assertIn(f"password = {password}\n", text)

    def test_an_import_without_passwords_names_the_passwords_it_leaves_empty(self):
        self.fill([("change", "mms", "cellular", "email"), ("type", "mms.apn", "apn.example"),
                   ("type", "mms.password", "pw-mms"), ("type", "cellular.password", "pw-cell"),
                   ("type", "email.smtp_server", "smtp.example"), ("type", "email.password", "pw-mail")])
        settings = self.export(with_passwords=False)
        self.fresh_page()
        self.import_settings(settings)
        wait_until(lambda: self.value("mms.apn") == "apn.example", "the import")
        said = self.message()
        for name in ["MMS password", "Internet password", "E-mail password"]:
            self.assertIn(name, said)
        self.assertEqual([self.value(key) for key in ["mms.password", "cellular.password", "email.password"]],
                         ["", "", ""])

    def test_import_reports_each_problem_with_line_and_key_and_changes_nothing(self):
        self.fill(LoadTest.TYPED)
        before = self.form_state()
        folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-settings-"))
        self.addCleanup(shutil.rmtree, folder)
        cases = [
            ("values the form refuses", "[mms]\nport = 80800\napn = new.apn\n[gps]\nlat_degree = 95\nbogus = 1\n",
             ["bad.txt was not imported, and the form is as it was:",
              "bad.txt:2: mms.port: 5 bytes, at most 4", "bad.txt:5: gps.lat_degree: from 0 to 89",
              "bad.txt:6: gps.bogus: unknown key"]),
            ("over 1 MiB", "# " + "x" * (1024 * 1024),
             [too_large("bad.txt")]),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                path = folder / "bad.txt"
                path.write_text(text)
                self.import_settings(path)
                self.wait_for_message("\n".join(expected))
                self.assertEqual(self.form_state(), before)
                self.clear_status()


class CodePageTest(PageTest):
    """The entries store their texts in the chosen code page: Western (1252) or Chinese
    Simplified (936), whose pairs' steps the page reads once it is usable."""

    def choose_code_page(self, number):
        """The code page chosen, and switched to where the page asks first."""
        wait_until(lambda: ENGINE.enabled(by_id("codepage")), "the code page choice")
        ENGINE.choose(by_id("codepage"), value=str(number))
        if self.question_asked():
            ENGINE.click(by_id("codepage-switch"))

    def question_asked(self):
        return ENGINE.exists(by_id("codepage-question")) and ENGINE.displayed(by_id("codepage-question"))

    def made_by_mmscfg(self, settings, code_page=None):
        """MMS.CFG as the companion makes it: from UTF-8 text in the code page, or (bytes
        and no code page) from the settings file's bytes as they are."""
        folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-codepage-"))
        self.addCleanup(shutil.rmtree, folder)
        (folder / "settings.txt").write_bytes(settings if code_page is None else settings.encode("utf-8"))
        encoding = [] if code_page is None else ["--codepage", str(code_page)]
        subprocess.run([str(ARGS.mmscfg), "make", str(folder / "settings.txt"), *encoding,
                        "-o", str(folder / "MMS.CFG")], check=True, capture_output=True)
        return folder / "MMS.CFG"

    def test_a_gbk_file_made_by_the_native_core_round_trips_in_936(self):
        made = self.made_by_mmscfg('[mms]\napn = "中国移动彩信"\nuser_name = "用户"\n'
                                   '[send_to]\nemail1 = "摄像机@例子.中国"\n', 936)
        self.choose_code_page(936)
        self.load(made)
        wait_until(lambda: self.value("mms.apn") == "中国移动彩信", "the load")
        self.assertEqual(self.value("mms.user_name"), "用户")
        self.assertEqual(self.value("send_to.email1"), "摄像机@例子.中国")
        self.assertEqual(ENGINE.text(by_id("camera-view-mms.apn")), '"中国移动彩信"')
        self.assertFalse(ENGINE.exists("input.foreign"))
        self.save()
        self.assert_same_bytes(self.downloaded(), made.read_bytes())

    def test_bytes_keep_through_save_when_another_code_page_shows_them(self):
        made = self.made_by_mmscfg('[mms]\napn = "中文"\n', 936)
        self.load(made)  # in Western: the same bytes shown as four Western characters
        wait_until(lambda: self.value("mms.apn") == "\u00d6\u00d0\u00ce\u00c4", "the load")
        self.choose_code_page(936)
        self.assertEqual(self.value("mms.apn"), "中文")
        self.save()
        self.assert_same_bytes(self.downloaded(), made.read_bytes())

    def test_limits_count_bytes_in_the_code_page(self):
        # MMS APN takes 29 bytes: in 936 a Chinese character is two of them, in 1252 a
        # Western one is one.
        self.change("mms", "cellular")
        self.choose_code_page(936)
        self.type("mms.apn", "中" * 15)
        self.assertEqual(self.value("mms.apn"), "中" * 14)
        self.assertEqual(self.message("mms.apn"), "At most 29 bytes: the rest was not taken.", "cut, and told why")
        self.type("mms.apn", "ab")
        self.assertEqual(self.value("mms.apn"), "中" * 14 + "a")
        self.paste_into("mms.user_name", "文" * 12)  # 19 bytes: a paste keeps what fits
        self.assertEqual(self.value("mms.user_name"), "文" * 9)
        self.choose_code_page(1252)
        self.type("cellular.apn", "\u00e9" * 30)
        self.assertEqual(self.value("cellular.apn"), "\u00e9" * 29)
        self.save()
        saved = self.downloaded()
        self.assertIn("中".encode("gbk") * 14 + b"a", saved)
        self.assertIn(b"\xe9" * 29, saved)

    def test_a_character_the_code_page_cannot_store_is_refused_saying_why(self):
        # (code page, entry, typed, what the entry keeps, what the reason says)
        needs_936 = "Chinese text needs Chinese (936): choose it under More, at the end of the page."
        cases = [(1252, "mms.apn", "ab中", "ab",
                  ["The camera cannot store \u201c中\u201d with the chosen characters.", needs_936]),
                 (936, "email.password", "pw\u0e01", "pw",
                  ["The camera cannot store \u201c\u0e01\u201d with the chosen characters."])]
        for code_page, key, typed, kept, said in cases:
            with self.subTest(key):
                self.fresh_page()
                self.change(*SECTIONS)
                self.choose_code_page(code_page)
                ENGINE.script("""const input = document.querySelector(`input[name="${arguments[0]}"]`);
                                          input.focus(); document.execCommand('insertText', false, arguments[1]);""",
                                       key, typed[:len(kept)])
                self.type(key, typed[len(kept):])
                self.assertEqual(self.value(key), kept)
                # The lines as the page parts them, each told in full.
                self.assertEqual(" ".join(" ".join(self.beside(key)).split()), " ".join(said))
        # A paste with such a character is refused whole, saying why; a control character is never taken.
        self.choose_code_page(1252)
        for key, pasted in [("mms.user_name", "us\u00e9r\u4e2d"), ("send_to.email1", "a\u0007b")]:
            with self.subTest(pasted=pasted):
                self.paste_into(key, pasted)
                self.assertEqual(self.value(key), "")
                self.assertNotEqual(self.message(key), "")

    def test_bytes_the_code_page_does_not_define_are_marked_and_written_unchanged(self):
        made = self.made_by_mmscfg(b'[send_to]\nemail2 = "a\x81b"\n')  # 0x81 stands for nothing in 1252
        self.load(made)
        wait_until(lambda: self.value("send_to.email2") == "a\ufffdb", "the load")
        self.assertIn("foreign", ENGINE.attribute(self.control("send_to.email2"), "class"))
        self.assertEqual(self.message("send_to.email2"),
                         "Holds bytes these characters do not show (each shown as \ufffd). SAVE writes them as they "
                         "are; to change it, clear it and type it again.")
        self.save()
        self.assert_same_bytes(self.downloaded(), made.read_bytes())
        entry = self.control("send_to.email2")
        ENGINE.type(entry, Keys.END + "c")  # an edit would change the bytes it cannot show: refused
        self.assertEqual(self.value("send_to.email2"), "a\ufffdb")
        ENGINE.type(entry, Keys.CONTROL + "a")
        ENGINE.type(entry, "abc")
        self.assertNotIn("foreign", ENGINE.attribute(entry, "class"))

    def test_a_chinese_browser_starts_in_chinese_and_in_936(self):
        with ENGINE.with_languages("zh-CN,zh") as chinese:
            chinese.open(PAGE_URL, 1280, 900)
            wait_until(lambda: chinese.script("return document.documentElement.dataset.ready"), "the page")
            self.assertEqual(chinese.value(by_id("codepage")), "936")
            self.assertEqual(chinese.value(by_id("language")), "zh-CN")
            self.assertEqual(chinese.script("return document.documentElement.lang"), "zh-CN")
            chinese.click(self.control("mms"))
            chinese.type(self.control("mms.apn"), "中文")
            self.assertEqual(chinese.value(self.control("mms.apn")), "中文")
        self.assertEqual(ENGINE.value(by_id("codepage")), "1252")
        self.assertEqual(ENGINE.value(by_id("language")), "en")

    def test_switching_the_code_page_asks_first_when_typed_text_would_change(self):
        # (what is typed in Western, whether the switch to 936 asks)
        cases = [("nothing typed", "", False), ("plain letters", "abc", False), ("a Western letter", "caf\u00e9", True)]
        for name, typed, asks in cases:
            with self.subTest(name):
                self.fresh_page()
                self.change("mms")
                if typed:
                    self.type("mms.apn", typed)
                ENGINE.choose(by_id("codepage"), value="936")
                self.assertEqual(self.question_asked(), asks)
                if not asks:
                    self.assertEqual(self.value("mms.apn"), typed)
                    continue
                question = by_id("codepage-question")
                self.assertEqual(ENGINE.attribute(question, "role"), "alertdialog")
                self.assertIn("MMS APN", ENGINE.text(question), "it names the entry that would change")
                # Until answered, nothing changes: the entry, and the bytes SAVE would write.
                self.assertEqual(self.value("mms.apn"), typed)
                self.assertEqual(ENGINE.text(by_id("camera-view-mms.apn")), f'"{typed}"')
                ENGINE.click(by_id("codepage-keep"))
                self.assertFalse(self.question_asked())
                self.assertEqual((ENGINE.value(by_id("codepage")), self.value("mms.apn")), ("1252", typed))
                self.save()
                self.assertIn(b"caf\xe9", self.downloaded())
                ENGINE.choose(by_id("codepage"), value="936")
                self.assertTrue(self.question_asked())
                ENGINE.click(by_id("codepage-switch"))
                self.assertFalse(self.question_asked())
                self.assertEqual(ENGINE.value(by_id("codepage")), "936")


class LayoutTest(PageTest):
    def test_the_steps_in_order_in_one_column_with_save_at_hand_and_the_status_in_view(self):
        cases = [("wide", 1280, 900), ("phone", 390, 844)]
        for name, width, height in cases:
            with self.subTest(name):
                self.fresh_page(width, height)
                tops = ENGINE.script("return arguments[0].map((id) => document.getElementById(id)"
                                     ".getBoundingClientRect().top)", STEPS)
                self.assertEqual(tops, sorted(set(tops)), "each step below the one before")
                inner = ENGINE.script("return document.documentElement.clientWidth")
                self.assertLessEqual(ENGINE.script("return document.documentElement.scrollWidth"), inner)
                self.assertTrue(ENGINE.exists("#step-save svg"), "the copy-to-card picture, drawn in the page")
                if width < 600:
                    # On a phone SAVE sits in the bar at the bottom, at hand wherever the page is scrolled.
                    for end in ["top", "bottom"]:
                        ENGINE.script(SCROLL_TO_TOP if end == "top" else SCROLL_TO_BOTTOM)
                        self.assertTrue(self.in_view(by_id("save")), f"SAVE in view scrolled to the {end}")
                self.fill([("change", "send_to"), ("type", "send_to.phone1", "5550100")])
                ENGINE.script(SCROLL_TO_TOP)
                self.save()
                self.downloaded()
                self.assertEqual(self.message(), SAVED)
                self.assertTrue(self.in_view(by_id("status")), "the outcome of SAVE in view")
                if ARGS.screenshots:
                    self.take_screenshots(width, height)

    def take_screenshots(self, width, height):
        """The page at its top and each step, in both languages, from the test run."""
        ARGS.screenshots.mkdir(parents=True, exist_ok=True)
        self.fill(WORKED_EXAMPLE[:3])
        for language in ["en", "zh-CN"]:
            self.choose_language(language)
            ENGINE.script(SCROLL_TO_TOP)
            suffix = "" if language == "en" else "-zh-CN"
            ENGINE.screenshot(ARGS.screenshots / f"page-{ENGINE.name}-{width}x{height}{suffix}.png")
            for step in STEPS:
                ENGINE.script("document.getElementById(arguments[0]).scrollIntoView()", step)
                ENGINE.screenshot(ARGS.screenshots / f"{step}-{ENGINE.name}-{width}{suffix}.png")


class AccessibilityTest(PageTest):
    """axe-core's rules over the page, wide and on a phone, in both languages, in the
    states that change its colours and roles: as it starts, with sections changed, and
    with an entry's, the checks', the status's, the carrier's messages and the code-page
    question shown."""

    def change_sections(self):
        self.change("gps", "mms")
        self.assertTrue(self.is_open("gps.lat_degree"))

    def show_messages(self):
        self.change("gps", "mms")
        self.type("gps.lat_degree", "95")
        self.assertNotEqual(self.message("gps.lat_degree"), "")
        self.type("mms.port", "0" + Keys.TAB)
        self.assertNotEqual(self.checks("stop"), [])
        self.load_bytes("notes.txt", b"cellular_data = on\n")
        self.wait_for_outcome_of("notes.txt")
        ENGINE.choose(by_id("preset-country"), value="IE")
        ENGINE.choose(by_id("preset-provider"), text="Vodafone")
        self.assertTrue(ENGINE.text(by_id("preset-message")))

    def ask_about_the_code_page(self):
        ENGINE.choose(by_id("codepage"), value="1252")
        self.change("mms")
        self.type("mms.apn", "caf\u00e9")
        ENGINE.choose(by_id("codepage"), value="936")
        self.assertTrue(ENGINE.displayed(by_id("codepage-question")))

    def test_no_serious_or_critical_violations(self):
        states = [("as started", lambda: None), ("sections changed", self.change_sections),
                  ("messages shown", self.show_messages), ("the code-page question", self.ask_about_the_code_page)]
        # The words differ between the languages, not the colours or roles: the Chinese page
        # in the states that show the most of them.
        runs = [("en", state) for state in states] + [("zh-CN", state) for state in states[1:3]]
        for language, (name, reach) in runs:
                for width, height in [(1280, 900), (390, 844)]:
                    with self.subTest(name, language=language, width=width):
                        self.fresh_page(width, height)
                        self.assertEqual(ENGINE.script("return window.innerWidth"), width)
                        self.choose_language(language)
                        reach()
                        violations = self.serious_violations()
                        if violations:
                            self.fail("\n".join(violations))


class NetworkTest(PageTest):
    def test_the_page_requests_nothing_but_itself(self):
        needs(ENGINE.requests)
        self.fresh_page()
        self.fill(WORKED_EXAMPLE)
        self.save()
        self.downloaded()
        self.load(FIXTURES / "worked-example.cfg")
        wait_until(lambda: self.message() != SAVED, "the load")
        requests = ENGINE.requests()
        self.assertIn(PAGE_URL, requests)
        # The download is a blob: the page made itself; anything else would be a request.
        self.assertEqual([url for url in requests if url != PAGE_URL and not url.startswith("blob:file://")], [])
        policy = ENGINE.script(
            "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content")
        self.assertIn("default-src 'none'", policy)


# How many random forms each engine enters. The bytes come from the core, the same wasm in
# every engine, so the full count runs in one engine; what the others can get wrong is how
# they deliver the edits, events and clicks to the page and its download, which a smaller
# count of the same forms (the first ones of the same sequence) covers.
RANDOM_FORMS = {"chromium": 300, "firefox": 60, "webkit": 60}


class MmscfgDifferenceTest(PageTest):
    """Random forms entered one after the other into one page, as a user edits; each
    download against `mmscfg make` of the same settings. Only sections that are switched
    on get texts: a settings file gives none to a section it leaves out."""

    def random_text(self, generator, limit, kind):
        length = generator.choice([0, limit, generator.randrange(limit + 1)])
        if isinstance(kind, int):
            if length == 0:
                return ""
            number = generator.randrange(kind + 1)
            return str(number).zfill(generator.randrange(len(str(number)), limit + 1))
        if kind == "digits":
            return "".join(generator.choice("0123456789") for _ in range(length))
        return "".join(chr(generator.randrange(0x20, 0x7F)) for _ in range(length))

    def random_form(self, generator):
        sections = {section: generator.random() < 0.6 for section in SECTIONS}
        texts = {key: self.random_text(generator, limit, kind) for key, limit, kind in ENTRIES
                 if sections[key.split(".")[0]]}
        switches = {name: generator.choice(values) for name, values in SWITCHES.items()}
        return sections, texts, switches

    def enter(self, form):
        """Puts the form into the page as a user would who edits what the last form left:
        every section switched on, every entry's text replaced (emptied in the sections to
        be switched off, so that none keeps a text a settings file could not give), then
        the sections switched off and the switches clicked. Each text goes in as one
        insertion through the browser's editing, which the page sees as it sees typing.
        Returns the entries' texts afterwards."""
        sections, texts, switches = form
        wanted = {key: texts.get(key, "") for key, _, _ in ENTRIES}
        buttons = [f'input[name="{name}"][value="{value}"]' for name, value in switches.items()
                   if sections.get(name.split(".")[0], True)]
        return ENGINE.script("""
            const [sections, texts, buttons] = arguments;
            const box = (name) => document.querySelector(`input[name="${name}"]`);
            for (const name of Object.keys(sections)) if (!box(name).checked) box(name).click();
            const shown = {};
            for (const [key, text] of Object.entries(texts)) {
              const input = box(key);
              input.focus();
              input.select();
              document.execCommand(text ? 'insertText' : 'delete', false, text);
              if (text) shown[key] = input.value;
              else if (input.value !== '') shown[key] = input.value;
            }
            for (const [name, on] of Object.entries(sections)) if (!on) box(name).click();
            for (const selector of buttons) document.querySelector(selector).click();
            return shown;""", sections, wanted, buttons)

    def settings_text(self, form):
        sections, texts, switches = form
        quoted = lambda text: '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'
        lines = [f"cellular_data = {switches['cellular_data']}"]
        for section in SECTIONS:
            if not sections[section]:
                continue
            lines.append(f"[{section}]")
            lines += [f"{key.split('.')[1]} = {quoted(text)}" for key, text in texts.items() if key.startswith(section + ".")]
            lines += [f"{name.split('.')[1]} = {value}" for name, value in switches.items()
                      if name.startswith(section + ".")]
        return "\n".join(lines) + "\n"

    def test_downloads_match_mmscfg_make(self):
        generator = random.Random(20261216)
        work = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-differences-"))
        self.addCleanup(shutil.rmtree, work)
        for number in range(ARGS.forms):
            form = self.random_form(generator)
            with self.subTest(number=number, form=form):
                for path in self.downloads.iterdir():
                    path.unlink()
                self.assertEqual(self.enter(form), {key: text for key, text in form[1].items() if text})
                self.save()
                settings = work / f"settings-{number}.txt"
                settings.write_text(self.settings_text(form), encoding="ascii")
                made = work / f"made-{number}.cfg"
                # Random forms seldom hold well-formed values, so make's warnings are expected;
                # they are shown only when make fails.
                made_by = subprocess.run([ARGS.mmscfg, "make", str(settings), "-o", str(made)],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                self.assertEqual(made_by.returncode, 0, made_by.stderr)
                self.assert_same_bytes(self.downloaded(), made.read_bytes())


class PresetTest(PageTest):
    """The carrier presets: applied through the choosers as `mmscfg make --preset` applies
    them, refused ones listed with their reason and never applied, the filters, the data's
    version, and a page whose table does not read."""

    def chooser(self, name):
        return by_id(f"preset-{name}")

    def choose(self, name, value=None, text=None):
        ENGINE.choose(self.chooser(name), value=value, text=text)

    def options(self, name):
        """Each option's text and whether it can be chosen."""
        return [tuple(option) for option in ENGINE.script(
            "return [...document.querySelector(arguments[0]).options].map((o) => [o.text, !o.disabled])",
            self.chooser(name))]

    def chosen(self, name):
        return ENGINE.script("const c = document.querySelector(arguments[0]); return c.options[c.selectedIndex].text",
                             self.chooser(name))

    def preset_message(self):
        return ENGINE.text(by_id("preset-message"))

    def preset_lines(self):
        """The carrier's messages, each an element of its own in #preset-message."""
        return ENGINE.texts("#preset-message > *")

    def mmscfg(self, *arguments):
        return subprocess.run([str(ARGS.mmscfg), *map(str, arguments)], check=True, capture_output=True, text=True).stdout

    def test_a_chosen_carrier_fills_its_sections_and_saves_as_mmscfg_makes_it(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-presets-"))
        self.addCleanup(shutil.rmtree, work)
        empty = {key: "" for key, _, _ in ENTRIES}
        cases = [
            ("IE", "E-Mobile", {"mms.apn": "mms.mymeteor.ie", "mms.user_name": "my", "mms.password": "wap",
                                "mms.mmsc": "http://mms.mymeteor.ie", "mms.proxy": "10.85.85.85", "mms.port": "8799",
                                "cellular.apn": "broadband.eircommbb.ie"}, ["mms", "cellular"], "", "",
             ["Filled in the MMS and internet settings of E-Mobile."]),
            # A carrier without MMS says so and leaves MMS kept; an entry edited afterwards is
            # saved as edited, as a settings file's value overrides the preset in mmscfg.
            ("IE", "Vodafone", {"cellular.apn": "hs.vodafone.ie", "cellular.user_name": "vodafone",
                                "cellular.password": "vodafone"}, ["cellular"], "2", "[cellular]\napn = hs.vodafone.ie2\n",
             ["Filled in the internet settings of Vodafone.",
              "MMS settings are not known for this carrier: ask your carrier, or enter them below."]),
        ]
        for country, provider, texts, ticked, appended, settings, said in cases:
            with self.subTest(provider):
                self.fresh_page()
                self.choose("country", value=country)
                self.choose("provider", text=provider)
                expected = dict(empty, **texts)
                expected.update({section: section in ticked for section in SECTIONS})
                expected.update({"gps.lon_side": "E", "gps.lat_side": "N", "cellular_data": "on"})
                self.assertEqual(self.form_state(), expected)
                self.assertEqual(self.preset_lines(), said)
                for key in ["mms.password", "cellular.password"]:
                    self.assertEqual(ENGINE.attribute(self.control(key), "type"), "password", "masked as any password")
                if appended:
                    self.type("cellular.apn", appended)
                self.save()
                settings_file = work / f"{provider}.txt"
                settings_file.write_text(settings, encoding="ascii")
                made = work / f"{provider}.cfg"
                self.mmscfg("make", "--preset", f"{country}/{provider}", settings_file, "-o", made)
                self.assert_same_bytes(self.downloaded(), made.read_bytes())

    def test_a_carrier_the_file_cannot_hold_is_listed_with_its_reason_and_never_applied(self):
        self.choose("country", value="IE")
        self.assertIn(("Three Ireland (does not suit this camera)", False), self.options("provider"))
        before = self.form_state()
        # Chosen anyway by a script, the core still refuses it.
        ENGINE.script("""
            const chooser = document.getElementById('preset-provider');
            chooser.value = [...chooser.options].find((option) => option.text.startsWith('Three Ireland')).value;
            chooser.dispatchEvent(new Event('change'));""")
        self.assertEqual(self.preset_lines(), ["The settings of Three Ireland do not suit this camera, "
                                               "so they cannot be used."])
        self.assertEqual(self.form_state(), before)

    def test_the_filters_narrow_the_choosers(self):
        countries = len(self.options("country"))
        self.assertFalse(ENGINE.enabled(by_id("preset-provider")), "until a country is chosen")
        ENGINE.type(by_id("preset-country-filter"), "IREL")
        # Ireland by its name, then the United Kingdom by its alias Northern Ireland; the best chosen.
        self.assertEqual(self.options("country"), [("Choose a country", True), ("Ireland", True),
                                                   ("United Kingdom", True)])
        self.assertEqual(self.chosen("country"), "Ireland")
        ENGINE.type(by_id("preset-provider-filter"), "mete")
        self.assertEqual(self.options("provider"), [("Choose a carrier", True), ("Meteor", True)])
        ENGINE.type(by_id("preset-country-filter"), "x")
        self.assertEqual(self.options("country"), [("No country matches", True)])
        self.assertFalse(ENGINE.enabled(by_id("preset-provider")))
        ENGINE.type(by_id("preset-country-filter"), Keys.BACKSPACE * 5)
        self.assertEqual(len(self.options("country")), countries)

    def country_codes(self):
        """The codes of the countries the country chooser offers, in its order."""
        return ENGINE.script("return [...document.getElementById('preset-country').options]"
                             ".map((o) => o.value).filter((v) => v)")

    def test_countries_are_sorted_by_name_and_found_by_name_alias_or_code(self):
        codes = self.country_codes()
        for earlier, later in [("AF", "AD"), ("AD", "UA"), ("UA", "AE"), ("AE", "GB"), ("GB", "US")]:
            self.assertLess(codes.index(earlier), codes.index(later), "Afghanistan, Andorra, Ukraine, "
                                                                      "United Arab Emirates, United Kingdom, United States")
        # (typed, the country found first)
        cases = [("UK", "GB"), ("United Kingdom", "GB"), ("united   kingdom", "GB"), ("Britain", "GB"),
                 ("Great Britain", "GB"), ("USA", "US"), ("America", "US"), ("英国", "GB"), ("ie", "IE")]
        search = by_id("preset-country-filter")
        for typed, code in cases:
            with self.subTest(typed):
                ENGINE.type(search, Keys.CONTROL + "a")
                ENGINE.type(search, Keys.BACKSPACE + typed)
                self.assertEqual(self.country_codes()[:1], [code])
                self.assertIn(ENGINE.value(self.chooser("country")), ["", code], "never another country chosen")

    def test_a_carrier_not_listed_opens_mms_and_internet_to_be_typed_by_hand(self):
        ENGINE.click(by_id("preset-not-listed"))
        self.assertEqual([section for section in SECTIONS if ENGINE.selected(self.control(section))],
                         ["mms", "cellular"])
        self.assertEqual(ENGINE.focused(), "mms.apn")
        self.assertEqual(self.preset_lines(), ["Enter your carrier's settings by hand: MMS and Internet are open in "
                                               "step 4. Your carrier's website or help line gives them."])
        self.type("mms.apn", "typed.by.hand")
        self.assertEqual(self.value("mms.apn"), "typed.by.hand")

    def test_a_second_carrier_replaces_the_firsts_entries_and_says_so(self):
        self.choose("country", value="IE")
        self.choose("provider", text="E-Mobile")
        self.choose("provider", text="Vodafone")
        expected = {key: "" for key, _, _ in ENTRIES}
        expected.update({"cellular.apn": "hs.vodafone.ie", "cellular.user_name": "vodafone",
                         "cellular.password": "vodafone"})
        # The first carrier ticked MMS; the second leaves the box as it was, its entries emptied.
        expected.update({section: section in ["mms", "cellular"] for section in SECTIONS})
        expected.update({"gps.lon_side": "E", "gps.lat_side": "N", "cellular_data": "on"})
        self.assertEqual(self.form_state(), expected)
        self.assertEqual(self.preset_lines(), [
            "Filled in the internet settings of Vodafone.",
            "MMS settings are not known for this carrier: ask your carrier, or enter them below.",
            "The entries the previous carrier filled in, and this one does not, are now empty."])
        # MMS changed with every entry empty: the page says plainly what SAVE then clears.
        self.assertIn("Every MMS entry is empty: saving clears the camera's MMS settings, and it will not send MMS.",
                      self.checks("unusual"))
        self.assertIn("Clears its MMS settings.", self.review())
        work = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-presets-"))
        self.addCleanup(shutil.rmtree, work)
        (work / "settings.txt").write_text("cellular_data = on\n[mms]\n", encoding="ascii")
        self.save()
        self.mmscfg("make", "--preset", "IE/Vodafone", work / "settings.txt", "-o", work / "made.cfg")
        self.assert_same_bytes(self.downloaded(), (work / "made.cfg").read_bytes())

    def test_the_datas_counts_are_shown_as_the_core_has_them(self):
        carriers, countries = re.search(r"(\d+) providers in (\d+) countries", self.mmscfg("presets")).groups()
        self.assertEqual(ENGINE.text(by_id("preset-status")), f"{carriers} carriers in {countries} countries.")

    def test_a_table_that_does_not_read_is_reported_and_leaves_the_form_working(self):
        page = ARGS.page.read_text(encoding="utf-8")
        packed = re.search(r'id="preset-data">([^<]*)<', page).group(1)
        cut = base64.b64encode(gzip.compress(gzip.decompress(base64.b64decode(packed))[:100])).decode("ascii")
        # What the status begins with in English, then in Chinese once the language is switched.
        cases = [("a cut table", cut,
                  "The list of carriers could not be read: not a preset table: 100 bytes where its header gives ",
                  "无法读取运营商列表：页面中的运营商数据已损坏：共 100 个字节，文件头却写着 "),
                 ("no gzip", base64.b64encode(b"not gzip").decode("ascii"),
                  "The list of carriers could not be read: this copy of the page is damaged; open a fresh copy of "
                  "Pellrow.html", "无法读取运营商列表：此页面副本已损坏，请换用一份完好的 Pellrow.html")]
        folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-page-"))
        self.addCleanup(shutil.rmtree, folder)
        for name, data, english, chinese in cases:
            with self.subTest(name):
                broken = folder / f"{name}.html"
                broken.write_text(page.replace(packed, data), encoding="utf-8")
                self.reload(url=broken.as_uri(), presets=False)
                for tag, said in [("en", english), ("zh-CN", chinese)]:
                    self.choose_language(tag)
                    wait_until(lambda: ENGINE.text(by_id("preset-status")).startswith(said), f"the report {said!r}")
                self.assertFalse(ENGINE.enabled(by_id("preset-country")))
                self.change("mms")
                self.type("mms.apn", "abc")
                self.assertEqual(self.value("mms.apn"), "abc")

# The card's folder in the tests: a folder "card" of the page's Origin Private File System,
# which the page is handed instead of the picker's answer (the picker cannot be driven).
# FAULT names a handle that differs from the real one in one way: "changes-after-writing"
# (another program alters MMS.CFG once it is written), "refuses-writing" (createWritable
# throws as when permission is refused).
CARD_SCRIPT = """
const done = arguments[arguments.length - 1];
const [files, fault] = arguments;
(async () => {
  const root = await navigator.storage.getDirectory();
  for await (const name of root.keys()) await root.removeEntry(name, {recursive: true});
  const card = await root.getDirectoryHandle('card', {create: true});
  for (const [path, data] of Object.entries(files)) {
    const parts = path.split('/');
    let folder = card;
    for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part, {create: true});
    if (data === null) { await folder.getDirectoryHandle(parts.at(-1), {create: true}); continue; }
    const writable = await (await folder.getFileHandle(parts.at(-1), {create: true})).createWritable();
    await writable.write(Uint8Array.from(atob(data), (c) => c.charCodeAt(0)));
    await writable.close();
  }
  const bound = (target, overrides) => new Proxy(target, {get: (real, name) => name in overrides ? overrides[name]
    : typeof real[name] === 'function' ? real[name].bind(real) : real[name]});
  const faulty = (file) => fault === 'refuses-writing'
    ? bound(file, {createWritable: () => Promise.reject(new DOMException('refused', 'NotAllowedError'))})
    : bound(file, {createWritable: async () => {
        const writable = await file.createWritable();
        return bound(writable, {close: async () => {
          await writable.close();
          const other = await file.createWritable({keepExistingData: true});
          await other.write({type: 'write', position: 3, data: new Uint8Array([0x7F])});
          await other.close();
        }});
      }});
  window.pellrowCardFolderForTests = async () => !fault ? card : bound(card, {
    getFileHandle: async (name, options) => {
      const file = await card.getFileHandle(name, options);
      return name === 'MMS.CFG' && options && options.create ? faulty(file) : file;
    }});
  done(null);
})().catch((error) => done(String(error)));
"""

CARD_CONTENTS_SCRIPT = """
const done = arguments[arguments.length - 1];
(async () => {
  const contents = {};
  const walk = async (folder, prefix) => {
    for await (const [name, entry] of folder.entries()) {
      if (entry.kind === 'directory') { contents[prefix + name] = null; await walk(entry, prefix + name + '/'); continue; }
      const bytes = new Uint8Array(await (await entry.getFile()).arrayBuffer());
      contents[prefix + name] = btoa(String.fromCharCode(...bytes));
    }
  };
  await walk(await (await navigator.storage.getDirectory()).getDirectoryHandle('card'), '');
  done(contents);
})().catch((error) => done(String(error)));
"""


class DeliveryTest(PageTest):
    """How photos are sent: each way opens the sections it needs and, of the recipients,
    only the entries it sends to."""

    def test_each_way_of_sending_opens_the_sections_and_recipients_it_needs(self):
        recipients = ["send_to.phone1", "send_to.phone2", "send_to.email1", "send_to.email2"]
        # (the way chosen, the sections it changes, the recipients open)
        cases = [
            ("mms", ["mms", "send_to"], recipients[:2]),
            ("email", ["cellular", "email", "send_to"], recipients[2:]),
            ("both", ["mms", "cellular", "email", "send_to"], recipients),
        ]
        for way, sections, open_recipients in cases:
            with self.subTest(way):
                self.fresh_page()
                ENGINE.click(f'input[name="delivery"][value="{way}"]')
                self.assertEqual([section for section in SECTIONS if ENGINE.selected(self.control(section))], sections)
                self.assertEqual([key for key in recipients if self.is_open(key)], open_recipients)


class CardTest(PageTest):
    """SAVE to the card and the card's check, with the page served from a loopback HTTP
    server and a private folder of the browser standing in for the card."""

    def setUp(self):
        super().setUp()
        if not ENGINE.script("return typeof window.showDirectoryPicker === 'function'"):
            raise unittest.SkipTest(f"{ENGINE.name}: the browser has no showDirectoryPicker, so the page cannot "
                                    "write to a folder and downloads instead")

    def reload(self, width=1280, height=900, url=None, presets=True):
        super().reload(width, height, url or SERVED_PAGE_URL, presets)

    def card(self, files, fault=None):
        """The card's folder holding FILES (path: bytes, or None for a folder)."""
        encoded = {path: None if data is None else base64.b64encode(data).decode("ascii") for path, data in files.items()}
        failure = ENGINE.async_script(CARD_SCRIPT, encoded, fault)
        self.assertIsNone(failure, "the card's folder")

    def card_contents(self):
        contents = ENGINE.async_script(CARD_CONTENTS_SCRIPT)
        self.assertIsInstance(contents, dict, contents)
        return {path: None if data is None else base64.b64decode(data) for path, data in contents.items()}

    def click(self, element_id):
        ENGINE.click(by_id(element_id))

    def card_message(self):
        """The card's message once the page has finished with the card."""
        wait_until(lambda: ENGINE.attribute(by_id("card"), "aria-busy") == "false", "the card")
        return ENGINE.text(by_id("card-message"))

    def question(self):
        return ENGINE.text(by_id("card-question")) if ENGINE.displayed(by_id("card-question")) else None

    def near_misses(self):
        return ENGINE.script("""
            return [...document.querySelectorAll('input[name="card-remove"]')].map((box) =>
              box.dataset.folder ? box.dataset.folder + '/' + box.dataset.name : box.dataset.name);""")

    def save_to_card(self):
        self.click("save-to-card")
        return self.card_message()

    def check_card(self):
        self.click("check-card")
        return self.card_message()

    def test_a_copy_that_reads_back_the_same_is_saved(self):
        worked = (FIXTURES / "worked-example.cfg").read_bytes()
        self.card({"DCIM/100MEDIA/IMG_0001.JPG": b"\xff\xd8"})
        self.fill(WORKED_EXAMPLE)
        said = self.save_to_card()
        self.assertTrue(said.startswith("Saved to the card: MMS.CFG was written and read back, the same 1071 bytes."),
                        said)
        self.assertEqual(ENGINE.attribute(by_id("card"), "data-saved"), "true")
        self.assert_same_bytes(self.card_contents()["MMS.CFG"], worked)
        self.assertEqual(ENGINE.text(by_id("card-view-mms.apn")), '"abc"')
        # The folder is chosen once a visit: a second save goes to the same folder unasked.
        ENGINE.script("window.pellrowCardFolderForTests = () => Promise.reject(new Error('asked again'))")
        self.type("mms.apn", "d")
        self.assertIn("MMS.CFG is already in this folder", self.save_to_card() + (self.question() or ""))

    def test_a_file_on_the_card_is_named_with_what_it_sets_before_it_is_replaced(self):
        worked = (FIXTURES / "worked-example.cfg").read_bytes()
        self.card({"MMS.CFG": worked, "DCIM": None})
        self.fill([("change", "mms"), ("type", "mms.apn", "other")])
        self.assertEqual(self.save_to_card(), "")
        self.assertIn("MMS.CFG is already in this folder, waiting for the camera; it sets MMS SETUP and GPS SETUP",
                      self.question())
        self.assertEqual(ENGINE.text(by_id("card-view-mms.apn")), '"abc"')
        self.assertEqual(self.card_contents()["MMS.CFG"], worked, "nothing written before the answer")
        self.click("card-cancel")
        self.assertEqual(self.card_message(), "Nothing was written.")
        self.assertEqual(self.card_contents()["MMS.CFG"], worked)
        self.save_to_card()
        self.click("card-write")
        self.assertTrue(self.card_message().startswith("Saved to the card"))
        self.assertEqual(self.card_contents()["MMS.CFG"][112:117], b"other")

    def test_each_near_miss_is_named_kept_without_consent_and_removed_with_it(self):
        stale = (FIXTURES / "worked-example.cfg").read_bytes()
        near_misses = ["DCIM/MMS.CFG", "MMS (1).CFG", "MMS(2).CFG", "MMS.CFG.cfg", "MMS.CFG.txt", "mms.cfg"]
        files = {path: stale for path in near_misses}
        files.update({"DCIM/IMG_0001.JPG": b"\xff\xd8", "MMS_old.CFG": stale})
        self.card(files)
        self.fill(WORKED_EXAMPLE)
        self.assertTrue(self.save_to_card().startswith("Saved to the card"))
        self.assertEqual(sorted(self.near_misses()), near_misses)
        listed = ENGINE.text(by_id("card-near-miss-list"))
        for said in ["in the folder \u201cDCIM\u201d", "named as a second copy", "extension after .CFG",
                     "name in other letters"]:
            self.assertIn(said, listed)
        self.assertEqual(sorted(path for path in self.card_contents() if path in near_misses), near_misses,
                         "nothing removed unasked")
        for path in ["MMS (1).CFG", "DCIM/MMS.CFG"]:
            ENGINE.click(f'input[name="card-remove"][data-name="{path.split("/")[-1]}"]'
                         + ('[data-folder="DCIM"]' if "/" in path else ':not([data-folder="DCIM"])'))
        self.click("card-remove")
        self.assertEqual(self.card_message(), "Removed: MMS (1).CFG, DCIM/MMS.CFG.")
        contents = self.card_contents()
        self.assertEqual(sorted(path for path in contents if path in near_misses),
                         ["MMS(2).CFG", "MMS.CFG.cfg", "MMS.CFG.txt", "mms.cfg"])
        self.assertIn("MMS_old.CFG", contents)
        self.assertIn("DCIM/IMG_0001.JPG", contents)
        self.assertEqual(sorted(self.near_misses()), ["MMS(2).CFG", "MMS.CFG.cfg", "MMS.CFG.txt", "mms.cfg"])

    def test_a_failed_write_is_never_reported_as_saved_and_the_form_keeps_everything(self):
        cases = [
            ("a copy that reads back otherwise", "changes-after-writing", "Not saved: MMS.CFG on the card reads back as "
             "1071 bytes that differ from what was written (from byte 3 on)."),
            ("a refused write", "refuses-writing", "Not saved: the browser was not allowed to write to this folder."),
        ]
        for name, fault, said in cases:
            with self.subTest(name):
                self.fresh_page()
                self.card({"DCIM": None}, fault)
                self.fill(WORKED_EXAMPLE)
                typed = self.form_state()
                message = self.save_to_card()
                self.assertTrue(message.startswith(said), message)
                self.assertIn("form keeps everything", message)
                self.assertNotEqual(ENGINE.attribute(by_id("card"), "data-saved"), "true")
                self.assertTrue(self.message().startswith("Not saved"), self.message())
                self.assertEqual(self.form_state(), typed)

    def test_a_folder_that_is_no_cards_root_is_asked_about_before_writing(self):
        cases = [
            ("a home folder", {f"letter{index}.pdf": b"%PDF" for index in range(8)},
             "This folder holds 8 other files and folders and no DCIM folder"),
            ("the DCIM folder", {"100MEDIA/IMG_0001.JPG": b"\xff\xd8"},
             "This folder holds \u201c100MEDIA\u201d, a folder a camera makes inside DCIM"),
        ]
        for name, files, said in cases:
            with self.subTest(name):
                self.fresh_page()
                self.card(files)
                self.fill(WORKED_EXAMPLE)
                self.save_to_card()
                self.assertIn(said, self.question() or "")
                self.assertNotIn("MMS.CFG", self.card_contents())
                self.assertEqual(ENGINE.text(by_id("card-write")), "Write MMS.CFG here anyway")
                self.click("card-write")
                self.assertTrue(self.card_message().startswith("Saved to the card"))
                self.assertIn("MMS.CFG", self.card_contents())

    def test_the_card_with_its_question_and_near_misses_is_accessible_wide_and_on_a_phone(self):
        worked = (FIXTURES / "worked-example.cfg").read_bytes()
        for width, height in [(1280, 900), (390, 844)]:
            with self.subTest(width=width):
                self.fresh_page(width, height)
                self.card({"MMS.CFG": worked, "MMS (1).CFG": worked, "Music/MMS.CFG": worked,
                           **{f"song{index}.mp3": b"ID3" for index in range(6)}})
                self.save_to_card()
                self.assertIn("does not look like the root folder", self.question())
                inner = ENGINE.script("return document.documentElement.clientWidth")
                self.assertLessEqual(ENGINE.script("return document.documentElement.scrollWidth"), inner)
                violations = self.serious_violations()
                if violations:
                    self.fail("\n".join(violations))
                if ARGS.screenshots:
                    ARGS.screenshots.mkdir(parents=True, exist_ok=True)
                    ENGINE.script("document.getElementById('card').scrollIntoView()")
                    ENGINE.screenshot(ARGS.screenshots / f"card-{ENGINE.name}-{width}.png")

    def test_check_card_tells_what_the_camera_will_read(self):
        worked = (FIXTURES / "worked-example.cfg").read_bytes()
        cases = [
            ("present", {"MMS.CFG": worked, "DCIM": None}, "waiting",
             "Settings are waiting on this card: the camera reads MMS.CFG at its next power-on", []),
            ("absent", {"DCIM": None}, "nothing",
             "No settings are waiting on this card: there is no MMS.CFG in this folder. If one was copied here and "
             "the camera was powered on since, the camera has read it and deleted it.", []),
            ("foreign", {"MMS.CFG": b"not a configuration file at all" * 4, "DCIM": None}, "nothing",
             "MMS.CFG on this card is not a configuration file", []),
            ("near misses", {"MMS (1).CFG": worked, "DCIM/MMS.CFG": worked}, "nothing",
             "No settings are waiting on this card", ["DCIM/MMS.CFG", "MMS (1).CFG"]),
            ("beside near misses", {"MMS.CFG": worked, "MMS.CFG.txt": worked}, "warnings",
             "MMS.CFG is waiting on this card, with something to look at first", ["MMS.CFG.txt"]),
            ("not a root", dict({"MMS.CFG": worked}, **{f"song{index}.mp3": b"ID3" for index in range(6)}),
             "warnings", "This folder holds 6 other files and folders and no DCIM folder", []),
        ]
        for name, files, state, said, near_misses in cases:
            with self.subTest(name):
                self.fresh_page()
                self.card(files)
                message = self.check_card()
                self.assertIn(said, message)
                self.assertEqual(ENGINE.attribute(by_id("card"), "data-state"), state)
                self.assertEqual(sorted(self.near_misses()), near_misses)
                review = ENGINE.texts("#card-review li")
                self.assertEqual(bool(review), "MMS.CFG" in files and name != "foreign", review)
                view = ENGINE.texts(by_id("card-view-mms.apn"))
                self.assertEqual(view, ['"abc"'] if "MMS.CFG" in files and name != "foreign"
                                 else [])
                folders = {path.rsplit("/", 1)[0]: None for path in files if "/" in path}
                self.assertEqual(self.card_contents(), dict(folders, **files), "the check changes nothing")


class CoreWordsInChineseTest(PageTest):
    """The core's own messages follow the page's language, with keys and file names as they
    stand; a coordinate out of range is said by its range, never in the setup window's words."""

    def imported_problems(self):
        return message_text(by_id("status"))

    def loaded_warnings(self):
        return "\n".join(ENGINE.texts("#camera-view-warnings li"))

    def test_the_cores_messages_follow_the_pages_language(self):
        worked = (FIXTURES / "worked-example.cfg").read_bytes()
        # Latitude's degree (two bytes at 592) out of range in a file that is otherwise sound.
        far_north = worked[:592] + b"95" + worked[594:]
        # What is opened, how, where its words are read, and what they say in each language.
        cases = [
            ("an import's problems", "bad.txt", b"[mms]\nport = 80800\n[gps]\nlat_degree = 95\n[bogus]\n",
             "import", self.imported_problems, {
                 "en": "bad.txt was not imported, and the form is as it was:\n"
                       "bad.txt:2: mms.port: 5 bytes, at most 4\nbad.txt:4: gps.lat_degree: from 0 to 89\n"
                       "bad.txt:5: unknown section [bogus]; the sections are mms, cellular, email, gps, send_to",
                 "zh-CN": "bad.txt 未导入，表单保持不变：\nbad.txt:2: mms.port：5 个字节，最多 4 个\n"
                          "bad.txt:4: gps.lat_degree：范围是 0 到 89\n"
                          "bad.txt:5: 没有 [bogus] 这个部分；可用的部分有 mms, cellular, email, gps, send_to"}),
            ("a loaded file's warnings", "far-north.cfg", far_north, "load", self.loaded_warnings,
             {"en": "gps.lat_degree: from 0 to 89", "zh-CN": "gps.lat_degree：范围是 0 到 89"}),
        ]
        folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-words-"))
        self.addCleanup(shutil.rmtree, folder)
        for name, file_name, data, control, read, said in cases:
            (folder / file_name).write_bytes(data)
            for tag in ["en", "zh-CN"]:
                with self.subTest(name, language=tag):
                    self.fresh_page()
                    self.choose_language(tag)
                    ENGINE.upload(by_id(control), folder / file_name)
                    try:
                        wait_until(lambda: read() == said[tag], f"the words {said[tag]!r}")
                    except AssertionError:
                        self.assertEqual(read(), said[tag])
                        raise
                    self.assertNotIn("Can't greater than", ENGINE.text("body"))



class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def serve_folder(folder):
    """A loopback HTTP server for the page's folder, on a free port, for the rest of the run."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    global ARGS, AXE_SCRIPT, ENGINE, FIXTURES, PAGE_URL, SERVED_PAGE_URL
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--engine", choices=ENGINES, required=True)
    parser.add_argument("--page", type=pathlib.Path, required=True)
    parser.add_argument("--fixtures", type=pathlib.Path, required=True)
    parser.add_argument("--mmscfg", type=pathlib.Path, required=True)
    parser.add_argument("--npm", type=pathlib.Path, required=True)
    parser.add_argument("--screenshots", type=pathlib.Path)
    parser.add_argument("--forms", type=int, help="random forms against mmscfg make (default: the engine's count)")
    ARGS, rest = parser.parse_known_args()
    if ARGS.forms is None:
        ARGS.forms = RANDOM_FORMS[ARGS.engine]
    PAGE_URL = ARGS.page.resolve().as_uri()
    served = serve_folder(ARGS.page.resolve().parent)
    SERVED_PAGE_URL = f"http://127.0.0.1:{served.server_address[1]}/{ARGS.page.name}"
    AXE_SCRIPT = (ARGS.npm / "node_modules/axe-core/axe.min.js").read_text(encoding="utf-8")
    fixtures = tempfile.mkdtemp(prefix="pellrow-fixtures-")
    FIXTURES = pathlib.Path(fixtures)
    try:
        subprocess.run([str(ARGS.fixtures), fixtures], check=True)
        started = time.monotonic()
        ENGINE = start_engine(ARGS.engine, ARGS.npm.resolve())
        try:
            program = unittest.main(argv=[sys.argv[0]] + rest, exit=False)
        finally:
            ENGINE.quit()
        print(f"{ARGS.engine}: the page's tests took {time.monotonic() - started:.0f} s "
              f"(load average {os.getloadavg()[0]:.1f}); by group: " +
              ", ".join(f"{name} {seconds:.0f} s" for name, seconds in
                        sorted(CLASS_SECONDS.items(), key=lambda item: -item[1])))
        for test, reason in program.result.skipped:
            print(f"skipped in {ARGS.engine}: {test.id()}: {reason}")
    finally:
        shutil.rmtree(fixtures)
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
