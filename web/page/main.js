// The page's start: the words shown in the browser's language, the core started in the
// background, the drawn form given its behaviour. The form is usable as soon as this has
// run (a question to the core before it has started starts it at once); what follows once
// the core has started: the review and camera view of the start, 936, the presets, the card.
// The review and the camera view are shown anew when an entry is left or a control changed
// (the change event), when a whole record comes in, and in another language or code page.
import {forgetLoadedFile, revealBox, showCameraView} from './camera-view.js';
import {startCard} from './card.js';
import {adoptPairSteps, codePageChoice} from './code-pages.js';
import {coreStarted, startCore} from './core.js';
import {byId, guarded, pageMessage, say, sayWord} from './elements.js';
import {load, save, whenDropped, whenPicked} from './files.js';
import {attachForm, showEntryWords, showMarkedRecord} from './form.js';
import {deliveryChoices, setCodePage, startGuide} from './guide.js';
import {startPresets} from './presets.js';
import {onRecordChange} from './record.js';
import {showReview} from './review.js';
import {exportSettings, importSettings} from './settings-files.js';
import {languageChoice, onLanguageChange, pageLanguage, startWords, word} from './words.js';

const form = byId('setup');
const saveButton = byId('save');
const loadInput = byId('load');
const exportButton = byId('export');
const exportPasswords = byId('export-passwords');
const importInput = byId('import');

function showAll() {
  showReview();
  showCameraView();
}

// Pressing on another control leaves the entry, whose change event comes between the press
// and the release: the checks shown then would move the page under the pointer, and the
// click would land on something else. While a press is held, they wait for its click (or,
// where the release makes none, for the task after the release).
let pressHeld = false;
let showAfterPress = false;
function showOnceReleased() {
  if (!pressHeld) {
    guarded(showAll);
    return;
  }
  showAfterPress = true;
}
function showHeldBack() {
  if (!showAfterPress) return;
  showAfterPress = false;
  guarded(showAll);
}
document.addEventListener('pointerdown', () => { pressHeld = true; }, true);
for (const type of ['pointerup', 'pointercancel']) {
  document.addEventListener(type, () => {
    pressHeld = false;
    setTimeout(showHeldBack);
  }, true);
}
document.addEventListener('click', showHeldBack);

function start() {
  attachForm();
  onRecordChange(({replaced}) => {
    forgetLoadedFile();
    if (pageMessage.dataset.next) sayWord(pageMessage, pageMessage.dataset.next);
    if (replaced) showAll();
  });
  document.addEventListener('change', (event) => {
    if (event.target !== languageChoice && event.target !== codePageChoice) showOnceReleased();
  });
  saveButton.addEventListener('click', () => guarded(save));
  // A control the keyboard reaches is shown whole above the status bar, also where the
  // browser would leave it partly below the scroller's edge.
  const scroller = byId('page');
  scroller.addEventListener('focusin', (event) => {
    const edge = scroller.getBoundingClientRect().bottom;
    if (event.target.getBoundingClientRect().bottom > edge) event.target.scrollIntoView({block: 'nearest'});
  });
  whenPicked(loadInput, load);
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    guarded(() => whenDropped(event, load));
  });
  revealBox.addEventListener('change', () => guarded(showCameraView));
  exportButton.addEventListener('click', () => guarded(() => exportSettings(exportPasswords.checked)));
  whenPicked(importInput, importSettings);
  // Another code page shows the same bytes otherwise; the record does not change.
  startGuide(() => {
    showMarkedRecord();
    showAll();
  });
  onLanguageChange(() => guarded(() => {
    showEntryWords();
    showAll();
  }));
  const usable = () => {
    for (const control of [saveButton, loadInput, exportButton, exportPasswords, importInput, revealBox, languageChoice,
                           byId('start-new'), ...deliveryChoices])
      control.disabled = false;
    form.setAttribute('aria-busy', 'false');
    document.documentElement.dataset.ready = String(performance.now());
    // The rest follows once the core has started: the form is usable from here on.
    coreStarted().then(() => guarded(() => {
      sayWord(pageMessage, 'status.start', 'status.unsaved');
      showAll();
      startPresets();
      startCard();
    }), failed);
  };
  // 936's steps, once the core has started: what did not adopt them, or nothing. A core that
  // did not start is said by `failed`.
  const stepsMissing = coreStarted().then(async () => {
    try {
      await adoptPairSteps();
    } catch (error) {
      return error;
    }
    codePageChoice.disabled = false;
    return null;
  });
  if (pageLanguage() === 'zh-CN') {
    // The entries must count and show 936 from the first character typed.
    stepsMissing.then((missing) => {
      if (missing) throw missing;
      setCodePage(936);
      usable();
    }).catch(failed);
  } else {
    usable();
    stepsMissing.then((missing) => {
      if (!missing) return;
      codePageChoice.disabled = false;
      codePageChoice.querySelector('option[value="936"]').disabled = true;
      say(pageMessage, word('status.no936', missing.message || missing));
    }, () => {});
  }
}

const failed = (error) => say(pageMessage, word('status.startFailed', error.message || error));
startWords();
startCore();
start();
