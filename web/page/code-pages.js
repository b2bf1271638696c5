// The code page the entries' texts are stored in (the choice under More): the record holds
// bytes, and the entries show them as the chosen code page does. 936 is offered once its
// pairs' steps, carried compressed at the end of the page, are handed to the core.
import {ask, unpacked} from './core.js';
import {byId} from './elements.js';
import {word} from './words.js';

export const codePageChoice = byId('codepage');

export const codePage = () => Number(codePageChoice.value);

export const shown = (bytes, page = codePage()) => ask('shownText', bytes, page).text;

// Whether an entry's bytes are what typing in the chosen code page could store.
export const typable = (key, bytes) => ask('valueNotice', key, bytes, codePage()).accepted;

// Steps the core does not take are a damaged copy of the page: 936 is then not offered.
export async function adoptPairSteps() {
  if (!ask('adoptPairSteps936', await unpacked('codepage-936-steps')).accepted) throw new Error(word('status.pageDamaged'));
}
