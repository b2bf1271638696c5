// Drives one headless Firefox for the page tests (tests/web/engines.py): one JSON command
// a line on stdin, one JSON answer a line on stdout, in order. An answer is {"value": ...}
// or {"error": "..."}; the first line is {"value": "ready"} once the browser is up.
//   node firefox-bridge.mjs NPM_FOLDER FIREFOX '{"pref": value, ...}'
// NPM_FOLDER holds the node_modules that npm ci made from tests/web/npm's lock.
import {createInterface} from 'node:readline';
import {createRequire} from 'node:module';
import path from 'node:path';

const [npmFolder, firefox, prefs] = process.argv.slice(2);
const puppeteer = createRequire(path.join(npmFolder, 'package.json'))('puppeteer-core');

const browser = await puppeteer.launch({
  browser: 'firefox', executablePath: firefox, headless: true, extraPrefsFirefox: JSON.parse(prefs),
  defaultViewport: {width: 1280, height: 900},
});
// A page of its own: the tab the browser starts with never has the focus in a headless
// window, so that focus, blur and the change event of an entry left by Tab never come there.
const page = await browser.newPage();

// A script given as a function's body that reads its values from `arguments`, as WebDriver
// runs one; evaluated by the browser's automation, which the page's own policy does not bind.
const call = (body, args) => `(function () {\n${body}\n}).apply(null, ${JSON.stringify(args)})`;
const callAsync = (body, args) =>
  `new Promise((done) => (function () {\n${body}\n}).apply(null, ${JSON.stringify(args)}.concat([done])))`;

async function element(selector) {
  const handle = await page.$(selector);
  if (!handle) throw new Error(`no element ${selector}`);
  return handle;
}

// Keys go to the element with the focus; an element to type into gets it first, with the
// caret at the end of its text, as a WebDriver's send keys leaves it.
async function focus(selector) {
  await (await element(selector)).evaluate((input) => {
    if (document.activeElement === input) return;
    input.focus();
    if (typeof input.setSelectionRange === 'function' && /^(text|password|search|tel|url|email)$/.test(input.type))
      input.setSelectionRange(input.value.length, input.value.length);
  });
}

// A click where a user clicks: the element scrolled to the middle of the viewport (the page's
// status bar stays at the bottom and may cover what is merely inside the viewport), and
// refused, as a WebDriver refuses it, when another element would receive it there.
async function click(selector) {
  const handle = await element(selector);
  const covering = await handle.evaluate((target) => {
    target.scrollIntoView({block: 'center', inline: 'nearest', behavior: 'instant'});
    const box = target.getBoundingClientRect();
    const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return hit === null || target.contains(hit) || (hit.control === target) ? null : hit.outerHTML.slice(0, 120);
  });
  if (covering) throw new Error(`element click intercepted: ${selector} is covered by ${covering}`);
  await handle.click();
}

async function keys(actions) {
  for (const action of actions) {
    if ('text' in action) await page.keyboard.type(action.text);
    else if ('press' in action) await page.keyboard.press(action.press);
    else if ('down' in action) await page.keyboard.down(action.down);
    else await page.keyboard.up(action.up);
  }
}

const commands = {
  goto: async ({url}) => {
    await page.goto(url);
    if (!await page.evaluate(() => document.hasFocus()))
      throw new Error('the page does not have the focus, so leaving an entry would send no change event');
  },
  script: async ({body, args}) => page.evaluate(call(body, args)),
  asyncScript: async ({body, args}) => page.evaluate(callAsync(body, args)),
  click: async ({selector}) => { await click(selector); },
  type: async ({selector, actions}) => { await focus(selector); await keys(actions); },
  keys: async ({actions}) => keys(actions),
  upload: async ({selector, file}) => { await (await element(selector)).uploadFile(file); },
  choose: async ({selector, value}) => { await page.select(selector, value); },
  viewport: async ({width, height}) => { await page.setViewport({width, height}); },
  screenshot: async ({file}) => { await page.screenshot({path: file}); },
};

console.log(JSON.stringify({value: 'ready'}));
for await (const line of createInterface({input: process.stdin})) {
  const {command, ...values} = JSON.parse(line);
  let answer;
  try {
    const value = await commands[command](values);
    answer = {value: value === undefined ? null : value};
  } catch (error) {
    answer = {error: String(error && error.stack || error)};
  }
  console.log(JSON.stringify(answer));
}
await browser.close();
