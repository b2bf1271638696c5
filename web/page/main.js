// The page's start: the core is instantiated, the drawn form gets its behaviour, and the
// parts that show the record listen to its change event (the form first, with a record
// that came in whole, then the checks, then the camera view). The form is usable as soon
// as this has run; what it needs only later (936, the presets) follows.
import {forgetLoadedFile, revealBox, showCameraView} from './camera-view.js';
import {startCard} from './card.js';
import {showChecks} from './checks.js';
import {adoptPairSteps, chineseBrowser, codePageChoice} from './code-pages.js';
import {startCore} from './core.js';
import {byId, guarded, pageMessage, say} from './elements.js';
import {load, save, whenPicked} from './files.js';
import {attachForm, showMarkedRecord} from './form.js';
import {startPresets} from './presets.js';
import {onRecordChange} from './record.js';
import {exportSettings, importSettings} from './settings-files.js';

const form = byId('setup');
const saveButton = byId('save');
const loadInput = byId('load');
const exportButton = byId('export');
const exportPasswords = byId('export-passwords');
const importInput = byId('import');

function start() {
  attachForm();
  onRecordChange(() => showChecks());
  onRecordChange(() => {
    forgetLoadedFile();
    showCameraView();
  });
  form.addEventListener('submit', (event) => { event.preventDefault(); guarded(save); });
  whenPicked(loadInput, load);
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    const file = event.dataTransfer.files[0];
    if (file) guarded(() => load(file));
  });
  revealBox.addEventListener('change', () => guarded(showCameraView));
  exportButton.addEventListener('click', () => guarded(() => exportSettings(exportPasswords.checked)));
  whenPicked(importInput, importSettings);
  // Another code page shows the same bytes otherwise; the record does not change.
  codePageChoice.addEventListener('change', () => guarded(() => {
    showMarkedRecord();
    showCameraView();
  }));
  const usable = () => {
    for (const control of [saveButton, loadInput, exportButton, exportPasswords, importInput, revealBox])
      control.disabled = false;
    form.setAttribute('aria-busy', 'false');
    document.documentElement.dataset.ready = String(performance.now());
    startPresets();
    startCard();
    // The checks and the camera's view of the start follow in the next task: the form is
    // usable from here on.
    setTimeout(() => guarded(() => {
      showChecks();
      showCameraView();
    }));
  };
  const stepsAdopted = adoptPairSteps().then(() => { codePageChoice.disabled = false; });
  if (chineseBrowser()) {
    // The entries must count and show 936 from the first character typed.
    stepsAdopted.then(() => {
      codePageChoice.value = '936';
      usable();
    }, failed);
  } else {
    usable();
    stepsAdopted.catch((error) => {
      codePageChoice.disabled = false;
      codePageChoice.querySelector('option[value="936"]').disabled = true;
      say(pageMessage, 'Chinese Simplified (936) is not available: ' + (error.message || error));
    });
  }
}

const failed = (error) => say(pageMessage, 'Pellrow could not start: ' + error);
startCore().then(start, failed);
