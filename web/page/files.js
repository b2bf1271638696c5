// SAVE and LOAD: the core's image of the record handed to the browser as a download, and a
// chosen or dropped file read into the record after the core's size check; each outcome in
// the status bar, in the page's words, and an opened file named in the start step with what
// it sets. Also what the settings files use of the same: the download and the file's bytes.
import {showLoadedFile} from './camera-view.js';
import {ask} from './core.js';
import {byId, element, guarded, listOf, pageMessage, say} from './elements.js';
import {controlOf} from './form.js';
import {currentRecord, replaceRecord} from './record.js';
import {fileSentences} from './review.js';
import {word} from './words.js';

const opened = byId('opened');

let downloadUrl = null;

// SAVE refused: the entry that stops it is told why and focused.
export function refuseSave(answer) {
  const said = word('status.saveRefused', word('name.' + answer.key));
  say(pageMessage, said);
  const control = controlOf(answer.key);
  say(control.message, said);
  control.input.focus();
  control.input.select();
}

// The second and later downloads of one visit may arrive under another name.
let downloads = 0;

export function save() {
  const answer = ask('buildImage', currentRecord());
  if (!answer.saved) {
    refuseSave(answer);
    return;
  }
  download(answer.image, 'MMS.CFG');
  downloads += 1;
  say(pageMessage, word('status.saved') + (downloads > 1 ? ' ' + word('status.savedAgain') : ''));
  pageMessage.dataset.next = 'status.changedSinceSave';
}

export function download(bytes, name) {
  if (downloadUrl) URL.revokeObjectURL(downloadUrl);
  downloadUrl = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  const link = element('a', {href: downloadUrl, download: name});
  document.body.append(link);
  link.click();
  link.remove();
}

// The file's bytes, or nothing when the core's size check refuses it (and the page says why).
export async function fileBytes(file, sizeCheck) {
  if (!ask(sizeCheck, file.size).accepted) {
    say(pageMessage, word('status.tooLarge', file.name));
    return null;
  }
  return new Uint8Array(await file.arrayBuffer());
}

export async function load(file) {
  const bytes = await fileBytes(file, 'checkLoadSize');
  if (!bytes) return;
  const answer = ask('decodeImage', currentRecord(), bytes);
  if (!answer.isConfigFile) {
    say(pageMessage, word('status.notConfig', file.name));
    return;
  }
  replaceRecord(answer.record);
  showLoadedFile(bytes);
  say(pageMessage, word('status.opened', file.name));
  opened.replaceChildren(element('p', {}, [word('start.opened', file.name)]), ...listOf(fileSentences(bytes)));
}

// What a drop holds: one file goes to `action`; several files, or a folder, are told and
// change nothing.
export function whenDropped(event, action) {
  const items = [...(event.dataTransfer.items || [])].filter((item) => item.kind === 'file');
  const files = event.dataTransfer.files;
  if (items.length > 1 || files.length > 1) {
    say(pageMessage, word('status.dropMany'));
    return;
  }
  const entry = items.length && items[0].webkitGetAsEntry ? items[0].webkitGetAsEntry() : null;
  if (entry && entry.isDirectory) {
    say(pageMessage, word('status.dropFolder'));
    return;
  }
  if (files.length === 1) return action(files[0]);
}

// A file chosen in a file entry goes to `action`; the entry is emptied, so that the same
// file chosen again is read again.
export function whenPicked(input, action) {
  input.addEventListener('change', () => guarded(async () => {
    const file = input.files[0];
    input.value = '';
    if (file) await action(file);
  }));
}
