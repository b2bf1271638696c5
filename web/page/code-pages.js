// The code page the entries' texts are stored in (the choice above the form): the record
// holds bytes, and the entries show them as the chosen code page does. 936 is offered once
// its pairs' steps, carried compressed at the end of the page, are handed to the core.
import {ask, unpacked} from './core.js';
import {byId} from './elements.js';

export const codePageChoice = byId('codepage');

export const codePage = () => Number(codePageChoice.value);

export const shown = (bytes) => ask('shownText', bytes, codePage()).text;

// What an entry's bytes need told when typing could not store them, or ''.
export const foreignNotice = (key, bytes) => ask('valueNotice', key, bytes, codePage()).message;

export async function adoptPairSteps() {
  ask('adoptPairSteps936', await unpacked('codepage-936-steps'));
}

// The start: Chinese Simplified (936) for a browser whose language is Chinese, else Western.
export const chineseBrowser = () => (navigator.languages || [navigator.language]).some((tag) => /^zh\b/i.test(tag));
