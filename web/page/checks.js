// The core's checks before saving, beside the entries and sections they are about and
// listed above SAVE, after every change of the record. They never stop SAVE.
import {ask} from './core.js';
import {byId, listOf, say} from './elements.js';
import {controlOf, everyControl, sectionControlOf} from './form.js';
import {currentRecord} from './record.js';

const warningList = byId('warnings');

export function showChecks() {
  const beside = new Map();
  const list = [];
  for (const warning of ask('checksBeforeSaving', currentRecord()).warnings) {
    const target = warning.key ? controlOf(warning.key).warning : sectionControlOf(warning.section).warning;
    beside.set(target, (beside.has(target) ? beside.get(target) + '\n' : '') + warning.message);
    list.push(warning.message);
  }
  for (const control of everyControl()) {
    if (control.warning) say(control.warning, beside.get(control.warning) || '');
  }
  warningList.replaceChildren(...listOf(list));
  warningList.parentElement.hidden = list.length === 0;
}
