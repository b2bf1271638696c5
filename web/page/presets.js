// The carrier presets above the form. The page carries mmscfg's preset table at the end of
// its body (gzip, base64); once the form is usable and the page is parsed, this module has
// it unpacked, hands it to the core, and fills the two choosers from the core's list.
// Choosing a carrier has the core apply it to the record: which entries a preset fills,
// and which presets cannot be used and the words for why, are the core's.
import {ask, unpacked} from './core.js';
import {byId} from './elements.js';
import {currentRecord, replaceRecord} from './record.js';

const status = byId('preset-status');
const message = byId('preset-message');
const countryFilter = byId('preset-country-filter');
const countryChooser = byId('preset-country');
const providerFilter = byId('preset-provider-filter');
const providerChooser = byId('preset-provider');

// The core's texts come one character per byte; the table's texts are UTF-8.
const utf8 = new TextDecoder();
const decoded = (bytes) => utf8.decode(Uint8Array.from(bytes, (character) => character.charCodeAt(0)));
const matches = (text, wanted) => text.toLowerCase().includes(wanted.trim().toLowerCase());

const countries = [];  // {code, name, presets: [{index, provider, refusal}]}, in the table's order

function option(value, text, disabled = false) {
  const element = document.createElement('option');
  element.value = value;
  element.textContent = text;
  element.disabled = disabled;
  return element;
}

function showCountries() {
  const shown = countries.filter((country) => matches(`${country.name} (${country.code})`, countryFilter.value));
  const chosen = shown.length === 1 ? shown[0].code : countryChooser.value;
  countryChooser.replaceChildren(
    option('', shown.length ? 'Choose a country' : 'No country matches'),
    ...shown.map((country) => option(country.code, `${country.name} (${country.code})`)));
  countryChooser.value = shown.some((country) => country.code === chosen) ? chosen : '';
  showProviders();
}

// A carrier the file cannot hold is listed with the core's refusal and cannot be chosen.
function showProviders() {
  const country = countries.find((each) => each.code === countryChooser.value);
  const shown = country ? country.presets.filter((preset) => matches(preset.provider, providerFilter.value)) : [];
  const chosen = providerChooser.value;
  providerChooser.replaceChildren(
    option('', !country ? 'Choose a country first' : shown.length ? 'Choose a carrier' : 'No carrier matches'),
    ...shown.map((preset) => option(String(preset.index),
      preset.refusal ? `${preset.provider} (${preset.refusal})` : preset.provider, Boolean(preset.refusal))));
  providerChooser.value = shown.some((preset) => String(preset.index) === chosen) ? chosen : '';
  providerChooser.disabled = providerFilter.disabled = !country;
}

function apply() {
  if (providerChooser.value === '') return;
  const answer = ask('applyPreset', currentRecord(), Number(providerChooser.value));
  if (answer.applied) replaceRecord(answer.record);
  message.textContent = decoded(answer.message);
}

function guarded(action) {
  try {
    action();
  } catch (error) {
    message.textContent = String(error.message || error);
  }
}

async function adoptPresets() {
  const answer = ask('adoptPresets', await unpacked('preset-data'));
  if (!answer.adopted) {
    status.textContent = decoded(answer.message);
    return;
  }
  answer.presets.forEach((preset, index) => {
    const code = decoded(preset.country);
    let country = countries[countries.length - 1];
    if (!country || country.code !== code) {
      country = {code, name: decoded(preset.countryName), presets: []};
      countries.push(country);
    }
    country.presets.push({index, provider: decoded(preset.provider), refusal: decoded(preset.refusal)});
  });
  countryFilter.addEventListener('input', () => guarded(showCountries));
  countryChooser.addEventListener('change', () => guarded(showProviders));
  providerFilter.addEventListener('input', () => guarded(showProviders));
  providerChooser.addEventListener('change', () => guarded(apply));
  showCountries();
  countryFilter.disabled = countryChooser.disabled = false;
  status.textContent = `Carrier data: ${decoded(answer.version)}, ${answer.presets.length} carriers.`;
}

// Once the form is usable: the choosers are filled when the table is in.
export function startPresets() {
  adoptPresets().catch((error) => { status.textContent = 'The carrier presets could not be read: ' + (error.message || error); });
}
