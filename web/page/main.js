// The page's start: the words shown in the browser's language, the core instantiated, the
// drawn form given its behaviour. The form is usable as soon as this has run; what it needs
// only later (the review and camera view of the start, 936, the presets, the card) follows.
// The review and the camera view are shown anew when an entry is left or a control changed
// (the change event), when a whole record comes in, and in another language or code page.
import {forgetLoadedFile, revealBox, showCameraView} from './camera-view.js';
import {startCard} from './card.js';
import {adoptPairSteps, codePageChoice} from './code-pages.js';
import {startCore} from './core.js';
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

function start() {
  attachForm();
  onRecordChange(({replaced}) => {
    forgetLoadedFile();
    if (pageMessage.dataset.next) sayWord(pageMessage, pageMessage.dataset.next);
    if (replaced) showAll();
  });
  document.addEventListener('change', (event) => {
    if (event.target !== languageChoice && event.target !== codePageChoice) guarded(showAll);
  });
  saveButton.addEventListener('click', () => guarded(save));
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
    // The rest follows in the next task: the form is usable from here on.
    setTimeout(() => guarded(() => {
      sayWord(pageMessage, 'status.start', 'status.unsaved');
      showAll();
      startPresets();
      startCard();
    }));
  };
  const stepsAdopted = adoptPairSteps().then(() => { codePageChoice.disabled = false; });
  if (pageLanguage() === 'zh-CN') {
    // The entries must count and show 936 from the first character typed.
    stepsAdopted.then(() => {
      setCodePage(936);
      usable();
    }, failed);
  } else {
    usable();
    stepsAdopted.catch((error) => {
      codePageChoice.disabled = false;
      codePageChoice.querySelector('option[value="936"]').disabled = true;
      say(pageMessage, word('status.no936', error.message || error));
    });
  }
}

const failed = (error) => say(pageMessage, word('status.startFailed', error));
startWords();
startCore().then(start, failed);
