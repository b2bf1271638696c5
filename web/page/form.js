// The drawn form's controls: the page arrives with its form written from the core's tables
// (every control disabled, every section kept); this module gives the entries, switches and
// Change boxes their behaviour, puts the record into them, and checks typing with the core.
// A change the entry refuses is told beside it in the page's words, and an entry near its
// limit shows how many bytes are left. Nothing reads the record back out of the controls
// but the entry being typed.
import {ask} from './core.js';
import {codePage, shown, typable} from './code-pages.js';
import {byId, guarded, say} from './elements.js';
import {changeValue, currentRecord, onRecordChange, startRecord} from './record.js';
import {word} from './words.js';

const controls = new Map();  // key -> {key, input, message, warning, room, limit, max} or {key, buttons: [{choice, input}]}
const sectionControls = [];  // {name, part, box, entries, warning}
const foreign = new Set();   // keys of entries showing bytes typing could not store

export const controlOf = (key) => controls.get(key);
export const sectionControlOf = (name) => sectionControls.find((section) => section.name === name);
export const everyControl = () => [...controls.values(), ...sectionControls];
export const textEntries = () => [...controls.values()].filter((control) => control.input);

const isForeign = (key) => !typable(key, currentRecord()[key]);

// Characters that only the Chinese code page stores: the CJK ideographs, kana, punctuation
// and full-width forms.
const chinese = /[\u2e80-\u9fff\uf900-\ufaff\ufe30-\ufe4f\uff00-\uffef]/;

// Why the entry refused `text`, in the page's words: a digit-only entry names the "+" of
// a phone number, any other names the first character the code page cannot store.
function characterRefusal(entry, text) {
  if (entry.digitsOnly) {
    // The spaces and dashes of a number typed as "+44 7700-900" keep the word about "+".
    const afterPlus = /^[\s().-]+$/.test(text) && entry.message.textContent === word('refuse.plus');
    return word(text.includes('+') || afterPlus ? 'refuse.plus' : 'refuse.digits');
  }
  const refused = [...text].find((character) => !ask('acceptText', entry.key, character, codePage()).accepted);
  if (refused === undefined) return '';
  const said = word('refuse.character', refused);
  return codePage() === 1252 && chinese.test(refused) ? said + '\n' + word('refuse.needs936') : said;
}

// The bytes left when the entry is near its limit, else nothing.
function showRoom(entry) {
  const used = currentRecord()[entry.key].length;
  const left = entry.limit - used;
  const nearLimit = used > 0 && left <= Math.max(4, Math.floor(entry.limit / 4));
  say(entry.room, !nearLimit ? '' : left === 1 ? word('room.one') : word('room', Math.max(0, left)));
}

function attachEntry(input) {
  const entry = {
    key: input.name, input, message: byId(input.id + '-message'), warning: byId(input.id + '-warning'),
    room: byId(input.id + '-room'), limit: Number(input.dataset.limit),
    max: input.dataset.max === undefined ? null : Number(input.dataset.max),
    digitsOnly: input.dataset.digits !== undefined,
  };
  // A refusal stays while the user goes on typing, and goes with the first change after
  // the entry is entered again.
  input.addEventListener('focus', () => { entry.stale = true; });
  input.addEventListener('beforeinput', (event) => guarded(() => beforeTyping(entry, input, event)));
  input.addEventListener('input', () => guarded(() => afterChange(entry, input)));
  controls.set(entry.key, entry);
}

function attachSwitchButton(input) {
  const control = controls.get(input.name) || {key: input.name, buttons: []};
  const choice = Number(input.dataset.choice);
  control.buttons.push({choice, input});
  input.addEventListener('change', () => guarded(() => changeValue(control.key, choice)));
  controls.set(control.key, control);
}

function showSection({part, box, entries}) {
  entries.disabled = !box.checked;
  part.classList.toggle('kept', !box.checked);
}

function attachSection(part) {
  const box = part.querySelector('.change input');
  const section = {name: box.name, part, box, entries: part.querySelector('.entries'),
                   warning: byId('section-' + box.name + '-warning')};
  box.addEventListener('change', () => guarded(() => {
    showSection(section);
    changeValue(box.name, box.checked ? 1 : 0);
  }));
  showSection(section);
  sectionControls.push(section);
}

// Opens a section for change (or keeps it), as its box would.
export function changeSection(name, change) {
  const section = sectionControlOf(name);
  if (section.box.checked === change) return;
  section.box.checked = change;
  showSection(section);
  changeValue(name, change ? 1 : 0);
}

// A password entry's button shows its text, and hides it again.
function attachShowButton(button) {
  const input = byId(button.getAttribute('aria-controls'));
  button.addEventListener('click', () => {
    const showing = input.type === 'password';
    input.type = showing ? 'text' : 'password';
    button.setAttribute('aria-pressed', String(showing));
  });
  button.disabled = false;
}

// The controls get their behaviour, and the record is the form as drawn: the start, which
// the core wrote into the markup (every entry empty, so no text to convert). A record that
// comes in whole is shown with its marks before the other parts show it. Enter in an entry
// does nothing: the form has no submit, and only SAVE saves.
export function attachForm() {
  const start = {};
  for (const part of document.querySelectorAll('#sections .part')) {
    if (part.querySelector('.change')) attachSection(part);
  }
  for (const input of document.querySelectorAll('#sections input')) {
    if (input.type === 'radio') {
      attachSwitchButton(input);
      if (input.defaultChecked) start[input.name] = Number(input.dataset.choice);
    } else if (input.type === 'checkbox') {
      start[input.name] = input.defaultChecked ? 1 : 0;
    } else {
      attachEntry(input);
      start[input.name] = input.defaultValue;
    }
    input.disabled = false;
  }
  for (const button of document.querySelectorAll('#sections .show-password')) attachShowButton(button);
  const form = byId('setup');
  form.addEventListener('submit', (event) => event.preventDefault());
  form.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.target.tagName === 'INPUT') event.preventDefault();
  });
  startRecord(start);
  onRecordChange(({replaced}) => { if (replaced) showMarkedRecord(); });
}

// One walk puts the whole record into the controls.
function showRecord() {
  const record = currentRecord();
  for (const section of sectionControls) {
    section.box.checked = record[section.name] === 1;
    showSection(section);
  }
  for (const [key, control] of controls) {
    if (control.input) {
      control.input.value = shown(record[key]);
      control.input.classList.toggle('foreign', foreign.has(key));
      say(control.message, foreign.has(key) ? word('refuse.foreign') : '');
      showRoom(control);
    } else {
      for (const {choice, input} of control.buttons) input.checked = record[key] === choice;
    }
  }
}

// The record into the controls, each entry whose bytes typing could not store marked and
// told why. Another code page shows the same bytes otherwise, so it is drawn anew with it.
export function showMarkedRecord() {
  foreign.clear();
  for (const [key, control] of controls) {
    if (control.input && isForeign(key)) foreign.add(key);
  }
  showRecord();
}

// The entries' words anew in the page's language; a refusal shown stays until the next change.
export function showEntryWords() {
  for (const control of textEntries()) {
    showRoom(control);
    if (foreign.has(control.key)) say(control.message, word('refuse.foreign'));
  }
}

function beforeTyping(entry, input, event) {
  if (!event.inputType.startsWith('insert')) return;
  const inserted = event.data !== null ? event.data
    : event.dataTransfer ? event.dataTransfer.getData('text/plain') : null;
  if (inserted === null) return;
  const verdict = ask('checkTyping', entry.key, input.value.slice(0, input.selectionStart), inserted,
                      input.value.slice(input.selectionEnd), codePage());
  if (verdict.accepted) return;
  event.preventDefault();
  entry.stale = false;
  if (verdict.character) {
    say(entry.message, characterRefusal(entry, inserted));
    return;
  }
  // Of a paste too long for the room left, the entry takes the part that fits.
  if (verdict.fitting > 0) document.execCommand('insertText', false, inserted.slice(0, verdict.fitting));
  say(entry.message, word('refuse.limit', entry.limit));
}

// Every change lands here, also one the browser would not let us refuse beforehand (an
// input method's composition): a text the entry does not take puts its last text back.
// A coordinate the core refuses empties the entry and says the entry's range.
function afterChange(entry, input) {
  const text = ask('acceptText', entry.key, input.value, codePage());
  if (!text.accepted) {
    const refusal = characterRefusal(entry, input.value);
    entry.stale = false;
    input.value = shown(currentRecord()[entry.key]);
    say(entry.message, foreign.has(entry.key) ? word('refuse.foreign') : refusal);
    return;
  }
  const coordinate = ask('checkCoordinate', entry.key, text.bytes);
  if (!coordinate.accepted) input.value = '';
  changeValue(entry.key, coordinate.accepted ? text.bytes : '');
  // A coordinate's range is said until the entry takes a number again.
  if (!coordinate.accepted) {
    say(entry.message, word('refuse.range', entry.max));
    entry.stale = true;
  } else if (entry.stale) {
    say(entry.message, '');
  }
  showRoom(entry);
  if (foreign.has(entry.key) && !isForeign(entry.key)) {
    foreign.delete(entry.key);
    input.classList.remove('foreign');
    say(entry.message, '');
  }
}
