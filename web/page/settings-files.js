// EXPORT SETTINGS and IMPORT SETTINGS: the record as mmscfg's settings file and back. A
// settings file is bytes like the record's texts: one character per byte both ways. An
// imported file that leaves passwords out (exported without them) may leave the form's
// empty, and the status says which.
import {ask} from './core.js';
import {pageMessage, say} from './elements.js';
import {download, fileBytes} from './files.js';
import {currentRecord, replaceRecord} from './record.js';
import {joined, word} from './words.js';

export function exportSettings(withPasswords) {
  const answer = ask('exportSettings', currentRecord(), withPasswords);
  download(Uint8Array.from(answer.text, (character) => character.charCodeAt(0)), 'settings.txt');
  say(pageMessage, word(withPasswords ? 'status.exported' : 'status.exportedNoPasswords'));
}

export async function importSettings(file) {
  const bytes = await fileBytes(file, 'checkSettingsSize');
  if (!bytes) return;
  let text = '';
  for (let start = 0; start < bytes.length; start += 8192)
    text += String.fromCharCode(...bytes.subarray(start, start + 8192));
  const answer = ask('importSettings', currentRecord(), text, file.name);
  if (!answer.imported) {
    say(pageMessage, [word('status.importRefused', file.name), ...answer.problems].join('\n'));
    return;
  }
  replaceRecord(answer.record);
  const empty = answer.emptyPasswords.map((key) => word('name.' + key));
  say(pageMessage, word('status.imported', file.name) +
      (empty.length ? ' ' + word('status.importNoPasswords', joined(empty)) : ''));
}
