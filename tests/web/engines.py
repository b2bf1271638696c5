"""The browser engines the page tests run in, each behind the same small interface: the
tests name the page's controls by CSS selector and never see which engine answers.

Chromium and WebKit (WebKitGTK's MiniBrowser on a virtual X screen) are driven through
Selenium; Firefox through puppeteer-core over WebDriver BiDi, in a Node process
(firefox-bridge.mjs) that takes one JSON command a line.

The interface (class Engine; a test writes against it alone):
  start_engine(name, npm_folder)   one browser of "chromium", "firefox" or "webkit"
  name, downloads_by               the engine's name; "download folder" or "blob"
  open(url, width, height)         the page loaded anew in a viewport of that size
  script(body, *args)              a function body run in the page, its arguments in
                                   `arguments`; returns its value (JSON-like)
  async_script(body, *args)        the same, answering through its last argument
  click, type, keys, upload, choose  a user's actions on the element of a selector; a key
                                   text may hold Keys' values (Keys.CONTROL holds to the end)
  paste(selector, text)            the text on the clipboard, then Ctrl+V in the entry
  on, text, texts, value, attribute, selected, displayed, enabled, exists, focused
                                   reads of the page, each in one script call
  prepare_downloads(folder), complete_downloads(folder)
                                   downloads into an empty folder; the names once complete
  requests()                       the URLs the page requested (or Unsupported)
  with_languages(languages)        a second browser preferring those languages (with block)
  screenshot(path), quit()
A method the engine cannot offer raises Unsupported with the reason; the test that needs
it is skipped in that engine with the reason printed.

Downloads: Chromium and Firefox write them into a folder, which the tests read. WebKit's
MiniBrowser has no download folder a test can set, so there the bytes the page hands to its
download link (the Blob behind the link's URL) are what the tests read.
"""
import base64
import contextlib
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import time
import warnings

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

__all__ = ["Keys", "Unsupported", "start_engine", "ENGINES"]

TIMEOUT_SECONDS = 10
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


class Unsupported(Exception):
    """The engine lacks a facility a test needs; the message says which."""


def wait_until(condition, what, timeout=TIMEOUT_SECONDS):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.02)
    raise AssertionError(f"gave up waiting for {what}")


# Records, in the page, each Blob a download link is clicked for and keeps the browser from
# acting on the click: what the page hands to its download link, for an engine whose real
# download a test cannot observe.
CAPTURE_DOWNLOADS = """
    if (window.__downloads) return;
    window.__downloads = [];
    const blobs = new Map();
    const create = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (object) => { const url = create(object); blobs.set(url, object); return url; };
    document.addEventListener('click', (event) => {
      const link = event.target.closest && event.target.closest('a[download]');
      if (!link || !blobs.has(link.href)) return;
      event.preventDefault();
      const reader = new FileReader();
      const entry = {name: link.download, data: null};
      window.__downloads.push(entry);
      reader.onload = () => { entry.data = reader.result.slice(reader.result.indexOf(',') + 1); };
      reader.readAsDataURL(blobs.get(link.href));
    }, true);"""

TAKE_CAPTURED_DOWNLOADS = """
    const done = (window.__downloads || []).filter((entry) => entry.data !== null);
    window.__downloads = (window.__downloads || []).filter((entry) => entry.data === null);
    return done;"""


class Engine:
    """What the tests ask of a browser. Selectors are CSS; a key text may hold Keys' values."""
    name = None
    downloads_by = None  # "download folder" or "blob"

    def open(self, url, width, height): raise NotImplementedError
    def script(self, body, *args): raise NotImplementedError
    def async_script(self, body, *args): raise NotImplementedError
    def click(self, selector): raise NotImplementedError
    def type(self, selector, keys): raise NotImplementedError
    def keys(self, keys): raise NotImplementedError
    def upload(self, selector, path): raise NotImplementedError
    def choose(self, selector, value=None, text=None): raise NotImplementedError
    # What the tests read, each in one script call, so that an element the page redraws
    # between two driver commands is never half read.
    def on(self, selector, body, *args):
        """body run with `element` the selector's element."""
        return self.script("const element = document.querySelector(arguments[0]);"
                           "if (!element) throw new Error('no element ' + arguments[0]);" + body, selector, *args)

    def text(self, selector):
        return self.on(selector, "return element.innerText.trim();")

    def texts(self, selector):
        return self.script("return [...document.querySelectorAll(arguments[0])].map((e) => e.innerText.trim())", selector)

    def value(self, selector):
        return self.on(selector, "return element.value;")

    def attribute(self, selector, name):
        """The attribute's text, "" where the element has none."""
        return self.on(selector, "return element.getAttribute(arguments[1]) ?? '';", name)

    def selected(self, selector):
        return self.on(selector, "return element.matches(':checked');")

    def displayed(self, selector):
        return self.on(selector, "return element.checkVisibility({visibilityProperty: true});")

    def enabled(self, selector):
        """As the page's style sees it: a control in a disabled fieldset is disabled too."""
        return self.on(selector, "return !element.matches(':disabled');")
    def screenshot(self, path): raise NotImplementedError
    def quit(self): raise NotImplementedError

    def exists(self, selector):
        return self.script("return document.querySelector(arguments[0]) !== null", selector)

    def focused(self):
        """The name, or else the id, of the element with the focus."""
        return self.script("const e = document.activeElement; return e.getAttribute('name') || e.id")

    def allow_clipboard(self):
        pass

    def paste(self, selector, text):
        """A real paste: the text on the clipboard, then Ctrl+V in the entry."""
        self.allow_clipboard()
        self.click(selector)
        failure = self.async_script(
            "navigator.clipboard.writeText(arguments[0]).then(() => arguments[1](null),"
            " (error) => arguments[1](String(error)))", text)
        if failure is not None:
            raise AssertionError(f"the clipboard: {failure}")
        self.keys(Keys.CONTROL + "v")

    def prepare_downloads(self, folder):
        """Downloads from now on end up in folder (an empty one)."""

    def complete_downloads(self, folder):
        """The names of the downloads in folder once none is still being written, else None."""
        names = sorted(path.name for path in folder.iterdir())
        return names if names and not any(name.endswith(".crdownload") for name in names) else None

    def requests(self):
        """Every URL the page requested since the last call."""
        raise Unsupported("its driver gives the test no log of the page's requests")

    def with_languages(self, languages):
        """A second browser of this engine whose preferred languages are languages, for a with block."""
        raise NotImplementedError


class SeleniumEngine(Engine):
    def __init__(self, driver):
        self.driver = driver

    def element(self, selector):
        return self.driver.find_element(By.CSS_SELECTOR, selector)

    def script(self, body, *args):
        return self.driver.execute_script(body, *args)

    def async_script(self, body, *args):
        return self.driver.execute_async_script(body, *args)

    def in_middle(self, selector):
        """The element, scrolled to the middle of the viewport, where a user clicks it: clear
        of the page's status bar, which covers the bottom of the viewport. The page first
        draws what came before: WebKit reveals a newly focused entry (Tab, typing) only in its
        next rendering update, and a reveal that came after this scroll would move the element
        from under the point the click is aimed at, as no user can click that fast."""
        element = self.element(selector)
        self.driver.execute_async_script("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center', inline: 'nearest', behavior: 'instant'})",
                                   element)
        return element

    def click(self, selector):
        self.in_middle(selector).click()

    def type(self, selector, keys):
        self.element(selector).send_keys(keys)

    def keys(self, keys):
        chain = ActionChains(self.driver)
        for kind, key in key_steps(keys):
            {"text": chain.send_keys, "press": chain.send_keys, "down": chain.key_down, "up": chain.key_up}[kind](key)
        chain.perform()

    def upload(self, selector, path):
        self.element(selector).send_keys(str(path))

    def choose(self, selector, value=None, text=None):
        chooser = Select(self.in_middle(selector))
        if value is not None:
            chooser.select_by_value(value)
        else:
            chooser.select_by_visible_text(text)

    def quit(self):
        self.driver.quit()


class Chromium(SeleniumEngine):
    name = "chromium"
    downloads_by = "download folder"

    def __init__(self, languages=None):
        options = webdriver.ChromeOptions()
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,900"]:
            options.add_argument(argument)
        prefs = {"download.prompt_for_download": False}
        if languages:
            prefs["intl.accept_languages"] = languages
        options.add_experimental_option("prefs", prefs)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        super().__init__(webdriver.Chrome(options=options))
        self.size = None

    def open(self, url, width, height):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.set_window_size(width, height)
        self.size = (width, height)
        self.driver.get(url)

    def prepare_downloads(self, folder):
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(folder)})

    def allow_clipboard(self):
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": "file://", "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def requests(self):
        urls = []
        for entry in self.driver.get_log("performance"):
            event = json.loads(entry["message"])["message"]
            if event["method"] == "Network.requestWillBeSent":
                urls.append(event["params"]["request"]["url"])
        return urls

    def screenshot(self, path):
        # The window's size includes no browser frame in headless mode, but the picture is
        # of the viewport exactly as wide and high as a phone's only with the metrics set.
        width, height = self.size
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
        self.driver.save_screenshot(str(path))
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    @contextlib.contextmanager
    def with_languages(self, languages):
        other = Chromium(languages)
        try:
            yield other
        finally:
            other.quit()


class WebKit(SeleniumEngine):
    """MiniBrowser's window has a toolbar above the page and cannot be made narrower than
    the toolbar needs; a page narrower than that is shown in a frame of its exact size."""
    name = "webkit"
    downloads_by = "blob"

    # Skia paints on the processor: its GPU painting threads, on the virtual screen's
    # software GL, have crashed the web process now and then (SkiaGPUWorker, in swrast_dri).
    ENVIRONMENT = {"WEBKIT_SKIA_ENABLE_CPU_RENDERING": "1"}

    def __init__(self, environment=None):
        environment = {**self.ENVIRONMENT, **(environment or {})}
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        options.add_argument("--javascript-can-access-clipboard=true")
        # WebKitWebDriver starts MiniBrowser with the environment it inherits from here.
        saved = {name: os.environ.get(name) for name in environment}
        os.environ.update(environment)
        try:
            # Selenium 4.8's WebKitGTK driver passes its own deprecated arguments; not ours to fix.
            with warnings.catch_warnings():
                warnings.simplefilter("ignore", DeprecationWarning)
                driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
            super().__init__(driver)
        finally:
            for name, value in saved.items():
                if value is None:
                    os.environ.pop(name, None)
                else:
                    os.environ[name] = value
        self.frame = None
        self.size = None
        self.framed = False

    def viewport(self):
        return tuple(self.driver.execute_script("return [window.innerWidth, window.innerHeight]"))

    def open(self, url, width, height):
        self.driver.switch_to.default_content()
        self.frame = None
        if self.size != (width, height):
            self.driver.set_window_size(width, height)
            inner_width, inner_height = self.viewport()
            self.driver.set_window_size(width + width - inner_width, height + height - inner_height)
            self.size = (width, height)
            self.framed = self.viewport() != (width, height)
        if not self.framed:
            self.driver.get(url)
        else:
            host = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-frame-")) / "frame.html"
            host.write_text(f'<!DOCTYPE html><body style="margin:0"><iframe id="page" src="{url}" '
                            f'style="border:0;display:block;width:{width}px;height:{height}px"></iframe>',
                            encoding="utf-8")
            self.driver.get(host.as_uri())
            shutil.rmtree(host.parent)
            self.frame = self.driver.find_element(By.ID, "page")
            self.driver.switch_to.frame(self.frame)
            wait_until(lambda: self.driver.execute_script(
                "return location.href === arguments[0] && document.readyState === 'complete'", url), "the frame")
        self.driver.execute_script(CAPTURE_DOWNLOADS)

    def type(self, selector, keys):
        # Keys reach an entry in the frame only once the frame has the focus, as a click gives it.
        if self.frame is not None:
            self.click(selector)
        super().type(selector, keys)

    def complete_downloads(self, folder):
        for entry in self.driver.execute_script(TAKE_CAPTURED_DOWNLOADS):
            (folder / entry["name"]).write_bytes(base64.b64decode(entry["data"]))
        return super().complete_downloads(folder)

    def screenshot(self, path):
        if self.frame is None:
            self.driver.save_screenshot(str(path))
            return
        self.driver.switch_to.default_content()
        try:
            self.frame.screenshot(str(path))
        finally:
            self.driver.switch_to.frame(self.frame)

    @contextlib.contextmanager
    def with_languages(self, languages):
        """MiniBrowser's language is its locale's: the first language's locale is built into
        a folder of its own from the system's locale sources and given to it."""
        locale = languages.split(",")[0].replace("-", "_")
        folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-locale-"))
        try:
            subprocess.run(["localedef", "-i", locale, "-f", "UTF-8", str(folder / f"{locale}.UTF-8")], check=True)
            other = WebKit({"LOCPATH": str(folder), "LC_ALL": f"{locale}.UTF-8", "LANG": f"{locale}.UTF-8"})
            try:
                yield other
            finally:
                other.quit()
        finally:
            shutil.rmtree(folder)


def key_steps(keys):
    """A key text as keyboard steps: ("text", t), ("press", key), ("down", Keys.CONTROL) and
    ("up", Keys.CONTROL). Control stays down from where it comes to the end of the text, as
    a WebDriver's send keys to an element holds a modifier."""
    steps, text, control = [], "", False
    for key in keys:
        if key == Keys.CONTROL or key in BRIDGE_KEYS:
            if text:
                steps.append(("text", text))
                text = ""
            if key != Keys.CONTROL:
                steps.append(("press", key))
            elif not control:
                steps.append(("down", key))
                control = True
        elif control:
            steps.append(("press", key))
        else:
            text += key
    if text:
        steps.append(("text", text))
    if control:
        steps.append(("up", Keys.CONTROL))
    return steps


# Keys' values as the bridge's keyboard names them.
BRIDGE_KEYS = {Keys.BACKSPACE: "Backspace", Keys.TAB: "Tab", Keys.ENTER: "Enter", Keys.END: "End",
               Keys.HOME: "Home", Keys.DELETE: "Delete", Keys.CONTROL: "Control"}


def bridge_actions(keys):
    return [{kind: BRIDGE_KEYS.get(key, key)} for kind, key in key_steps(keys)]


class Firefox(Engine):
    """Firefox writes downloads into one folder of its own for the whole run; a download is
    moved from there into the test's folder once it is complete (no .part beside it)."""
    name = "firefox"
    downloads_by = "download folder"

    def __init__(self, npm_folder, languages=None):
        self.npm_folder = npm_folder
        self.own_downloads = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-firefox-downloads-"))
        prefs = {"browser.download.dir": str(self.own_downloads), "browser.download.folderList": 2,
                 "browser.download.useDownloadDir": True, "browser.download.always_ask_before_handling_new_types": False,
                 # No downloads panel, which would take the focus from the page.
                 "browser.download.alwaysOpenPanel": False,
                 # navigator.clipboard.writeText without a click of the user's just before.
                 "dom.events.testing.asyncClipboard": True}
        if languages:
            prefs["intl.accept_languages"] = languages
        bridge = pathlib.Path(__file__).with_name("firefox-bridge.mjs")
        self.process = subprocess.Popen(["node", str(bridge), str(npm_folder), "/usr/bin/firefox-esr", json.dumps(prefs)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8")
        self.answer()

    def answer(self):
        line = self.process.stdout.readline()
        if not line:
            raise AssertionError(f"the Firefox bridge ended (exit status {self.process.wait()})")
        answer = json.loads(line)
        if "error" in answer:
            raise AssertionError(f"Firefox: {answer['error']}")
        return answer["value"]

    def command(self, command, **values):
        self.process.stdin.write(json.dumps(dict(values, command=command)) + "\n")
        self.process.stdin.flush()
        return self.answer()

    def open(self, url, width, height):
        self.command("viewport", width=width, height=height)
        self.command("goto", url=url)

    def script(self, body, *args):
        return self.command("script", body=body, args=list(args))

    def async_script(self, body, *args):
        return self.command("asyncScript", body=body, args=list(args))

    def click(self, selector):
        self.command("click", selector=selector)

    def type(self, selector, keys):
        self.command("type", selector=selector, actions=bridge_actions(keys))

    def keys(self, keys):
        self.command("keys", actions=bridge_actions(keys))

    def upload(self, selector, path):
        self.command("upload", selector=selector, file=str(path))

    def choose(self, selector, value=None, text=None):
        if value is None:
            value = self.on(selector, "const option = [...element.options].find((o) => o.text === arguments[1]);"
                                      "if (!option) throw new Error('no option ' + arguments[1]); return option.value;",
                            text)
        self.command("choose", selector=selector, value=value)

    def prepare_downloads(self, folder):
        for path in self.own_downloads.iterdir():
            path.unlink()

    def complete_downloads(self, folder):
        names = [path.name for path in self.own_downloads.iterdir()]
        if not any(name.endswith(".part") for name in names):
            for name in names:
                if (self.own_downloads / name).stat().st_size > 0:
                    shutil.move(str(self.own_downloads / name), str(folder / name))
        names = sorted(path.name for path in folder.iterdir())
        return names or None

    def requests(self):
        raise Unsupported("its WebDriver BiDi reports no request of a page opened from file:// "
                          "(its network events are for HTTP)")

    def screenshot(self, path):
        self.command("screenshot", file=str(path))

    @contextlib.contextmanager
    def with_languages(self, languages):
        other = Firefox(self.npm_folder, languages)
        try:
            yield other
        finally:
            other.quit()

    def quit(self):
        self.process.stdin.close()
        self.process.wait()
        self.process.stdout.close()
        shutil.rmtree(self.own_downloads)


ENGINES = ["chromium", "firefox", "webkit"]


def start_engine(name, npm_folder):
    if name == "chromium":
        return Chromium()
    if name == "firefox":
        return Firefox(npm_folder)
    return WebKit()
