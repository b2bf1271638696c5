// The page's view of the setup form. The form arrives drawn (written from the core's tables
// when the page is built); this script gives its controls their behaviour, keeps the one
// record the core reads and writes, and shows the core's answers; every rule of the file
// and the form is the core's. Texts in the record hold one character per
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
  let record = null;
  const foreign = new Set();   // keys of entries showing bytes SAVE would refuse
  const controls = new Map();  // key -> {key, input, message} or {key, buttons: [{choice, input}]}
  const sectionControls = [];  // {name, box, entries}
  let downloadUrl = null;

  function ask(name, ...args) {
    const answer = core[name](...args);
    if (answer.error) throw new Error(answer.error);
    return answer;
  }

  function say(element, text) { element.textContent = text; }

  // ---- the drawn form's controls -------------------------------------------------------

  function attachEntry(input) {
    const entry = {key: input.name, input, message: document.getElementById(input.id + '-message')};
    input.addEventListener('beforeinput', (event) => guarded(() => beforeTyping(entry, input, event)));
    input.addEventListener('input', () => guarded(() => afterChange(entry, input)));
    controls.set(entry.key, entry);
  }

  function attachSwitchButton(input) {
    const control = controls.get(input.name) || {key: input.name, buttons: []};
    const choice = Number(input.dataset.choice);
    control.buttons.push({choice, input});
    input.addEventListener('change', () => guarded(() => { record[control.key] = choice; }));
    controls.set(control.key, control);
  }

  function attachSection(section) {
    const box = section.querySelector('.modify input');
    const entries = section.querySelector('.entries');
    box.addEventListener('change', () => guarded(() => {
      record[box.name] = box.checked ? 1 : 0;
      entries.disabled = !box.checked;
    }));
    sectionControls.push({name: box.name, box, entries});
  }

  function attachForm() {
    for (const section of document.querySelectorAll('#sections .section')) {
      if (section.querySelector('.modify')) attachSection(section);
    }
    for (const input of document.querySelectorAll('#sections input')) {
      if (input.type === 'radio') attachSwitchButton(input);
      else if (input.type !== 'checkbox') attachEntry(input);
      input.disabled = false;
    }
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
        for (const {choice, input} of control.buttons) input.checked = record[key] === choice;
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
    const link = document.createElement('a');
    link.href = downloadUrl;
    link.download = 'MMS.CFG';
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

  // What the page's other scripts (the carrier presets) use of the form, once the core runs:
  // the core's answers, the record, and putting a new record into the form.
  let formReady = null;
  window.pellrowForm = new Promise((resolve) => { formReady = resolve; });
  const formInterface = {
    ask,
    record: () => record,
    replaceRecord(next) {
      record = next;
      foreign.clear();
      showRecord();
    },
    say: (text) => say(pageMessage, text),
  };

  function start(module) {
    core = module;
    record = ask('startRecord');
    attachForm();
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
    formReady(formInterface);
  }

  // The wasm is the page's own text in base64, compiled and instantiated here at once:
  // nothing is fetched, and the form is usable as soon as the page's script has run.
  function instantiateCore(imports) {
    const text = document.getElementById('core-code').textContent;
    const code = Uint8Array.fromBase64 ? Uint8Array.fromBase64(text)
      : Uint8Array.from(atob(text), (character) => character.charCodeAt(0));
    return new WebAssembly.Instance(new WebAssembly.Module(code), imports);
  }

  const failed = (error) => say(pageMessage, 'Pellrow could not start: ' + error);
  PellrowCore({
    instantiateWasm(imports, receive) {
      const instance = instantiateCore(imports);
      receive(instance);
      return instance.exports;
    },
  }).then(start, failed);
})();
