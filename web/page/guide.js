// The guided steps around the form: "Set up a camera", the choice of how photos are sent
// (each choice opens the sections it needs, and of the recipients only the entries it
// uses), and the question before another code page would show typed text otherwise.
import {codePageChoice, shown} from './code-pages.js';
import {byId, guarded, pageMessage, say, sayWord} from './elements.js';
import {changeSection, controlOf, textEntries} from './form.js';
import {currentRecord, restartRecord} from './record.js';
import {joined, word} from './words.js';

const sectionsOf = {mms: ['mms', 'send_to'], email: ['email', 'cellular', 'send_to'],
                    both: ['mms', 'email', 'cellular', 'send_to']};
const recipientsOf = {mms: ['send_to.phone1', 'send_to.phone2'], email: ['send_to.email1', 'send_to.email2'],
                      both: ['send_to.phone1', 'send_to.phone2', 'send_to.email1', 'send_to.email2']};
const allRecipients = recipientsOf.both;

export const deliveryChoices = [...document.querySelectorAll('input[name="delivery"]')];

function chooseDelivery(way) {
  for (const section of sectionsOf[way]) changeSection(section, true);
  for (const key of allRecipients) controlOf(key).input.closest('.entry').hidden = !recipientsOf[way].includes(key);
}

function startNew() {
  restartRecord();
  for (const choice of deliveryChoices) choice.checked = false;
  for (const key of allRecipients) controlOf(key).input.closest('.entry').hidden = false;
  byId('opened').replaceChildren();
  sayWord(pageMessage, 'status.new', 'status.unsaved');
  byId('step-carrier').scrollIntoView({block: 'start'});
  byId('preset-country-filter').focus({preventScroll: true});
}

// The code page asked about: switching when a typed text would read otherwise waits for
// the user's answer, and until then nothing changes.
const question = byId('codepage-question');
const questionText = byId('codepage-question-text');
let chosenPage = Number(codePageChoice.value);
let asked = null;

function codePageName(page) { return codePageChoice.querySelector(`option[value="${page}"]`).textContent; }

function askCodePage(switched) {
  const next = Number(codePageChoice.value);
  if (next === chosenPage) return;
  const record = currentRecord();
  const changed = textEntries().filter((control) => record[control.key] !== '' &&
                                                    shown(record[control.key], chosenPage) !== shown(record[control.key], next));
  if (changed.length === 0) {
    chosenPage = next;
    switched();
    return;
  }
  codePageChoice.value = String(chosenPage);
  asked = next;
  say(questionText, word('codepage.question', codePageName(next), joined(changed.map((control) => word('name.' + control.key)))));
  question.hidden = false;
  byId('codepage-switch').focus();
}

export function startGuide(switched) {
  byId('start-new').addEventListener('click', () => guarded(startNew));
  for (const choice of deliveryChoices) choice.addEventListener('change', () => guarded(() => chooseDelivery(choice.value)));
  codePageChoice.addEventListener('change', () => guarded(() => askCodePage(switched)));
  byId('codepage-switch').addEventListener('click', () => guarded(() => {
    question.hidden = true;
    codePageChoice.value = String(asked);
    chosenPage = asked;
    switched();
    codePageChoice.focus();
  }));
  byId('codepage-keep').addEventListener('click', () => {
    question.hidden = true;
    codePageChoice.focus();
  });
}

// The code page chosen without a question (the start of a Chinese page).
export function setCodePage(page) {
  codePageChoice.value = String(page);
  chosenPage = page;
}
