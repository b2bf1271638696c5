// The carrier presets above the form. The page carries mmscfg's preset table at the end of
// its body (gzip, base64); once the form is usable and the page is parsed, this script
// has it unpacked, hands it to the core, and fills the two choosers from the core's list.
// Choosing a carrier has the core apply it to the form's record: which entries a preset
// fills, and which presets cannot be used and why, are the core's.
'use strict';

(function () {
  const status = document.getElementById('preset-status');
  const message = document.getElementById('preset-message');
  const countryFilter = document.getElementById('preset-country-filter');
  const countryChooser = document.getElementById('preset-country');
  const providerFilter = document.getElementById('preset-provider-filter');
  const providerChooser = document.getElementById('preset-provider');

  // The core's texts come one character per byte; the table's texts are UTF-8.
  const utf8 = new TextDecoder();
  const decoded = (bytes) => utf8.decode(Uint8Array.from(bytes, (character) => character.charCodeAt(0)));
  const matches = (text, wanted) => text.toLowerCase().includes(wanted.trim().toLowerCase());

  let form = null;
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

  // A carrier the file cannot hold is listed with the reason and cannot be chosen.
  function showProviders() {
    const country = countries.find((each) => each.code === countryChooser.value);
    const shown = country ? country.presets.filter((preset) => matches(preset.provider, providerFilter.value)) : [];
    const chosen = providerChooser.value;
    providerChooser.replaceChildren(
      option('', !country ? 'Choose a country first' : shown.length ? 'Choose a carrier' : 'No carrier matches'),
      ...shown.map((preset) => option(String(preset.index),
        preset.refusal ? `${preset.provider} (cannot be used: ${preset.refusal})` : preset.provider,
        Boolean(preset.refusal))));
    providerChooser.value = shown.some((preset) => String(preset.index) === chosen) ? chosen : '';
    providerChooser.disabled = providerFilter.disabled = !country;
  }

  function apply() {
    if (providerChooser.value === '') return;
    const answer = form.ask('applyPreset', form.record(), Number(providerChooser.value));
    if (answer.applied) form.replaceRecord(answer.record);
    message.textContent = decoded(answer.message);
  }

  function guarded(action) {
    try {
      action();
    } catch (error) {
      message.textContent = String(error.message || error);
    }
  }

  async function start() {
    form = await window.pellrowForm;
    const answer = form.ask('adoptPresets', await form.unpacked('preset-data'));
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

  start().catch((error) => { status.textContent = 'The carrier presets could not be read: ' + (error.message || error); });
})();
