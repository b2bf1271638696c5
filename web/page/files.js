// SAVE and LOAD: the core's image of the record handed to the browser as a download, and a
// chosen or dropped file read into the record after the core's size check. Also what the
// settings files use of the same: the download and the file's bytes.
import {showLoadedFile} from './camera-view.js';
import {ask} from './core.js';
import {element, guarded, pageMessage, say} from './elements.js';
import {controlOf} from './form.js';
import {currentRecord, replaceRecord} from './record.js';

let downloadUrl = null;

// SAVE refused: the entry that stops it is told why and focused.
export function refuseSave(answer) {
  say(pageMessage, answer.message);
  const control = controlOf(answer.key);
  say(control.message, answer.message);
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
  say(pageMessage, [answer.message, ask('downloadNotice', downloads).message].filter(Boolean).join('\n'));
}

export function download(bytes, name) {
  if (downloadUrl) URL.revokeObjectURL(downloadUrl);
  downloadUrl = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  const link = element('a', {href: downloadUrl, download: name});
  document.body.append(link);
  link.click();
  link.remove();
}

// The file's bytes, or nothing when the core's size check refuses it (and says why).
export async function fileBytes(file, sizeCheck) {
  const size = ask(sizeCheck, file.size);
  if (!size.accepted) {
    say(pageMessage, size.message);
    return null;
  }
  return new Uint8Array(await file.arrayBuffer());
}

// A record the core read from a file, into the form, with the core's message.
export function showAnswerRecord(answer) {
  replaceRecord(answer.record);
  say(pageMessage, answer.message);
}

export async function load(file) {
  const bytes = await fileBytes(file, 'checkLoadSize');
  if (!bytes) return;
  const answer = ask('decodeImage', currentRecord(), bytes);
  if (!answer.isConfigFile) {
    say(pageMessage, answer.message);
    return;
  }
  showAnswerRecord(answer);
  showLoadedFile(bytes);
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
