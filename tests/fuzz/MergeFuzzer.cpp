// Takes any bytes through open, copy into another bank, prune, save and open again.
#include "BankBuilder.h"
#include "Banks.h"
#include "Sandbox.h"
#include "ScriptedUser.h"

#include <cstdio>

namespace {

void Require(bool Holds, const char* Promise)
{
    if (!Holds) {
        std::fprintf(stderr, "Broken promise: %s\n", Promise);
        std::abort();
    }
}

void PruneSaveAndReopen(TSf2Riff& Bank, ScriptedUser& User)
{
    int32_t Instruments = 0;
    int32_t Samples = 0;
    Bank.RemoveUnused(Instruments, Samples);

    // A damaged header can claim gigabytes of silence. Such a save ends as on a full disk.
    const auto SmallDisk = ScopedLimit::DiskSpace(4 << 20);
    std::string Name = "saved.sf2";
    User.TakeBoxes();
    const bool Saved = Bank.SaveToFile(Name, false, {}, false);
    Require(User.TakeBoxes().size() == (Saved ? 0 : 1), "only a failed save shows a box, and one");
    Require(!std::filesystem::exists(SaveTempName), "no temporary file is left");
    if (!Saved)
        return;

    const BankPtr Again = TSf2Riff::Create(Name, true, User);
    Require(Again->FileType == FileKind::SoundFont, "what was saved opens again");
    Require(Again->PresetCount() == Bank.PresetCount() && Again->InstCount() == Bank.InstCount() &&
                Again->SampleCount() == Bank.SampleCount(),
            "what was saved is all there");
    Again->RemoveUnused(Instruments, Samples);
    Require(Instruments == 0 && Samples == 0, "what was in use still is");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const Sandbox Folder(OtherVolume);
    ScriptedUser User;
    WriteFile("input.sf2", {reinterpret_cast<const char*>(Data), Size});
    const BankPtr Input = TSf2Riff::Create("input.sf2", true, User);
    if (Input->FileType != FileKind::SoundFont)
        return 0;

    BankBuilder().AddSound(0, 0, {"Piano"}).Save("sound.sf2");
    const BankPtr Sound = TSf2Riff::Create("sound.sf2", true, User);
    CopyAllPresets(*Input, *Sound);
    for (size_t I = 0; I < Input->InstCount(); ++I)
        Sound->CopyInstrument(*Input, Input->GetInstData(I), true);
    PruneSaveAndReopen(*Sound, User);

    // And the other way round, with the damaged bank as the destination.
    Input->CopyPreset(*TSf2Riff::Create("sound.sf2", true, User), 0, 0, 0);
    PruneSaveAndReopen(*Input, User);
    return 0;
}
