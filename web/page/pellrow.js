// The page's view of the setup form. It builds the controls from the core's tables in one
// walk, keeps the one record the core reads and writes, and shows the core's answers; every
// rule of the file and the form is the core's. Texts in the record hold one character per
// byte of MMS.CFG; the entries show them as Western (1252) text.
'use strict';

(function () {
  const western = new TextDecoder('windows-1252');
  // The inverse of the Western decoder, so that an entry's text goes back to its bytes;
  // made at the first edit, not while the page starts.
  let westernTable = null;
  function westernBytes() {
    if (westernTable) return westernTable;
    westernTable = new Map();
    for (let byte = 0; byte < 256; ++byte) westernTable.set(western.decode(Uint8Array.of(byte)), byte);
    return westernTable;
  }

  const shown = (bytes) => western.decode(Uint8Array.from(bytes, (character) => character.charCodeAt(0)));
  const stored = (text) => Array.from(text, (character) => String.fromCharCode(westernBytes().get(character))).join('');
  const storable = (text) => Array.from(text).every((character) => westernBytes().has(character));

  const form = document.getElementById('setup');
  const pageMessage = document.getElementById('message');
  const saveButton = document.getElementById('save');
  const loadInput = document.getElementById('load');

  let core = null;
  let table = null;
  let record = null;
  const foreign = new Set();   // keys of entries showing bytes SAVE would refuse
  const controls = new Map();  // key -> {entry, input or buttons, message}
  const sectionControls = [];  // {name, box, entries}
  let downloadUrl = null;

  function ask(name, ...args) {
    const answer = core[name](...args);
    if (answer.error) throw new Error(answer.error);
    return answer;
  }

  function say(element, text) { element.textContent = text; }

  function element(tag, attributes = {}, children = []) {
    const node = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
    for (const child of children) node.append(child);
    return node;
  }

  // ---- building the form from the core's tables ------------------------------------------

  function textEntry(entry) {
    const id = 'entry-' + entry.key;
    const message = element('p', {role: 'alert', id: id + '-message', class: 'entry-message'});
    const input = element('input', {
      id, name: entry.key, type: entry.secret ? 'password' : 'text', spellcheck: 'false',
      autocomplete: entry.secret ? 'new-password' : 'off', 'aria-describedby': message.id,
    });
    if (entry.digitsOnly) input.setAttribute('inputmode', 'numeric');
    input.addEventListener('beforeinput', (event) => guarded(() => beforeTyping(entry, input, event)));
    input.addEventListener('input', () => guarded(() => afterChange(entry, input)));
    controls.set(entry.key, {entry, input, message});
    return element('div', {class: 'entry'}, [element('label', {for: id}, [entry.label]), input, message]);
  }

  function switchEntry(entry) {
    const buttons = entry.buttons.map((button) => {
      const input = element('input', {type: 'radio', name: entry.key, value: button.value});
      input.addEventListener('change', () => guarded(() => { record[entry.key] = button.choice; }));
      return {button, input};
    });
    controls.set(entry.key, {entry, buttons});
    const labels = buttons.map(({button, input}) => element('label', {}, [input, ' ' + button.caption]));
    return element('fieldset', {class: 'group'}, [element('legend', {}, [entry.label]),
                                                 element('div', {class: 'buttons'}, labels)]);
  }

  // A switch opens a group that holds it and the entries after it (a coordinate's side
  // with its degree, minute and second).
  function appendEntries(container, entries) {
    let group = container;
    for (const entry of entries) {
      if (entry.kind === 'choice') {
        group = switchEntry(entry);
        container.append(group);
      } else {
        group.append(textEntry(entry));
      }
    }
  }

  function buildForm() {
    const sections = document.getElementById('sections');
    for (const section of table.sections) {
      const box = element('input', {type: 'checkbox', name: section.name});
      const entries = element('fieldset', {class: 'entries'});
      appendEntries(entries, section.entries);
      box.addEventListener('change', () => guarded(() => {
        record[section.name] = box.checked ? 1 : 0;
        entries.disabled = !box.checked;
      }));
      sectionControls.push({name: section.name, box, entries});
      sections.append(element('fieldset', {class: 'section', id: 'section-' + section.name}, [
        element('legend', {}, [section.title]),
        element('label', {class: 'modify'}, [box, ' Modify']),
        entries,
      ]));
    }
    const outside = element('fieldset', {class: 'section', id: 'section-outside'});
    appendEntries(outside, table.outside);
    sections.append(outside);
  }

  // One walk puts the whole record into the controls.
  function showRecord() {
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
        for (const {button, input} of control.buttons) input.checked = record[key] === button.choice;
      }
    }
  }

  // ---- typing ------------------------------------------------------------------------------

  function beforeTyping(entry, input, event) {
    if (!event.inputType.startsWith('insert')) return;
    const inserted = event.data !== null ? event.data
      : event.dataTransfer ? event.dataTransfer.getData('text/plain') : null;
    if (inserted === null) return;
    const selected = input.selectionEnd - input.selectionStart;
    const verdict = ask('checkTyping', entry.key, inserted, input.value.length - selected + inserted.length);
    if (verdict.accepted) return;
    event.preventDefault();
    if (verdict.message) say(controls.get(entry.key).message, verdict.message);
    // Of a paste too long for the room left, the entry takes the part that fits.
    else if (verdict.fitting > 0) document.execCommand('insertText', false, inserted.slice(0, verdict.fitting));
  }

  // Every change lands here, also one the browser would not let us refuse beforehand (an
  // input method's composition): a text the entry does not take puts its last text back.
  function afterChange(entry, input) {
    const control = controls.get(entry.key);
    const whole = foreign.has(entry.key) ? {accepted: true, message: ''} : ask('checkTyping', entry.key, input.value, 0);
    if (!whole.accepted || !storable(input.value)) {
      input.value = shown(record[entry.key]);
      say(control.message, whole.message);
      return;
    }
    record[entry.key] = stored(input.value);
    const coordinate = ask('checkCoordinate', entry.key, record[entry.key]);
    if (!coordinate.accepted) {
      record[entry.key] = '';
      input.value = '';
    }
    say(control.message, coordinate.message);
    if (foreign.has(entry.key) && !ask('valueNotice', entry.key, record[entry.key]).message) {
      foreign.delete(entry.key);
      input.classList.remove('foreign');
    }
  }

  // ---- SAVE and LOAD -----------------------------------------------------------------------

  function save() {
    const answer = ask('buildImage', record);
    say(pageMessage, answer.message);
    if (!answer.saved) {
      const control = controls.get(answer.key);
      say(control.message, answer.message);
      control.input.focus();
      control.input.select();
      return;
    }
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = URL.createObjectURL(new Blob([answer.image], {type: 'application/octet-stream'}));
    const link = element('a', {href: downloadUrl, download: 'MMS.CFG'});
    document.body.append(link);
    link.click();
    link.remove();
  }

  async function load(file) {
    const size = ask('checkLoadSize', file.size);
    if (!size.accepted) {
      say(pageMessage, size.message);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const answer = ask('decodeImage', record, bytes);
    if (!answer.isConfigFile) {
      say(pageMessage, answer.message);
      return;
    }
    record = answer.record;
    foreign.clear();
    for (const notice of answer.foreign) foreign.add(notice.key);
    showRecord();
    for (const notice of answer.foreign) say(controls.get(notice.key).message, notice.message);
    say(pageMessage, answer.message);
  }

  function guarded(action) {
    try {
      const result = action();
      if (result && result.catch) result.catch((error) => say(pageMessage, String(error.message || error)));
    } catch (error) {
      say(pageMessage, String(error.message || error));
    }
  }

  function start(module) {
    core = module;
    table = ask('formTable');
    record = ask('startRecord');
    buildForm();
    showRecord();
    form.addEventListener('submit', (event) => { event.preventDefault(); guarded(save); });
    loadInput.addEventListener('change', () => guarded(async () => {
      const file = loadInput.files[0];
      loadInput.value = '';
      if (file) await load(file);
    }));
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      const file = event.dataTransfer.files[0];
      if (file) guarded(() => load(file));
    });
    saveButton.disabled = false;
    loadInput.disabled = false;
    form.setAttribute('aria-busy', 'false');
    document.documentElement.dataset.ready = String(performance.now());
  }

  PellrowCore().ready.then(start, (error) => say(pageMessage, 'Pellrow could not start: ' + error));
})();
