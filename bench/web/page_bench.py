#!/usr/bin/python3
"""Pellrow.html's figures in headless Chromium: the time until the form is usable against a
static page with the same form and no wasm, the file's size, and SAVE's click to the
downloaded file. Prints every run and the medians; exits 1 when a target is missed.

usage: page_bench.py PELLROW_HTML [RUNS]   (RUNS per page, default 15)

The static page is made here from Pellrow.html itself, which arrives with its form drawn:
the same file with every script element (the core, its data, the page's script) and the
Content-Security-Policy taken out, and one small script that enables the controls and
marks the page usable, as Pellrow.html does once the core is instantiated. Both mark the
moment in document.documentElement.dataset.ready (milliseconds since the navigation
began). The two pages take turns in one browser, each first every other run.
"""
import pathlib
import re
import shutil
import statistics
import sys
import tempfile
import time

from selenium import webdriver

READY_RATIO_TARGET = 1.5
SIZE_TARGET_BYTES = 512 * 1024

STATIC_SCRIPT = """<script>
for (const control of document.querySelectorAll('#setup input, #setup button, #setup select')) control.disabled = false;
document.documentElement.dataset.ready = String(performance.now());
</script>"""


def browser(downloads):
    options = webdriver.ChromeOptions()
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,900"]:
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"download.default_directory": str(downloads),
                                              "download.prompt_for_download": False})
    return webdriver.Chrome(options=options)


def ready_after(driver, url):
    driver.get(url)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        ready = driver.execute_script("return document.documentElement.dataset.ready")
        if ready:
            return float(ready)
        time.sleep(0.01)
    raise SystemExit(f"{url} never became usable")


def static_page(page, folder):
    """Pellrow.html's markup and style, no script but the one that marks it usable."""
    markup = re.sub(r"<script[^>]*>.*?</script>", "", page.read_text(encoding="utf-8"), flags=re.DOTALL)
    markup = re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>', "", markup)
    if "</body>" not in markup:
        raise SystemExit(f"{page} has no </body>")
    path = folder / "static-form.html"
    path.write_text(markup.replace("</body>", STATIC_SCRIPT + "</body>"), encoding="utf-8")
    return path.as_uri()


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
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    page = pathlib.Path(sys.argv[1]).resolve()
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 15
    folder = pathlib.Path(tempfile.mkdtemp(prefix="pellrow-bench-"))
    downloads = folder / "downloads"
    downloads.mkdir()
    driver = browser(downloads)
    try:
        static_url = static_page(page, folder)
        page_times, static_times = [], []
        for run in range(runs):
            # Each page goes first every other run, so that neither always follows the other.
            order = [(page_times, page.as_uri()), (static_times, static_url)]
            for times, url in order if run % 2 == 0 else reversed(order):
                times.append(ready_after(driver, url))
            print(f"run {run + 1:2}: Pellrow.html usable after {page_times[-1]:7.1f} ms, "
                  f"static form {static_times[-1]:7.1f} ms")
        save_times = []
        ready_after(driver, page.as_uri())
        for run in range(runs):
            save_times.append(save_to_file(driver, downloads, run))
            print(f"run {run + 1:2}: SAVE click to complete file {save_times[-1]:6.1f} ms")
    finally:
        driver.quit()
        shutil.rmtree(folder)

    page_median, static_median = statistics.median(page_times), statistics.median(static_times)
    ratio = page_median / static_median
    size = page.stat().st_size
    print()
    print(f"median of {runs}: usable after {page_median:.1f} ms against {static_median:.1f} ms for the static form: "
          f"{ratio:.2f} times (target {READY_RATIO_TARGET})")
    print(f"Pellrow.html: {size} bytes, {size / 1024:.1f} KiB (target at most {SIZE_TARGET_BYTES // 1024} KiB)")
    print(f"median of {runs}: SAVE click to complete file {statistics.median(save_times):.1f} ms")
    missed = ratio > READY_RATIO_TARGET or size > SIZE_TARGET_BYTES
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
