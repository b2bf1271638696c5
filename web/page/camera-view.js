// What the camera will read: the core's examination of the file LOAD read, until the record
// changes, or else of the bytes SAVE would write now. A typed form's warnings are those
// listed above SAVE already, so only a loaded file's are listed here.
import {shown} from './code-pages.js';
import {ask} from './core.js';
import {byId, element, listOf, say} from './elements.js';
import {currentRecord} from './record.js';

const view = {
  summary: byId('camera-view-summary'),
  reveal: byId('camera-view-reveal'),
  message: byId('camera-view-message'),
  entries: byId('camera-view-entries'),
  warnings: byId('camera-view-warnings'),
};

export const revealBox = view.reveal;

let loadedBytes = null;  // the file LOAD read, until the form changes

export function forgetLoadedFile() { loadedBytes = null; }

export function showLoadedFile(bytes) {
  loadedBytes = bytes;
  showCameraView();
}

// The camera's view of a file, one group of rows a section and one for the entries
// outside every section; each value's cell is named PREFIX + its key.
export function cameraViewGroups(answer, prefix) {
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

export function showCameraView() {
  const answer = loadedBytes ? ask('examineFile', loadedBytes, view.reveal.checked)
    : ask('cameraView', currentRecord(), view.reveal.checked);
  const groups = answer.isConfigFile ? cameraViewGroups(answer, 'camera-view-') : [];
  say(view.summary, answer.isConfigFile ? (loadedBytes ? 'The loaded file: ' : 'MMS.CFG as SAVE writes it: ') +
      answer.size + ' bytes, flags ' + answer.flags : '');
  say(view.message, answer.isConfigFile ? (answer.note || '') : answer.message);
  view.entries.replaceChildren(view.entries.tHead, ...groups);
  view.warnings.replaceChildren(...listOf(loadedBytes && answer.warnings ? answer.warnings : []));
}
