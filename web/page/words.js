// The page's words in its two languages: the table the build writes into the page (the
// page's own words and the core's names of the values and sections), the language chosen
// in select#language, and every element that names a word (data-w) showing it. Switching
// the language changes words only: what is typed stays as it is.
const table = JSON.parse(document.getElementById('page-words').textContent);
const chooser = document.getElementById('language');
const listeners = [];

export const languageChoice = chooser;

export const pageLanguage = () => chooser.value;

// The word with its blanks ({0}, {1}, ..) filled in the order given.
export function word(key, ...blanks) {
  const text = table[pageLanguage()][key];
  if (text === undefined) throw new Error('no word ' + key);
  return text.replace(/\{(\d)\}/g, (blank, index) => String(blanks[Number(index)]));
}

// "a, b, c" in the language's own separator.
export const joined = (texts) => texts.join(word('list.separator'));

// A listener of a language switch, after every element shows the new words.
export function onLanguageChange(listener) { listeners.push(listener); }

function showWords() {
  document.documentElement.lang = pageLanguage();
  for (const element of document.querySelectorAll('[data-w]')) element.textContent = word(element.dataset.w);
}

export function chooseLanguage(tag) {
  chooser.value = tag;
  showWords();
  for (const listener of listeners) listener();
}

// The browser's language at the start: Chinese for any Chinese tag, else English.
const chineseBrowser = () => (navigator.languages || [navigator.language]).some((tag) => /^zh\b/i.test(tag));

// The page arrives with its English words written in; only another language rewrites them.
export function startWords() {
  chooser.value = chineseBrowser() ? 'zh-CN' : 'en';
  if (chooser.value !== 'en') showWords();
  chooser.addEventListener('change', () => chooseLanguage(chooser.value));
}
