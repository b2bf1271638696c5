// The carrier step. The page carries mmscfg's preset table at the end of its body (gzip,
// base64); once the form is usable and the page is parsed, this module has it unpacked,
// hands it to the core, and fills the two choosers: the countries by name in the page's
// language (the core sorts them and finds them by name, code or common alias), the carriers
// of the chosen country. Choosing a carrier has the core replace the whole carrier block of
// the record; the sections it filled are opened for change, and the core's messages say what
// was filled and what the data lacks. "My carrier is not listed" opens MMS and Internet for
// entering the settings by hand.
import {ask, fromUtf8, unpacked} from './core.js';
import {byId, guarded, say} from './elements.js';
import {changeSection, controlOf} from './form.js';
import {currentRecord, replaceRecord} from './record.js';
import {onLanguageChange, pageLanguage, word} from './words.js';

const status = byId('preset-status');
const message = byId('preset-message');
const countryFilter = byId('preset-country-filter');
const countryChooser = byId('preset-country');
const providerFilter = byId('preset-provider-filter');
const providerChooser = byId('preset-provider');
const notListed = byId('preset-not-listed');

// The table's texts are UTF-8, as the core's are.
const matches = (text, wanted) => text.toLowerCase().includes(wanted.trim().toLowerCase());

const presetsOf = new Map();  // country code -> [{index, provider, refusal}], in the table's order
let carriers = 0;

function option(value, text, disabled = false) {
  const element = document.createElement('option');
  element.value = value;
  element.textContent = text;
  element.disabled = disabled;
  return element;
}

function showCountries() {
  const query = countryFilter.value.trim();
  const shown = ask(query ? 'findCountries' : 'presetCountries', ...(query ? [query] : []), pageLanguage()).countries;
  // A query chooses the country it finds best; without one the choice stays.
  const chosen = query && shown.length ? shown[0].code : countryChooser.value;
  countryChooser.replaceChildren(
    option('', word(shown.length ? 'carrier.chooseCountry' : 'carrier.noCountry')),
    ...shown.map((country) => option(country.code, country.name)));
  countryChooser.value = shown.some((country) => country.code === chosen) ? chosen : '';
  showProviders();
}

// A carrier the file cannot hold is listed as such and cannot be chosen.
function showProviders() {
  const presets = presetsOf.get(countryChooser.value);
  const shown = presets ? presets.filter((preset) => matches(preset.provider, providerFilter.value)) : [];
  const chosen = providerChooser.value;
  providerChooser.replaceChildren(
    option('', word(!presets ? 'carrier.chooseCountryFirst' : shown.length ? 'carrier.chooseCarrier' : 'carrier.noCarrier')),
    ...shown.map((preset) => option(String(preset.index),
      preset.refusal ? word('carrier.cannotUse', preset.provider) : preset.provider, preset.refusal)));
  providerChooser.value = shown.some((preset) => String(preset.index) === chosen) ? chosen : '';
  providerChooser.disabled = providerFilter.disabled = !presets;
}

function sayMessages(texts) {
  message.replaceChildren(...texts.map((text) => {
    const line = document.createElement('p');
    line.textContent = text;
    return line;
  }));
}

function apply() {
  if (providerChooser.value === '') return;
  const answer = ask('replaceCarrier', currentRecord(), Number(providerChooser.value), pageLanguage());
  if (answer.applied) {
    for (const section of answer.filled) answer.record[section] = 1;
    replaceRecord(answer.record);
  }
  sayMessages(answer.messages);
}

// The settings typed by hand: MMS and Internet open, the first entry focused.
function byHand() {
  providerChooser.value = '';
  changeSection('mms', true);
  changeSection('cellular', true);
  sayMessages([word('carrier.byHand')]);
  controlOf('mms.apn').input.focus();
}

function showStatus() { say(status, word('carrier.ready', carriers, presetsOf.size)); }

// Why the table could not be read, said again in each language chosen later.
function tellFailure(reason) {
  const tell = () => say(status, word('carrier.failed', reason()));
  onLanguageChange(() => guarded(tell));
  tell();
}

async function adoptPresets() {
  let table;
  try {
    table = await unpacked('preset-data');
  } catch {
    tellFailure(() => word('status.pageDamaged'));
    return;
  }
  const answer = ask('adoptPresets', table, pageLanguage());
  if (!answer.adopted) {
    // The core words why in the language asked for: it is asked again after a switch.
    tellFailure(() => fromUtf8(ask('adoptPresets', table, pageLanguage()).message));
    return;
  }
  answer.presets.forEach((preset, index) => {
    const code = fromUtf8(preset.country);
    if (!presetsOf.has(code)) presetsOf.set(code, []);
    presetsOf.get(code).push({index, provider: fromUtf8(preset.provider), refusal: fromUtf8(preset.refusal) !== ''});
  });
  carriers = answer.presets.length;
  countryFilter.addEventListener('input', () => guarded(showCountries));
  countryChooser.addEventListener('change', () => guarded(showProviders));
  providerFilter.addEventListener('input', () => guarded(showProviders));
  providerChooser.addEventListener('change', () => guarded(apply));
  onLanguageChange(() => guarded(() => {
    showCountries();
    showStatus();
  }));
  showCountries();
  countryFilter.disabled = countryChooser.disabled = false;
  showStatus();
}

// Once the form is usable: "not listed" at once, the choosers when the table is in.
export function startPresets() {
  notListed.addEventListener('click', () => guarded(byHand));
  notListed.disabled = false;
  adoptPresets().catch((error) => tellFailure(() => String(error.message || error)));
}
