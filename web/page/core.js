// The core: the wasm the page carries as base64 in its own text, instantiated here at once
// (a page opened from a file cannot fetch a separate .wasm), and asked through `ask`, which
// turns the core's "error" answer into an exception. Also the page's compressed data at the
// end of its body, unpacked once the page is parsed.
import {byId} from './elements.js';

let core = null;

export function ask(name, ...args) {
  const answer = core[name](...args);
  if (answer.error) throw new Error(answer.error);
  return answer;
}

// The core's words come as UTF-8 bytes, one character a byte (std::string is bound so).
const utf8 = new TextDecoder();
export const fromUtf8 = (bytes) => utf8.decode(Uint8Array.from(bytes, (character) => character.charCodeAt(0)));

export const fromBase64 = (text) => (Uint8Array.fromBase64 ? Uint8Array.fromBase64(text)
  : Uint8Array.from(atob(text), (character) => character.charCodeAt(0)));

// The bytes of a compressed element at the end of the page, once the page is parsed.
export async function unpacked(id) {
  if (document.readyState === 'loading') {
    await new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve, {once: true}));
  }
  const packed = fromBase64(byId(id).textContent);
  return new Uint8Array(await new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer());
}

function instantiateCore(imports) {
  const code = fromBase64(byId('core-code').textContent);
  return new WebAssembly.Instance(new WebAssembly.Module(code), imports);
}

// The core, running: the glue's factory (a classic script before this one) is handed the
// instance compiled here, so it fetches nothing.
export function startCore() {
  return PellrowCore({
    instantiateWasm(imports, receive) {
      const instance = instantiateCore(imports);
      receive(instance);
      return instance.exports;
    },
  }).then((module) => { core = module; });
}
