// The setup form's decisions, with the window reached only through FormView. No section
// toggle pushes the record: a push would replace every entry's text with what the record
// held at the last pull, and the user would lose what was typed since.
#include "FormController.h"

#include "FormMessages.h"
#include "FormTables.h"

#include <algorithm>
#include <utility>

namespace {
// "Can't open  file %s,error=%u\n" with the path and our cause code of the failed open.
std::string OpenFailureText(const std::string& path, FileCause cause)
{
    return "Can't open  file " + path + ",error=" + std::to_string(static_cast<unsigned>(cause)) + "\n";
}

void EnableSectionControls(FormView& view, Section section, bool enabled)
{
    for (const int controlId : ControlsOf(section).controls()) view.EnableControl(controlId, enabled);
}
}  // namespace

FormController::FormController(FormView& view, std::string configPath)
    : m_view(view), m_configPath(std::move(configPath))
{
}

void FormController::Start()
{
    m_view.Pull(m_settings);
    SwitchEverySectionOn(m_settings);
    m_view.Push(m_settings);
}

void FormController::ToggleSection(Section section)
{
    int& sectionSwitch = SectionSwitch(m_settings, section);
    sectionSwitch = sectionSwitch == 0 ? 1 : 0;
    EnableSectionControls(m_view, section, sectionSwitch == 1);
}

void FormController::SelectRadio(int controlId)
{
    for (const Binding& binding : kBindings) {
        if (binding.kind != BindingKind::RadioPair) continue;
        if (controlId == binding.controlId) m_settings.*binding.number = 0;
        if (controlId == binding.secondControlId) m_settings.*binding.number = 1;
    }
}

void FormController::CoordinateChanged(int controlId)
{
    const auto control = std::find_if(kCoordinateControls.begin(), kCoordinateControls.end(),
                                      [controlId](const CoordinateControl& candidate) { return candidate.controlId == controlId; });
    if (control == kCoordinateControls.end()) return;
    const CoordinateRule* rule = &RuleOf(control->field);

    // A pull stopped by an over-long text has told the user so and left the later fields
    // unread; a push now would put their old values back over what was typed.
    if (!m_view.Pull(m_settings)) return;
    std::string& text = m_settings.*rule->value->text;
    const CoordinateVerdict verdict = CheckCoordinateText(rule->field, text);
    if (!verdict.accepted) {
        text.clear();
        m_view.ShowStandardBox(verdict.refusal);
    }
    m_view.Push(m_settings);
}

void FormController::Save()
{
    // When the form refuses its own contents the writer gets no record and leaves the
    // file as it was; the view has already shown which entry was too long.
    const WriteOutcome outcome = WriteConfigFileAt(
        m_configPath, [this]() -> SetupSettings* { return m_view.Pull(m_settings) ? &m_settings : nullptr; });
    switch (outcome.status) {
    case WriteStatus::Written: m_view.ShowEnglishBox(kSavedText); break;
    case WriteStatus::OpenFailed: m_view.ShowStandardBox(OpenFailureText(outcome.path, outcome.openError.cause)); break;
    case WriteStatus::RecordUnavailable: break;
    case WriteStatus::IoFailed: m_view.ReportFileFailure(outcome.failure, outcome.path); break;
    }
}

void FormController::Load()
{
    // The reader updates only what the file announces, so the record must first hold the
    // form's contents. A pull stopped by an over-long text leaves later fields unread, and
    // the push after the read would put their old values back over what was typed: LOAD
    // then stops, with the too-long box already shown.
    const ReadOutcome outcome = ReadConfigFileAt(
        m_configPath, [this]() -> SetupSettings* { return m_view.Pull(m_settings) ? &m_settings : nullptr; });
    switch (outcome.status) {
    case ReadStatus::Read:
        for (const Section section : kSections) EnableSectionControls(m_view, section, IsSectionOn(m_settings, section));
        m_view.Push(m_settings);
        break;
    case ReadStatus::NotOpened:
        // Only a file that is not there asks for a SAVE; any other refusal names its cause.
        if (outcome.openError.cause == FileCause::fileNotFound)
            m_view.ShowEnglishBox(kMissingFileText);
        else
            m_view.ShowStandardBox(OpenFailureText(outcome.path, outcome.openError.cause));
        break;
    case ReadStatus::NotConfigFile:
        m_view.ShowEnglishBox(kWrongFileText);
        m_view.Push(m_settings);
        break;
    case ReadStatus::RecordUnavailable: break;
    case ReadStatus::IoFailed: m_view.ReportFileFailure(outcome.failure, outcome.path); break;
    }
}
