// The drawn form's controls: the page arrives with its form written from the core's tables
// (every control disabled); this module gives the entries, switches and Modify boxes their
// behaviour, puts the record into them, and checks typing with the core. Nothing reads the
// record back out of the controls but the entry being typed.
import {ask} from './core.js';
import {codePage, foreignNotice, shown} from './code-pages.js';
import {byId, guarded, say} from './elements.js';
import {changeValue, currentRecord, onRecordChange, startRecord} from './record.js';

const controls = new Map();  // key -> {key, input, message, warning} or {key, buttons: [{choice, input}]}
const sectionControls = [];  // {name, box, entries, warning}
const foreign = new Set();   // keys of entries showing bytes typing could not store

export const controlOf = (key) => controls.get(key);
export const sectionControlOf = (name) => sectionControls.find((section) => section.name === name);
export const everyControl = () => [...controls.values(), ...sectionControls];

const noticeOf = (key) => foreignNotice(key, currentRecord()[key]);

function attachEntry(input) {
  const entry = {key: input.name, input, message: byId(input.id + '-message'), warning: byId(input.id + '-warning')};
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

function attachSection(section) {
  const box = section.querySelector('.modify input');
  const entries = section.querySelector('.entries');
  box.addEventListener('change', () => guarded(() => {
    entries.disabled = !box.checked;
    changeValue(box.name, box.checked ? 1 : 0);
  }));
  sectionControls.push({name: box.name, box, entries, warning: byId('section-' + box.name + '-warning')});
}

// The controls get their behaviour, and the record is the form as drawn: the start, which
// the core wrote into the markup (every entry empty, so no text to convert). A record that
// comes in whole is shown with its marks before the other parts show it.
export function attachForm() {
  const start = {};
  for (const section of document.querySelectorAll('#sections .section')) {
    if (section.querySelector('.modify')) attachSection(section);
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
  startRecord(start);
  onRecordChange(({replaced}) => { if (replaced) showMarkedRecord(); });
}

// One walk puts the whole record into the controls.
function showRecord() {
  const record = currentRecord();
  for (const {name, box, entries} of sectionControls) {
    box.checked = record[name] === 1;
    entries.disabled = !box.checked;
  }
  for (const [key, control] of controls) {
    if (control.input) {
      control.input.value = shown(record[key]);
      control.input.classList.toggle('foreign', foreign.has(key));
      say(control.message, '');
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
    if (control.input && noticeOf(key)) foreign.add(key);
  }
  showRecord();
  for (const key of foreign) say(controls.get(key).message, noticeOf(key));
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
  if (verdict.message) say(entry.message, verdict.message);
  // Of a paste too long for the room left, the entry takes the part that fits.
  else if (verdict.fitting > 0) document.execCommand('insertText', false, inserted.slice(0, verdict.fitting));
}

// Every change lands here, also one the browser would not let us refuse beforehand (an
// input method's composition): a text the entry does not take puts its last text back.
// A coordinate the core refuses empties the entry.
function afterChange(entry, input) {
  const text = ask('acceptText', entry.key, input.value, codePage());
  if (!text.accepted) {
    input.value = shown(currentRecord()[entry.key]);
    say(entry.message, foreign.has(entry.key) ? noticeOf(entry.key) : text.message);
    return;
  }
  const coordinate = ask('checkCoordinate', entry.key, text.bytes);
  if (!coordinate.accepted) input.value = '';
  changeValue(entry.key, coordinate.accepted ? text.bytes : '');
  say(entry.message, coordinate.message);
  if (foreign.has(entry.key) && !noticeOf(entry.key)) {
    foreign.delete(entry.key);
    input.classList.remove('foreign');
  }
}
