// SAVE straight to the camera's SD card, and the check of what is on it, where the browser
// can write to a folder the user picks (showDirectoryPicker). The folder is picked once a
// visit. This script only lists, reads, writes and removes files; what the names and bytes
// mean (the near misses, whether the folder is a card's root, whether the copy reads back
// the same) and every word of it are the core's. Nothing is removed unless the user ticks
// it, and only a copy that reads back byte for byte is reported as saved.
//
// Tests cannot drive the picker: a test that defines window.pellrowCardFolderForTests (a
// function returning a promise of a directory handle) is asked for the folder instead.
import {cameraViewGroups} from './camera-view.js';
import {codePage} from './code-pages.js';
import {ask, bytesText, fromUtf8} from './core.js';
import {byId, element, listOf, pageMessage, say} from './elements.js';
import {refuseSave} from './files.js';
import {currentRecord} from './record.js';
import {joined, pageLanguage, word} from './words.js';

const saveButton = byId('save-to-card');
const checkButton = byId('check-card');
const panel = byId('card');
const folderLine = byId('card-folder');
const chooseButton = byId('card-choose');
const message = byId('card-message');
const question = byId('card-question');
const questionText = byId('card-question-text');
const writeButton = byId('card-write');
const cancelButton = byId('card-cancel');
const nearMissPart = byId('card-near-misses');
const nearMissList = byId('card-near-miss-list');
const removeButton = byId('card-remove');
const cardView = {
  summary: byId('card-view-summary'),
  entries: byId('card-view-entries'),
  warnings: byId('card-view-warnings'),
  review: byId('card-review'),
};

// The camera's file name, written exactly so.
const configName = 'MMS.CFG';
// Names and the core's texts cross as UTF-8 bytes, one character a byte.
const asBytes = (text) => bytesText(new TextEncoder().encode(text));

let folder = null;  // the folder the user chose, for the rest of the visit
let working = false;

const tell = (text) => say(message, text);

function pickFolder() {
  if (typeof window.pellrowCardFolderForTests === 'function') return window.pellrowCardFolderForTests();
  return window.showDirectoryPicker({id: 'pellrow-card', mode: 'readwrite'});
}

// The folder chosen this visit, or a new choice; null when the user chose none.
async function chosenFolder(again = false) {
  if (folder && !again) return folder;
  try {
    folder = await pickFolder();
  } catch (error) {
    if (error.name === 'AbortError') return folder;
    throw error;
  }
  folderLine.textContent = word('card.folder', folder.name || word('card.theCard'));
  chooseButton.hidden = false;
  return folder;
}

// Writing asks the browser's permission once for the folder; a refusal is a failure.
async function writePermitted(handle) {
  if (!handle.queryPermission) return true;
  const options = {mode: 'readwrite'};
  if (await handle.queryPermission(options) === 'granted') return true;
  return (await handle.requestPermission(options)) === 'granted';
}

// The folder's names with their kinds, and each folder's names one level down.
async function listFolder(handle) {
  const listing = [];
  for await (const [name, entry] of handle.entries()) {
    const item = {name: asBytes(name), kind: entry.kind};
    if (entry.kind === 'directory') {
      item.inside = [];
      // A folder the browser may not list (the system's own) holds nothing to name.
      try {
        for await (const inner of entry.keys()) item.inside.push(asBytes(inner));
      } catch (error) {
        item.inside = [];
      }
    }
    listing.push(item);
  }
  return listing;
}

// MMS.CFG's first bytes, as many as the core reads of a file (`span`), and its size.
async function readConfig(handle, span) {
  const file = await (await handle.getFileHandle(configName)).getFile();
  return {bytes: new Uint8Array(await file.slice(0, span).arrayBuffer()), size: file.size};
}

// The folder as the core sees it: its findings, with MMS.CFG examined when it is there.
async function examineFolder(handle) {
  const listing = await listFolder(handle);
  const found = ask('checkCardFolder', listing, pageLanguage());
  let read = null;
  if (found.config === 'file') {
    try {
      read = await readConfig(handle, found.readSpan);
    } catch (error) {
      read = null;
    }
  }
  const answer = ask('checkCard', listing, read ? read.bytes : null, read ? read.size : 0, pageLanguage());
  return {answer, read};
}

// The near misses, each with a box to tick for removal; none is ticked at first.
function showNearMisses(answer) {
  nearMissList.replaceChildren(...answer.nearMisses.map((nearMiss, index) => element('li', {}, [
    element('label', {}, [
      element('input', {type: 'checkbox', name: 'card-remove', id: 'card-remove-' + index,
                        'data-folder': fromUtf8(nearMiss.folder), 'data-name': fromUtf8(nearMiss.name)}),
      ' ' + fromUtf8(nearMiss.message)])])));
  nearMissPart.hidden = answer.nearMisses.length === 0;
}

// What the camera reads from the file on the card, as the camera view shows a file.
function showCardView(read) {
  const groups = [];
  cardView.summary.textContent = '';
  cardView.warnings.replaceChildren();
  cardView.review.replaceChildren();
  if (read) {
    const view = ask('examineFile', read.bytes, false, pageLanguage());
    if (view.isConfigFile) {
      cardView.summary.textContent = word('view.loaded', read.size);
      const review = ask('reviewFile', read.bytes, codePage(), pageLanguage());
      cardView.review.append(...listOf(review.sentences.map((sentence) => sentence.text)));
      groups.push(...cameraViewGroups(view, 'card-view-'));
      if (view.warnings.length)
        cardView.warnings.append(element('ul', {}, view.warnings.map((text) => element('li', {}, [fromUtf8(text)]))));
    }
  }
  cardView.entries.replaceChildren(cardView.entries.tHead, ...groups);
  cardView.entries.hidden = groups.length === 0;
}

function clearQuestion() {
  question.hidden = true;
  questionText.textContent = '';
}

// The browser's error as the kind of failure the core words.
function failureKind(error) {
  switch (error && error.name) {
    case 'NotAllowedError':
    case 'SecurityError': return 'permission';
    case 'QuotaExceededError': return 'full';
    case 'NotFoundError': return 'removed';
    default: return 'other';
  }
}

function sayFailure(error) {
  const detail = asBytes(String(error && (error.message || error.name) || error));
  const text = fromUtf8(ask('cardFailure', failureKind(error), detail, pageLanguage()).message);
  tell(text);
  say(pageMessage, text);
}

// Writes the form's image as MMS.CFG, reads it back and has the core compare the two.
async function writeToCard(handle) {
  const built = ask('buildImage', currentRecord());
  if (!built.saved) {
    tell(refuseSave(built));
    return;
  }
  const image = built.image;
  if (!await writePermitted(handle)) {
    sayFailure({name: 'NotAllowedError'});
    return;
  }
  const file = await handle.getFileHandle(configName, {create: true});
  const writable = await file.createWritable();
  try {
    await writable.write(image);
    await writable.close();
  } catch (error) {
    await writable.abort().catch(() => {});
    throw error;
  }
  // One byte more than was written, so that a longer file shows as such.
  const copy = await file.getFile();
  const readBack = new Uint8Array(await copy.slice(0, image.length + 1).arrayBuffer());
  const verdict = ask('compareCardCopy', image, readBack, pageLanguage());
  const text = fromUtf8(verdict.message);
  tell(text);
  say(pageMessage, text);
  panel.dataset.saved = String(verdict.same);
  const {answer, read} = await examineFolder(handle);
  showNearMisses(answer);
  showCardView(verdict.same ? read : null);
}

async function saveToCard() {
  clearQuestion();
  delete panel.dataset.saved;
  panel.hidden = false;
  const built = ask('buildImage', currentRecord());
  if (!built.saved) {
    tell(refuseSave(built));
    return;
  }
  const handle = await chosenFolder();
  if (!handle) {
    tell(word('card.noFolderNothingWritten'));
    return;
  }
  const {answer, read} = await examineFolder(handle);
  showNearMisses(answer);
  showCardView(read);
  if (answer.config === 'notAFile') {
    tell(fromUtf8(answer.configMessage));
    return;
  }
  // Before anything is written: the doubtful folder and the file to be replaced.
  const doubts = [];
  if (!answer.looksLikeRoot) doubts.push(fromUtf8(answer.rootMessage));
  if (answer.replaceMessage) doubts.push(fromUtf8(answer.replaceMessage));
  if (doubts.length === 0) {
    await writeToCard(handle);
    return;
  }
  tell('');
  questionText.textContent = doubts.join('\n');
  say(writeButton, word(answer.looksLikeRoot ? 'card.replace' : 'card.writeAnyway'));
  question.hidden = false;
  writeButton.focus();
}

async function checkCard() {
  clearQuestion();
  delete panel.dataset.saved;
  panel.hidden = false;
  const handle = await chosenFolder();
  if (!handle) {
    tell(word('card.noFolder'));
    return;
  }
  const {answer, read} = await examineFolder(handle);
  const texts = [fromUtf8(answer.message)];
  if (!answer.looksLikeRoot) texts.push(fromUtf8(answer.rootMessage));
  tell(texts.join('\n'));
  panel.dataset.state = answer.state;
  showNearMisses(answer);
  showCardView(answer.config === 'file' ? read : null);
}

// Removes the near misses the user ticked, and nothing else.
async function removeTicked() {
  const ticked = [...nearMissList.querySelectorAll('input[name="card-remove"]:checked')];
  const removed = [];
  for (const box of ticked) {
    const {folder: inFolder, name} = box.dataset;
    const parent = inFolder ? await folder.getDirectoryHandle(inFolder) : folder;
    await parent.removeEntry(name);
    removed.push(inFolder ? inFolder + '/' + name : name);
  }
  const {answer} = await examineFolder(folder);
  showNearMisses(answer);
  tell(removed.length ? word('card.removed', joined(removed)) : word('card.tickFirst'));
}

// Each action runs alone; a failure of the browser's file system is told, and the form
// keeps everything.
function run(action) {
  return () => {
    if (working) return;
    working = true;
    panel.setAttribute('aria-busy', 'true');
    action().catch(sayFailure).finally(() => {
      working = false;
      panel.setAttribute('aria-busy', 'false');
    });
  };
}

// The card's buttons, where the browser can write to a folder the user picks.
export function startCard() {
  if (typeof window.showDirectoryPicker !== 'function') return;
  saveButton.addEventListener('click', run(saveToCard));
  checkButton.addEventListener('click', run(checkCard));
  writeButton.addEventListener('click', run(async () => {
    clearQuestion();
    await writeToCard(folder);
  }));
  cancelButton.addEventListener('click', () => {
    clearQuestion();
    tell(word('card.nothingWritten'));
  });
  chooseButton.addEventListener('click', run(async () => {
    clearQuestion();
    if (await chosenFolder(true)) await checkCard();
  }));
  removeButton.addEventListener('click', run(removeTicked));
  saveButton.hidden = checkButton.hidden = false;
  saveButton.disabled = checkButton.disabled = false;
}

