// The one record the page edits, mirrored from the core's: a plain object keyed by the
// settings file's keys, each text one character per byte of MMS.CFG. Only this module
// changes it, and every change sends the change event to the parts that show the record.
// The event's listeners run at once, in the order they were added, so that what throws
// reaches the action that made the change.

let record = null;
let start = null;
const listeners = [];

export const currentRecord = () => record;

// Adds a listener of the change event: listener({replaced}), `replaced` when a whole new
// record came in (from a file or a preset) rather than one value.
export function onRecordChange(listener) { listeners.push(listener); }

function sendChange(replaced) {
  for (const listener of listeners) listener({replaced});
}

// The record the drawn form starts from, before any listener shows anything.
export function startRecord(drawn) {
  start = drawn;
  record = {...drawn};
}

// The form's start again, as a whole new record.
export const restartRecord = () => replaceRecord({...start});

export function changeValue(key, value) {
  record[key] = value;
  sendChange(false);
}

export function replaceRecord(next) {
  record = next;
  sendChange(true);
}
