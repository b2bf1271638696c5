// The fake window's controls, its pulls and pushes over the binding table, and its log.
#include "FakeFormView.h"

#include "FormTables.h"

// Indexing the map default-constructs one control per id, and a radio pair's second button gets
// its own. Every other member reaches controls through at(), which throws on an id never created
// here, so the controls are exactly the ids of kBindings.
FakeFormView::FakeFormView()
{
    for (const Binding& binding : kBindings) {
        controls[binding.controlId];
        if (binding.kind == BindingKind::RadioPair) controls[binding.secondControlId];
    }
}

bool FakeFormView::Pull(SetupSettings& settings)
{
    log.push_back("pull");
    // Bindings are pulled in table order, and the first text over its limit ends the pull.
    // Everything before it is already in the record, including that text, which is copied before
    // the check. Everything after it keeps its old value, and false is returned.
    for (const Binding& binding : kBindings) {
        const FakeControl& control = controls.at(binding.controlId);
        switch (binding.kind) {
        case BindingKind::CheckBox: settings.*binding.number = control.checked ? 1 : 0; break;
        case BindingKind::Text:
            settings.*binding.text->text = control.text;
            if (control.text.size() > binding.text->formLimit) {
                log.push_back("too long " + std::to_string(binding.controlId));
                return false;
            }
            break;
        case BindingKind::RadioPair:
            // The first button checked gives 0, only the second gives 1, and neither gives
            // kNoSelection. Both checked reads as 0.
            settings.*binding.number = control.checked                                    ? 0
                                       : controls.at(binding.secondControlId).checked ? 1
                                                                                      : kNoSelection;
            break;
        }
    }
    return true;
}

void FakeFormView::Push(const SetupSettings& settings)
{
    log.push_back("push");
    for (const Binding& binding : kBindings) {
        FakeControl& control = controls.at(binding.controlId);
        switch (binding.kind) {
        // A box is marked only when the number is exactly 1, so any other value, such as 7, clears
        // it.
        case BindingKind::CheckBox: control.checked = settings.*binding.number == 1; break;
        case BindingKind::Text:
            control.text = settings.*binding.text->text;
            // Each push also records the entry's input limit, so a test can see what limit the
            // real window would set.
            control.inputLimit = binding.text->formLimit;
            break;
        case BindingKind::RadioPair:
            control.checked = settings.*binding.number == 0;
            controls.at(binding.secondControlId).checked = settings.*binding.number == 1;
            break;
        }
    }
}

void FakeFormView::EnableControl(int controlId, bool enabled) { controls.at(controlId).enabled = enabled; }

void FakeFormView::ShowStandardBox(const std::string& text)
{
    // The snapshot is taken before the box is logged, so it holds the controls as they stood while
    // the box was up.
    controlsAtLastBox = controls;
    log.push_back("standard: " + text);
}

void FakeFormView::ShowEnglishBox(const std::string& text)
{
    controlsAtLastBox = controls;
    log.push_back("english: " + text);
}

void FakeFormView::ReportFileFailure(const FileIoFailure& failure, const std::string& path)
{
    // The cause is logged as its number and duringWrite as 0 or 1, in the format the tests compare
    // against.
    log.push_back("failure: cause " + std::to_string(static_cast<unsigned>(failure.error.cause)) + ", write " +
                  (failure.duringWrite ? "1" : "0") + ", " + path);
}

void FakeUser::Type(int controlId, const std::string& text)
{
    // at() throws on an id that is not in the binding table, which ends the test rather than
    // creating a stray control.
    m_view[controlId].text = text;
    m_controller.CoordinateChanged(controlId);
}

void FakeUser::ClickModify(int boxId, Section section)
{
    m_view[boxId].checked = !m_view[boxId].checked;
    m_controller.ToggleSection(section);
}

void FakeUser::ClickRadio(int controlId)
{
    // Every pair that holds the id is set, with the clicked button marked and its partner cleared.
    // An id found in no pair changes no control but still reaches the controller.
    for (const Binding& binding : kBindings) {
        if (binding.kind != BindingKind::RadioPair) continue;
        if (controlId != binding.controlId && controlId != binding.secondControlId) continue;
        m_view[binding.controlId].checked = controlId == binding.controlId;
        m_view[binding.secondControlId].checked = controlId == binding.secondControlId;
    }
    m_controller.SelectRadio(controlId);
}
