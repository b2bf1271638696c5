// What the camera will read: the core's examination of the file LOAD read, until the record
// changes, or else of the bytes SAVE would write now, in the page's words. A typed form's
// checks are the review's, so only a loaded file's findings are listed here.
import {shown} from './code-pages.js';
import {ask, fromUtf8} from './core.js';
import {byId, element, listOf, say} from './elements.js';
import {currentRecord} from './record.js';
import {pageLanguage, word} from './words.js';

const view = {
  summary: byId('camera-view-summary'),
  reveal: byId('camera-view-reveal'),
  message: byId('camera-view-message'),
  entries: byId('camera-view-entries'),
  warnings: byId('camera-view-warnings'),
};

export const revealBox = view.reveal;

let loadedBytes = null;  // the file LOAD read, until the form changes

export const loadedFile = () => loadedBytes;

export function forgetLoadedFile() { loadedBytes = null; }

export function showLoadedFile(bytes) {
  loadedBytes = bytes;
  showCameraView();
}

function shownValue(entry) {
  if (!entry.written) return word('view.unwritten');
  if (entry.hidden) return word('view.hidden');
  return entry.text !== undefined ? '"' + shown(entry.text) + '"' : entry.shown;
}

// The camera's view of a file, one group of rows a section and one for the entries
// outside every section; each value's cell is named PREFIX + its key.
export function cameraViewGroups(answer, prefix) {
  const row = (entry) => {
    const cell = element('td', {id: prefix + entry.key}, [shownValue(entry)]);
    if (entry.unread) cell.append(' ', element('span', {class: 'unread'}, ['(' + word('view.unread') + ')']));
    return element('tr', {}, [element('th', {scope: 'row'}, [word('name.' + entry.key)]), cell]);
  };
  const groups = answer.sections.map((section) => element('tbody', {}, [
    element('tr', {}, [element('th', {colspan: '2', scope: 'rowgroup', id: prefix + 'section-' + section.name},
                                   [word('section.' + section.name) + ': ' + word(section.state === 'on' ? 'view.on' : 'view.off')])]),
    ...section.entries.map(row)]));
  groups.push(element('tbody', {}, answer.outside.map(row)));
  return groups;
}

export function showCameraView() {
  const answer = loadedBytes ? ask('examineFile', loadedBytes, view.reveal.checked, pageLanguage())
    : ask('cameraView', currentRecord(), view.reveal.checked, pageLanguage());
  const groups = answer.isConfigFile ? cameraViewGroups(answer, 'camera-view-') : [];
  say(view.summary, answer.isConfigFile ? word(loadedBytes ? 'view.loaded' : 'view.saving', answer.size) : '');
  say(view.message, answer.isConfigFile ? (answer.empty ? word('view.empty') : '')
    : word('status.saveRefused', word('name.' + answer.key)));
  view.entries.replaceChildren(view.entries.tHead, ...groups);
  view.warnings.replaceChildren(...listOf(loadedBytes && answer.warnings ? answer.warnings.map(fromUtf8) : []));
}
