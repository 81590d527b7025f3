// Copying a source's presets into the destination, and settling where each one goes.
#include "Velmar.h"

namespace {

/// The highest bank and preset number that MIDI can select.
constexpr uint16_t MidiLimit = 127;

MessageBox CollisionQuestion(PresetPosition Taken)
{
    return {BoxType::Warning,
            "A Preset already exists at position " + Taken.Key() +
                ". Do you want to\n"
                "  - replace original [Yes]\n"
                "  - abort the process [Abort]\n"
                "  - try next free position [Retry]\n"
                "  - skip this preset [Ignore]?",
            {Answer::Yes, Answer::Abort, Answer::Retry, Answer::Ignore}};
}

MessageBox NoFreePositionQuestion()
{
    return {BoxType::Error,
            "Cannot find any empty positions. Do you want to\n"
            "  - replace original [Yes]\n"
            "  - abort the process [Abort]\n"
            "  - skip this preset [Ignore]?",
            {Answer::Yes, Answer::Abort, Answer::Ignore}};
}

/// Looks through the rest of the preset's own bank, then through the higher banks, in each from the
/// preset's own number on.
std::optional<PresetPosition> NextFreePosition(const TSf2Riff& Bank, PresetPosition Own)
{
    PresetPosition Next = Own;
    while (Bank.IsOccupied(Next.Bank, Next.Preset)) {
        if (++Next.Preset <= MidiLimit)
            continue;
        if (++Next.Bank > MidiLimit)
            return std::nullopt;
        Next.Preset = Own.Preset;
    }
    return Next;
}

} // namespace

/// What becomes of one source preset.
struct TVelmarForm::Placement {
    std::optional<PresetPosition> Target; ///< nothing: the preset is skipped
    bool Abort = false;                   ///< and so is the rest of its source
};

void TVelmarForm::ApplyPatch(const std::string& SourceName, const std::vector<std::string>& Keys)
{
    const std::unique_ptr<TSf2Riff> Source = TSf2Riff::Create(SourceName, true, User);
    Log("Applying patch " + SourceName + " with " +
        std::to_string(Keys.empty() ? Source->PresetCount() : Keys.size()) + " presets:");

    for (size_t I = 0; I < Source->PresetCount(); ++I) {
        const RPresetData& Preset = Source->Presets[I];
        const PresetPosition Own{Preset.Bank, Preset.Preset};
        if (!Keys.empty() && std::ranges::find(Keys, Own.Key()) == Keys.end())
            continue;

        const auto [Target, Abort] = Place(Own);
        if (Abort) {
            Log("Process aborted");
            return;
        }
        if (Target) {
            LogOneOfMany("Source " + Own.Key() + " " + Preset.Name + " inserted at " +
                         Target->Key());
            Dest->CopyPreset(*Source, I, Target->Bank, Target->Preset);
        }
    }
    ShowLog();
}

TVelmarForm::Placement TVelmarForm::Place(PresetPosition Own)
{
    if (!Dest->IsOccupied(Own.Bank, Own.Preset))
        return {Own};

    Answer Choice = AutoReplace == Answer::No ? User.Ask(CollisionQuestion(Own)) : AutoReplace;
    if (Choice != Answer::Yes && Choice != Answer::Ignore && Choice != Answer::Abort) {
        if (const auto Free = NextFreePosition(*Dest, Own))
            return {OKBottomDlg.Choose(Own, *Free)};
        Choice = User.Ask(NoFreePositionQuestion());
    }
    if (Choice == Answer::Ignore || Choice == Answer::Abort)
        return {std::nullopt, Choice == Answer::Abort};
    return {Own};
}
