// The review step: what the camera will do, in the core's sentences, with the image SAVE
// would write (or with the opened file, until the form changes), and the core's checks
// before saving parted by severity, listed here and said beside the entry or section each
// is about. They are shown anew when an entry is left (its change event), when a whole
// record comes in, and in another language or code page: never at every key.
import {loadedFile} from './camera-view.js';
import {codePage} from './code-pages.js';
import {ask} from './core.js';
import {byId, element, listOf, say} from './elements.js';
import {controlOf, everyControl, sectionControlOf} from './form.js';
import {currentRecord} from './record.js';
import {pageLanguage, word} from './words.js';

const intro = byId('review-intro');
const sentenceList = byId('review-sentences');
const stopList = byId('checks-stop');
const unusualList = byId('checks-unusual');
const none = byId('checks-none');

function showSentences() {
  const bytes = loadedFile();
  const answer = bytes ? ask('reviewFile', bytes, codePage(), pageLanguage())
    : ask('reviewRecord', currentRecord(), codePage(), pageLanguage());
  const key = bytes ? 'review.opened' : 'review.intro';
  say(intro, word(key));
  intro.dataset.w = key;
  sentenceList.replaceChildren(...answer.sentences.map((sentence) =>
    element('li', {class: 'sentence ' + sentence.action, 'data-topic': sentence.topic}, [sentence.text])));
}

function showChecks() {
  const beside = new Map();
  const parted = {stops: [], unusual: []};
  for (const check of ask('checksBySeverity', currentRecord(), pageLanguage()).checks) {
    const target = check.key ? controlOf(check.key).warning : sectionControlOf(check.section).warning;
    beside.set(target, (beside.has(target) ? beside.get(target) + '\n' : '') + check.message);
    parted[check.severity].push(check.message);
  }
  for (const control of everyControl()) {
    if (control.warning) say(control.warning, beside.get(control.warning) || '');
  }
  stopList.replaceChildren(...listOf(parted.stops));
  unusualList.replaceChildren(...listOf(parted.unusual));
  stopList.parentElement.hidden = parted.stops.length === 0;
  unusualList.parentElement.hidden = parted.unusual.length === 0;
  none.hidden = parted.stops.length + parted.unusual.length > 0;
}

export function showReview() {
  showSentences();
  showChecks();
}

// The sentences of a file, for the step that names an opened file.
export const fileSentences = (bytes) => ask('reviewFile', bytes, codePage(), pageLanguage()).sentences.map((sentence) => sentence.text);
