#!/usr/bin/python3
"""Pellrow.html's figures: the time until the form is usable against a static page with the
same form and no wasm, in three browsers (headless Chromium at 1280 x 900; Chromium at a
phone's 390 x 844 with its processor slowed four times; headless Firefox at 1280 x 900),
the file's size, and SAVE's click to the downloaded file in Chromium. Prints every run, the
medians and the machine's load; exits 1 on a real miss: the file over its size, or a time
ratio whose whole 95 % confidence interval lies above its target (a ratio above the target
whose interval reaches below it is printed as not shown, since a shared machine's load
moves single runs by more than the target's margin).

usage: page_bench.py PELLROW_HTML [RUNS] [--npm NPM] [--against OTHER_HTML]
RUNS per page and browser, default 15.

NPM is the folder npm ci made from tests/web/npm's lock (puppeteer-core drives Firefox);
without it Firefox is left out, and the run says so.

The static page is made here from Pellrow.html itself, which arrives with its form drawn:
the same file with every script element (the core, its data, the page's script) and the
Content-Security-Policy taken out, and one small script that enables the controls and
marks the page usable, as Pellrow.html does once its controls have their behaviour (its
core starts in the background then, and a question asked of it before that starts it at
once). Both mark the moment in document.documentElement.dataset.ready (milliseconds since
the navigation began); when Pellrow.html's core has started (dataset.coreStarted) is
printed beside it. The two pages take turns in one browser, each first every other run; each ratio
is of the two runs of one turn, and its interval is the median's, from the order of the
ratios (no assumption about how the times spread).

With --against, the page is measured against another build of it (OTHER_HTML, say one of
an earlier commit) in place of the static form, the target being within 5 % of it; SAVE
is left out.
"""
import argparse
import math
import os
import pathlib
import re
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests/web"))
from engines import Chromium, Firefox, wait_until  # noqa: E402

READY_RATIO_TARGET = 1.5
AGAINST_RATIO_TARGET = 1.05
SIZE_TARGET_BYTES = 512 * 1024
PHONE_WIDTH, PHONE_HEIGHT = 390, 844
PHONE_SLOWDOWN = 4

STATIC_SCRIPT = """<script>
for (const control of document.querySelectorAll('#setup input, #setup button, #setup select')) control.disabled = false;
document.documentElement.dataset.ready = String(performance.now());
</script>"""


class DesktopChromium:
    name = "Chromium, 1280 x 900"

    def __init__(self):
        self.engine = Chromium()

    def load(self, url):
        self.engine.driver.get(url)

    def quit(self):
        self.engine.quit()


class PhoneChromium(DesktopChromium):
    """A phone's viewport and a processor four times slower: the DevTools protocol's device
    metrics and CPU throttling, which hold for the tab across its navigations."""
    name = f"Chromium, {PHONE_WIDTH} x {PHONE_HEIGHT}, processor slowed {PHONE_SLOWDOWN} times"

    def __init__(self):
        super().__init__()
        driver = self.engine.driver
        driver.set_window_size(PHONE_WIDTH, PHONE_HEIGHT)
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": PHONE_WIDTH, "height": PHONE_HEIGHT, "deviceScaleFactor": 1, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": PHONE_SLOWDOWN})


class DesktopFirefox:
    name = "Firefox, 1280 x 900"

    def __init__(self, npm):
        self.engine = Firefox(npm)

    def load(self, url):
        self.engine.open(url, 1280, 900)

    def quit(self):
        self.engine.quit()


def ready_after(browser, url):
    browser.load(url)
    return float(wait_until(lambda: browser.engine.script("return document.documentElement.dataset.ready"),
                            f"{url} to become usable"))


def core_started(browser, url):
    """When the page's core had started, on the page loaded last (milliseconds since the
    navigation began)."""
    return float(wait_until(lambda: browser.engine.script("return document.documentElement.dataset.coreStarted"),
                            f"{url}'s core to start"))


def static_page(page, folder):
    """Pellrow.html's markup and style, no script but the one that marks it usable."""
    markup = re.sub(r"<script[^>]*>.*?</script>", "", page.read_text(encoding="utf-8"), flags=re.DOTALL)
    markup = re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>', "", markup)
    if "</body>" not in markup:
        raise SystemExit(f"{page} has no </body>")
    path = folder / "static-form.html"
    path.write_text(markup.replace("</body>", STATIC_SCRIPT + "</body>"), encoding="utf-8")
    return path.as_uri()


def ready_times(browser, page_url, other_url, runs, other_name):
    """Both pages' times in this browser, run by run, printing every run."""
    page_times, other_times, core_times = [], [], []
    for run in range(runs):
        # Each page goes first every other run, so that neither always follows the other.
        order = [(page_times, page_url), (other_times, other_url)]
        for times, url in order if run % 2 == 0 else reversed(order):
            times.append(ready_after(browser, url))
            if url == page_url:
                core_times.append(core_started(browser, url))
        print(f"{browser.name}, run {run + 1:2}: Pellrow.html usable after {page_times[-1]:7.1f} ms "
              f"(its core started after {core_times[-1]:7.1f} ms), {other_name} {other_times[-1]:7.1f} ms")
    return page_times, other_times, core_times


def median_interval(values):
    """The median of `values` and its 95 % confidence interval from their order: the k-th
    smallest and k-th largest, k the largest for which fewer than k of n values fall below
    the true median with a probability of at most 2.5 %."""
    ordered, n = sorted(values), len(values)
    k, below = 0, 0.0
    while True:
        below += math.comb(n, k) / 2 ** n
        if below > 0.025:
            break
        k += 1
    low, high = (ordered[k - 1], ordered[n - k]) if k > 0 else (ordered[0], ordered[-1])
    return statistics.median(ordered), low, high


def load():
    return "load " + " ".join(f"{value:.2f}" for value in os.getloadavg())


def save_to_file(driver, downloads, run):
    """One SAVE into an empty folder of its own, so that nothing is deleted while the
    browser may still be finishing the SAVE before."""
    downloads = downloads / f"save-{run}"
    downloads.mkdir()
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})
    button = driver.find_element("id", "save")
    start = time.perf_counter()
    button.click()
    target = downloads / "MMS.CFG"
    while not (target.exists() and target.stat().st_size == 1071):
        if time.perf_counter() - start > 10:
            raise SystemExit(f"SAVE gave no MMS.CFG; the download folder holds {sorted(downloads.iterdir())}")
        time.sleep(0.001)
    return (time.perf_counter() - start) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("runs", type=int, nargs="?", default=15)
    parser.add_argument("--npm", type=pathlib.Path)
    parser.add_argument("--against", type=pathlib.Path, help="another build of the page to measure against")
    arguments = parser.parse_args()
    page, runs = arguments.page.resolve(), arguments.runs
    folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-bench-"))
    downloads = folder / "downloads"
    downloads.mkdir()
    starts = [DesktopChromium, PhoneChromium]
    if arguments.npm:
        starts.append(lambda: DesktopFirefox(arguments.npm.resolve()))
    else:
        print("Firefox left out: no --npm folder with puppeteer-core")
    if arguments.against:
        other_name, target = f"{arguments.against.name} (against)", AGAINST_RATIO_TARGET
    else:
        other_name, target = "static form", READY_RATIO_TARGET
    results, save_times = [], []
    try:
        other_url = arguments.against.resolve().as_uri() if arguments.against else static_page(page, folder)
        for start in starts:
            browser = start()
            try:
                load_before = load()
                times = ready_times(browser, page.as_uri(), other_url, runs, other_name)
                results.append((browser.name, *times, f"{load_before}, after: {load()}"))
                if type(browser) is DesktopChromium and not arguments.against:
                    ready_after(browser, page.as_uri())
                    save_times = [save_to_file(browser.engine.driver, downloads, run) for run in range(runs)]
                    for run, milliseconds in enumerate(save_times):
                        print(f"run {run + 1:2}: SAVE click to complete file {milliseconds:6.1f} ms")
            finally:
                browser.quit()
    finally:
        shutil.rmtree(folder)

    print()
    missed = False
    for name, page_times, other_times, core_times, loads in results:
        ratio, low, high = median_interval([mine / other for mine, other in zip(page_times, other_times)])
        if low > target:
            verdict = "missed"
            missed = True
        elif ratio > target:
            verdict = "not shown: above the target, but its interval reaches below it"
        else:
            verdict = "met"
        print(f"{name}: median of {runs}: usable after {statistics.median(page_times):.1f} ms against "
              f"{statistics.median(other_times):.1f} ms for the {other_name}; ratio {ratio:.2f} "
              f"(95 % interval {low:.2f} to {high:.2f}), target {target}: {verdict} ({loads}); "
              f"Pellrow.html's core started after {statistics.median(core_times):.1f} ms")
    size = page.stat().st_size
    missed |= size > SIZE_TARGET_BYTES
    print(f"Pellrow.html: {size} bytes, {size / 1024:.1f} KiB (target at most {SIZE_TARGET_BYTES // 1024} KiB)")
    if save_times:
        print(f"Chromium, median of {runs}: SAVE click to complete file {statistics.median(save_times):.1f} ms")
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
