// The core: the wasm the page carries compressed in its own text, inflated and instantiated
// here at once (a page opened from a file cannot fetch a separate .wasm), and asked through
// `ask`, which turns the core's "error" answer into an exception in the page's words. Also
// the page's compressed data at the end of its body, unpacked once the page is parsed.
import {byId} from './elements.js';
import {word} from './words.js';

let core = null;

export function ask(name, ...args) {
  const answer = core[name](...args);
  if (answer.error !== undefined) throw new Error(word('status.coreFailed', answer.error || '?'));
  return answer;
}

// The core's words come as UTF-8 bytes, one character a byte (std::string is bound so).
const utf8 = new TextDecoder();
export const fromUtf8 = (bytes) => utf8.decode(Uint8Array.from(bytes, (character) => character.charCodeAt(0)));

export const fromBase64 = (text) => (Uint8Array.fromBase64 ? Uint8Array.fromBase64(text)
  : Uint8Array.from(atob(text), (character) => character.charCodeAt(0)));

// The bytes of a compressed element at the end of the page, once the page is parsed;
// bytes that do not unpack are a damaged copy of the page, and said so in its words.
export async function unpacked(id) {
  if (document.readyState === 'loading') {
    await new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve, {once: true}));
  }
  try {
    const packed = fromBase64(byId(id).textContent);
    return new Uint8Array(await new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer());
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

// The core, running: the glue's factory (a classic script before this one) is handed the
// instance compiled here, so it fetches nothing.
export function startCore() {
  let code;
  try {
    code = coreCode();
  } catch (error) {
    return Promise.reject(error);
  }
  return PellrowCore({
    instantiateWasm(imports, receive) {
      const instance = new WebAssembly.Instance(new WebAssembly.Module(code), imports);
      receive(instance);
      return instance.exports;
    },
  }).then((module) => { core = module; });
}
