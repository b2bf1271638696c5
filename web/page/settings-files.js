// EXPORT SETTINGS and IMPORT SETTINGS: the record as mmscfg's settings file and back. A
// settings file is bytes like the record's texts: one character per byte both ways. An
// imported file that leaves passwords out (exported without them) may leave the form's
// empty, and the status says which.
import {ask, fromUtf8, textBytes} from './core.js';
import {pageMessage, say} from './elements.js';
import {download, fileBytes} from './files.js';
import {currentRecord, replaceRecord} from './record.js';
import {joined, pageLanguage, word} from './words.js';

export function exportSettings(withPasswords) {
  const answer = ask('exportSettings', currentRecord(), withPasswords);
  download(textBytes(answer.text), 'settings.txt');
  say(pageMessage, word(withPasswords ? 'status.exported' : 'status.exportedNoPasswords'));
}

export async function importSettings(file) {
  const bytes = await fileBytes(file, 'checkSettingsSize');
  if (!bytes) return;
  const answer = ask('importSettings', currentRecord(), bytes, file.name, pageLanguage());
  if (!answer.imported) {
    say(pageMessage, [word('status.importRefused', file.name), ...answer.problems.map(fromUtf8)].join('\n'));
    return;
  }
  replaceRecord(answer.record);
  const empty = answer.emptyPasswords.map((key) => word('name.' + key));
  say(pageMessage, word('status.imported', file.name) +
      (empty.length ? ' ' + word('status.importNoPasswords', joined(empty)) : ''));
}
