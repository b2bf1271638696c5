// The page's view of the setup form. The form arrives drawn (written from the core's tables
// when the page is built); this script gives its controls their behaviour, keeps the one
// record the core reads and writes, and shows the core's answers; every rule of the file
// and the form is the core's. Texts in the record hold one character per byte of MMS.CFG;
// the entries show them in the chosen code page, which the core converts to and from.
'use strict';

(function () {
  const byId = (id) => document.getElementById(id);
  const form = byId('setup');
  const pageMessage = byId('message');
  const saveButton = byId('save');
  const loadInput = byId('load');
  const exportButton = byId('export');
  const exportPasswords = byId('export-passwords');
  const importInput = byId('import');
  const warningList = byId('warnings');
  const codePageChoice = byId('codepage');
  const view = {
    summary: byId('camera-view-summary'),
    reveal: byId('camera-view-reveal'),
    message: byId('camera-view-message'),
    entries: byId('camera-view-entries'),
    warnings: byId('camera-view-warnings'),
  };

  let core = null;
  let record = null;
  const foreign = new Set();   // keys of entries showing bytes SAVE would refuse
  const controls = new Map();  // key -> {key, input, message, warning} or {key, buttons: [{choice, input}]}
  const sectionControls = [];  // {name, box, entries, warning}
  let downloadUrl = null;
  let loadedBytes = null;      // the file LOAD read, until the form changes

  function ask(name, ...args) {
    const answer = core[name](...args);
    if (answer.error) throw new Error(answer.error);
    return answer;
  }

  function say(element, text) { element.textContent = text; }

  const codePage = () => Number(codePageChoice.value);
  const shown = (bytes) => ask('shownText', bytes, codePage()).text;

  function element(tag, attributes = {}, children = []) {
    const node = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
    node.append(...children);
    return node;
  }

  // ---- the drawn form's controls -------------------------------------------------------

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
    input.addEventListener('change', () => guarded(() => {
      record[control.key] = choice;
      changed();
    }));
    controls.set(control.key, control);
  }

  function attachSection(section) {
    const box = section.querySelector('.modify input');
    const entries = section.querySelector('.entries');
    box.addEventListener('change', () => guarded(() => {
      record[box.name] = box.checked ? 1 : 0;
      entries.disabled = !box.checked;
      changed();
    }));
    sectionControls.push({name: box.name, box, entries, warning: byId('section-' + box.name + '-warning')});
  }

  // The controls get their behaviour, and the record is the form as drawn: the start, which
  // the core wrote into the markup (every entry empty, so no text to convert).
  function attachForm() {
    record = {};
    for (const section of document.querySelectorAll('#sections .section')) {
      if (section.querySelector('.modify')) attachSection(section);
    }
    for (const input of document.querySelectorAll('#sections input')) {
      if (input.type === 'radio') {
        attachSwitchButton(input);
        if (input.defaultChecked) record[input.name] = Number(input.dataset.choice);
      } else if (input.type === 'checkbox') {
        record[input.name] = input.defaultChecked ? 1 : 0;
      } else {
        attachEntry(input);
        record[input.name] = input.defaultValue;
      }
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

  const listOf = (texts) => (texts.length ? [element('ul', {}, texts.map((text) => element('li', {}, [text])))] : []);

  // The core's checks before saving, beside the entries and sections they are about and
  // listed above SAVE, after every change of the record. They never stop SAVE.
  function showChecks() {
    const beside = new Map();
    const list = [];
    for (const warning of ask('checksBeforeSaving', record).warnings) {
      const target = warning.key ? controls.get(warning.key).warning
        : sectionControls.find((section) => section.name === warning.section).warning;
      beside.set(target, (beside.has(target) ? beside.get(target) + '\n' : '') + warning.message);
      list.push(warning.message);
    }
    for (const control of [...controls.values(), ...sectionControls]) {
      if (control.warning) say(control.warning, beside.get(control.warning) || '');
    }
    warningList.replaceChildren(...listOf(list));
    warningList.parentElement.hidden = list.length === 0;
  }

  // The camera's view of a file, one group of rows a section and one for the entries
  // outside every section; each value's cell is named PREFIX + its key.
  function cameraViewGroups(answer, prefix) {
    const row = (entry) => {
      const value = entry.text !== undefined ? '"' + shown(entry.text) + '"' : entry.shown;
      const cell = element('td', {id: prefix + entry.key}, [value]);
      if (entry.note) cell.append(' ', element('span', {class: 'unread'}, ['(' + entry.note + ')']));
      return element('tr', {}, [element('th', {scope: 'row'}, [entry.name]), cell]);
    };
    const groups = answer.sections.map((section) => element('tbody', {}, [
      element('tr', {}, [element('th', {colspan: '2', scope: 'rowgroup', id: prefix + 'section-' + section.name},
                                     [section.title + ': ' + section.state])]),
      ...section.entries.map(row)]));
    groups.push(element('tbody', {}, answer.outside.map(row)));
    return groups;
  }

  // The camera's view: the core's examination of the file LOAD read, or else of the bytes
  // SAVE would write now. A typed form's warnings are those listed above SAVE already.
  function showCameraView() {
    const answer = loadedBytes ? ask('examineFile', loadedBytes, view.reveal.checked)
      : ask('cameraView', record, view.reveal.checked);
    const groups = answer.isConfigFile ? cameraViewGroups(answer, 'camera-view-') : [];
    say(view.summary, answer.isConfigFile ? (loadedBytes ? 'The loaded file: ' : 'MMS.CFG as SAVE writes it: ') +
        answer.size + ' bytes, flags ' + answer.flags : '');
    say(view.message, answer.isConfigFile ? (answer.note || '') : answer.message);
    view.entries.replaceChildren(view.entries.tHead, ...groups);
    view.warnings.replaceChildren(...listOf(loadedBytes && answer.warnings ? answer.warnings : []));
  }

  // Everything shown from the record, after each change of it.
  function changed() {
    loadedBytes = null;
    showChecks();
    showCameraView();
  }

  // ---- typing ------------------------------------------------------------------------------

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
  function afterChange(entry, input) {
    const text = ask('acceptText', entry.key, input.value, codePage());
    if (!text.accepted) {
      input.value = shown(record[entry.key]);
      say(entry.message, foreign.has(entry.key) ? foreignNotice(entry.key) : text.message);
      return;
    }
    record[entry.key] = text.bytes;
    const coordinate = ask('checkCoordinate', entry.key, record[entry.key]);
    if (!coordinate.accepted) {
      record[entry.key] = '';
      input.value = '';
    }
    changed();
    say(entry.message, coordinate.message);
    if (foreign.has(entry.key) && !foreignNotice(entry.key)) {
      foreign.delete(entry.key);
      input.classList.remove('foreign');
    }
  }

  // What the entry's bytes need told when typing could not store them, or ''.
  const foreignNotice = (key) => ask('valueNotice', key, record[key], codePage()).message;

  // Another code page shows the same bytes otherwise: the entries, their marks and the
  // camera's view are drawn anew; the record does not change.
  function codePageChanged() {
    showMarkedRecord();
    showCameraView();
  }

  // The record into the controls, each entry whose bytes typing could not store marked
  // and told why.
  function showMarkedRecord() {
    foreign.clear();
    for (const [key, control] of controls) {
      if (control.input && foreignNotice(key)) foreign.add(key);
    }
    showRecord();
    for (const key of foreign) say(controls.get(key).message, foreignNotice(key));
  }

  // ---- SAVE, LOAD and settings files -------------------------------------------------------

  // SAVE refused: the entry that stops it is told why and focused.
  function refuseSave(answer) {
    say(pageMessage, answer.message);
    const control = controls.get(answer.key);
    say(control.message, answer.message);
    control.input.focus();
    control.input.select();
  }

  // The second and later downloads of one visit may arrive under another name.
  let downloads = 0;

  function save() {
    const answer = ask('buildImage', record);
    if (!answer.saved) {
      refuseSave(answer);
      return;
    }
    download(answer.image, 'MMS.CFG');
    downloads += 1;
    say(pageMessage, [answer.message, ask('downloadNotice', downloads).message].filter(Boolean).join('\n'));
  }

  function download(bytes, name) {
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const link = element('a', {href: downloadUrl, download: name});
    document.body.append(link);
    link.click();
    link.remove();
  }

  // A settings file is bytes like the record's texts: one character per byte both ways.
  function exportSettings() {
    const answer = ask('exportSettings', record, exportPasswords.checked);
    download(Uint8Array.from(answer.text, (character) => character.charCodeAt(0)), 'settings.txt');
    say(pageMessage, answer.message);
  }

  async function importSettings(file) {
    const bytes = await fileBytes(file, 'checkSettingsSize');
    if (!bytes) return;
    let text = '';
    for (let start = 0; start < bytes.length; start += 8192)
      text += String.fromCharCode(...bytes.subarray(start, start + 8192));
    const answer = ask('importSettings', record, text, file.name);
    if (!answer.imported) {
      say(pageMessage, [answer.message, ...answer.problems].join('\n'));
      return;
    }
    showAnswerRecord(answer);
  }

  // A record the core read from a file, into the form, with the entries it marks.
  function showAnswerRecord(answer) {
    record = answer.record;
    showMarkedRecord();
    changed();
    say(pageMessage, answer.message);
  }

  // The file's bytes, or nothing when the core's size check refuses it (and says why).
  async function fileBytes(file, sizeCheck) {
    const size = ask(sizeCheck, file.size);
    if (!size.accepted) {
      say(pageMessage, size.message);
      return null;
    }
    return new Uint8Array(await file.arrayBuffer());
  }

  async function load(file) {
    const bytes = await fileBytes(file, 'checkLoadSize');
    if (!bytes) return;
    const answer = ask('decodeImage', record, bytes);
    if (!answer.isConfigFile) {
      say(pageMessage, answer.message);
      return;
    }
    showAnswerRecord(answer);
    loadedBytes = bytes;
    showCameraView();
  }

  function guarded(action) {
    try {
      const result = action();
      if (result && result.catch) result.catch((error) => say(pageMessage, String(error.message || error)));
    } catch (error) {
      say(pageMessage, String(error.message || error));
    }
  }

  // A file chosen in a file entry goes to `action`; the entry is emptied, so that the same
  // file chosen again is read again.
  function whenPicked(input, action) {
    input.addEventListener('change', () => guarded(async () => {
      const file = input.files[0];
      input.value = '';
      if (file) await action(file);
    }));
  }

  // What the page's other scripts (the carrier presets) use of the form, once the core runs:
  // the core's answers, the record, putting a new record into the form, and unpacking data.
  let formReady = null;
  window.pellrowForm = new Promise((resolve) => { formReady = resolve; });
  const formInterface = {
    ask,
    record: () => record,
    replaceRecord(next) {
      record = next;
      showMarkedRecord();
      changed();
    },
    say: (text) => say(pageMessage, text),
    refuseSave,
    cameraViewGroups,
    unpacked,
  };

  // The bytes of a compressed element at the end of the page, once the page is parsed.
  async function unpacked(id) {
    if (document.readyState === 'loading') {
      await new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve, {once: true}));
    }
    const packed = fromBase64(byId(id).textContent);
    return new Uint8Array(await new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer());
  }

  // The 936 pairs' steps, read after the form is usable (936 is offered once they are in).
  async function adoptPairSteps() {
    ask('adoptPairSteps936', await unpacked('codepage-936-steps'));
  }

  // The start: Chinese Simplified (936) for a browser whose language is Chinese, else Western.
  const chineseBrowser = () => (navigator.languages || [navigator.language]).some((tag) => /^zh\b/i.test(tag));

  function start(module) {
    core = module;
    attachForm();
    form.addEventListener('submit', (event) => { event.preventDefault(); guarded(save); });
    whenPicked(loadInput, load);
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      const file = event.dataTransfer.files[0];
      if (file) guarded(() => load(file));
    });
    view.reveal.addEventListener('change', () => guarded(showCameraView));
    exportButton.addEventListener('click', () => guarded(exportSettings));
    whenPicked(importInput, importSettings);
    codePageChoice.addEventListener('change', () => guarded(codePageChanged));
    const usable = () => {
      for (const control of [saveButton, loadInput, exportButton, exportPasswords, importInput, view.reveal])
        control.disabled = false;
      form.setAttribute('aria-busy', 'false');
      document.documentElement.dataset.ready = String(performance.now());
      formReady(formInterface);
      // The checks and the camera's view of the start follow in the next task: the form is
      // usable from here on.
      setTimeout(() => guarded(changed));
    };
    const stepsAdopted = adoptPairSteps().then(() => { codePageChoice.disabled = false; });
    if (chineseBrowser()) {
      // The entries must count and show 936 from the first character typed.
      stepsAdopted.then(() => {
        codePageChoice.value = '936';
        usable();
      }, failed);
    } else {
      usable();
      stepsAdopted.catch((error) => {
        codePageChoice.disabled = false;
        codePageChoice.querySelector('option[value="936"]').disabled = true;
        say(pageMessage, 'Chinese Simplified (936) is not available: ' + (error.message || error));
      });
    }
  }

  // The wasm is the page's own text in base64, compiled and instantiated here at once:
  // nothing is fetched, and the form is usable as soon as the page's script has run.
  const fromBase64 = (text) => (Uint8Array.fromBase64 ? Uint8Array.fromBase64(text)
    : Uint8Array.from(atob(text), (character) => character.charCodeAt(0)));

  function instantiateCore(imports) {
    const code = fromBase64(byId('core-code').textContent);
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
