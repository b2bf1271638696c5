// The core: the wasm the page carries compressed in its own text (a page opened from a file
// cannot fetch a separate .wasm), started in the background once the form is usable,
// and asked through `ask`: the call goes in as JSON and its answer comes back as JSON
// (bytes, both ways, as a text of one character a byte), and an "error" answer becomes an
// exception in the page's words. Also the page's compressed data at the end of its body,
// unpacked once the page is parsed.
import {byId} from './elements.js';
import {word} from './words.js';

let core = null;
// A module that stopped (an allocation in it failed) is left halfway through a call: it is
// asked nothing more, and every later question fails in the page's words.
let stopped = false;
const coreStopped = () => new Error(word('status.coreFailed', 'stop'));

const BYTES_MEMBER = '$bytes';
const CHUNK = 0x8000;
// Bytes as a text of one character a byte, and back: how bytes cross to the core.
export const bytesText = (bytes) => {
  let text = '';
  for (let at = 0; at < bytes.length; at += CHUNK) text += String.fromCharCode(...bytes.subarray(at, at + CHUNK));
  return text;
};
export const textBytes = (text) => Uint8Array.from(text, (character) => character.charCodeAt(0));
const toCore = (key, value) => (value instanceof Uint8Array ? bytesText(value) : value);
const fromCore = (key, value) => (value !== null && typeof value === 'object' && BYTES_MEMBER in value
  ? textBytes(value[BYTES_MEMBER]) : value);
const requestEncoder = new TextEncoder();
const answerDecoder = new TextDecoder();

export function ask(name, ...args) {
  if (stopped) throw coreStopped();
  const exports = coreNow();
  const request = requestEncoder.encode(JSON.stringify([name, ...args], toCore));
  new Uint8Array(exports.memory.buffer, exports.PageRequestRoom(request.length), request.length).set(request);
  const length = exports.PageCall();
  const answer = JSON.parse(answerDecoder.decode(new Uint8Array(exports.memory.buffer, exports.PageAnswer(), length)),
    fromCore);
  if (answer.error !== undefined) throw new Error(word('status.coreFailed', answer.error || '?'));
  return answer;
}

// The core's words come as UTF-8 bytes, one character a byte (std::string is bound so).
const utf8 = new TextDecoder();
export const fromUtf8 = (text) => utf8.decode(textBytes(text));

export const fromBase64 = (text) => (Uint8Array.fromBase64 ? Uint8Array.fromBase64(text) : textBytes(atob(text)));

// The browser's own decompression of `bytes` (format "gzip" or "deflate-raw"), which answers
// in a later task. A Response's own stream of the bytes: a Blob's would first copy them to
// the browser.
const decompressed = (bytes, format) => new Response(new Response(bytes).body.pipeThrough(
  new DecompressionStream(format))).arrayBuffer();

// The bytes of a compressed element at the end of the page, once the page is parsed;
// bytes that do not unpack are a damaged copy of the page, and said so in its words.
export async function unpacked(id) {
  if (document.readyState === 'loading') {
    await new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve, {once: true}));
  }
  try {
    return new Uint8Array(await decompressed(fromBase64(byId(id).textContent), 'gzip'));
  } catch {
    throw new Error(word('status.pageDamaged'));
  }
}

// The core's wasm, inflated by the inflater's module in that module's memory: the packed
// bytes at the start of the memory it leaves free, the room for the wasm after them.
function coreCode() {
  const packed = fromBase64(byId('core-code').textContent);
  const size = Number(byId('core-code').dataset.size);
  const inflater = new WebAssembly.Instance(new WebAssembly.Module(fromBase64(byId('inflater-code').textContent))).exports;
  const start = inflater.__heap_base.value;
  const missing = start + packed.length + size - inflater.memory.buffer.byteLength;
  if (missing > 0) inflater.memory.grow(Math.ceil(missing / 65536));
  new Uint8Array(inflater.memory.buffer, start, packed.length).set(packed);
  if (inflater.InflateRaw(start, packed.length, start + packed.length, size) !== size) {
    throw new Error(word('status.pageDamaged'));
  }
  return new Uint8Array(inflater.memory.buffer, start + packed.length, size);
}

// The core's module, running. It imports only what its C library asks of a system: the
// stop of the whole module, and the news that its memory grew, which `ask` needs not (it
// takes the memory's buffer anew at each call).
function run(module) {
  const instance = new WebAssembly.Instance(module, {
    env: {emscripten_notify_memory_growth: () => {}},
    wasi_snapshot_preview1: {proc_exit: () => {
      stopped = true;
      throw coreStopped();
    }},
  });
  instance.exports._initialize();
  core = instance.exports;
  document.documentElement.dataset.coreStarted = String(performance.now());
}

// The core for a question asked before its start in the background is done: inflated
// and compiled here and now.
function coreNow() {
  if (!core) run(new WebAssembly.Module(coreCode()));
  return core;
}

// The core started in the background: the browser inflates its wasm and compiles it off
// the page's thread, so the form is usable before the core is, and a question asked
// before then starts it at once (coreNow). Where the browser cannot do that in the
// background, the core is started the other way. Even the decoding of its base64 and the
// setting up of the stream wait for a task after the page's start, which makes the form
// usable without them.
let started = null;
export function startCore() {
  const code = byId('core-code');
  const inBackground = async () => {
    if (core) return;
    const bytes = await decompressed(fromBase64(code.textContent), 'deflate-raw');
    if (bytes.byteLength !== Number(code.dataset.size)) throw new Error(word('status.pageDamaged'));
    const module = await WebAssembly.compile(bytes);
    if (!core) run(module);
  };
  started = new Promise((resolve) => setTimeout(resolve)).then(inBackground).catch(() => { coreNow(); });
}

// Once the core has started (at once when it has).
export const coreStarted = () => started;
