// What every part of the page's script uses of the document: finding and making elements,
// and putting a text into a message element. Messages are elements, never alert(): the
// page's own message is #message, and an action that fails says why there.

export const byId = (id) => document.getElementById(id);

export const pageMessage = byId('message');

export function say(element, text) { element.textContent = text; }

export function element(tag, attributes = {}, children = []) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  node.append(...children);
  return node;
}

// A list of texts, or nothing when there are none.
export const listOf = (texts) => (texts.length ? [element('ul', {}, texts.map((text) => element('li', {}, [text])))] : []);

// Runs an event's action; what it throws, or its promise rejects with, is said on the page.
export function guarded(action) {
  try {
    const result = action();
    if (result && result.catch) result.catch((error) => say(pageMessage, String(error.message || error)));
  } catch (error) {
    say(pageMessage, String(error.message || error));
  }
}
