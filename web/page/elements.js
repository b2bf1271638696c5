// What every part of the page's script uses of the document: finding and making elements,
// and putting a text into a message element. Messages are elements, never alert(): the
// page's own message is the status bar's #status, and an action that fails says why there.
import {word} from './words.js';

export const byId = (id) => document.getElementById(id);

export const pageMessage = byId('status');

// A message element's text; it no longer follows the page's words of a fixed key (data-w).
export function say(element, text) {
  element.textContent = text;
  delete element.dataset.w;
  delete element.dataset.next;
}

// The page's message of a fixed key, in the page's language; `next` names the word it
// gives way to once the record changes.
export function sayWord(element, key, next) {
  say(element, word(key));
  element.dataset.w = key;
  if (next) element.dataset.next = next;
}

export function element(tag, attributes = {}, children = []) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  node.append(...children);
  return node;
}

// A list of texts, or nothing when there are none.
export const listOf = (texts) => (texts.length ? [element('ul', {}, texts.map((text) => element('li', {}, [text])))] : []);

const failure = (error) => say(pageMessage, word('status.failed', String(error.message || error)));

// Runs an event's action; what it throws, or its promise rejects with, is said on the page.
export function guarded(action) {
  try {
    const result = action();
    if (result && result.catch) result.catch(failure);
  } catch (error) {
    failure(error);
  }
}
