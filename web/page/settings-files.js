// EXPORT SETTINGS and IMPORT SETTINGS: the record as mmscfg's settings file and back. A
// settings file is bytes like the record's texts: one character per byte both ways.
import {ask} from './core.js';
import {pageMessage, say} from './elements.js';
import {download, fileBytes, showAnswerRecord} from './files.js';
import {currentRecord} from './record.js';

export function exportSettings(withPasswords) {
  const answer = ask('exportSettings', currentRecord(), withPasswords);
  download(Uint8Array.from(answer.text, (character) => character.charCodeAt(0)), 'settings.txt');
  say(pageMessage, answer.message);
}

export async function importSettings(file) {
  const bytes = await fileBytes(file, 'checkSettingsSize');
  if (!bytes) return;
  let text = '';
  for (let start = 0; start < bytes.length; start += 8192)
    text += String.fromCharCode(...bytes.subarray(start, start + 8192));
  const answer = ask('importSettings', currentRecord(), text, file.name);
  if (!answer.imported) {
    say(pageMessage, [answer.message, ...answer.problems].join('\n'));
    return;
  }
  showAnswerRecord(answer);
}
