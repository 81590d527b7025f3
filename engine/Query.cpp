/*
 * Looks up presets and instruments and gives instruments back. FindPreset settles on a preset, by
 * fallback if need be, and can then have the instruments of its zones fetched; ReleaseInstrument
 * drops one reference.
 */
#include "Sf2File_IO_2.h"

namespace {

constexpr uint16_t FirstPercussionBank = 128;

auto IsAt(uint16_t Bank, uint16_t Preset)
{
    return [=](const RPresetData& Each) { return Each.Bank == Bank && Each.Preset == Preset; };
}

PPresetData FindOrFallBack(std::span<RPresetData> Presets, uint16_t Bank, uint16_t Preset,
                           bool UseFallback)
{
    if (const auto Found = std::ranges::find_if(Presets, IsAt(Bank, Preset));
        Found != Presets.end())
        return &*Found;
    if (Bank < FirstPercussionBank)
        return UseFallback && Bank > 0 ? FindOrFallBack(Presets, 0, Preset, false) : nullptr;
    if (Preset > 0)
        return FindOrFallBack(Presets, Bank, 0, false);
    // Bank 130, preset 5 tries 130:5, 130:0, 128:0 and at last 0:0. Percussion banks fall back
    // whatever UseFallback says.
    return FindOrFallBack(Presets, Bank > FirstPercussionBank ? FirstPercussionBank : 0, 0, false);
}

} // namespace

bool TSf2Riff::FindPreset(uint16_t Bank, uint16_t Preset, bool LoadSamples, bool RefInstruments,
                          PPresetData& P, bool UseFallback)
{
    // A lone preset answers any request, whatever its numbers.
    P = PresetCount() == 1 ? &Presets.front() : FindOrFallBack(Presets, Bank, Preset, UseFallback);
    if (P && (LoadSamples || RefInstruments))
        for (const RPresetLayersData& Zone : P->Zones)
            GetInstrument(Zone.InstIndex, LoadSamples);
    return P != nullptr;
}

bool TSf2Riff::IsOccupied(uint16_t Bank, uint16_t Preset) const
{
    return std::ranges::any_of(Presets, IsAt(Bank, Preset));
}

PInstData TSf2Riff::GetInstData(size_t Index) const
{
    return Index < InstCount() ? InstRecs[Index].Inst.get() : nullptr;
}

// The last reference frees the zones but keeps the record, so the table's numbers stand. A locked
// instrument is released only by force.
void TSf2Riff::ReleaseInstrument(PInstData Inst, bool Force)
{
    if (Inst && (Force || !Inst->Locked) && --Inst->RefCount == 0)
        Inst->Zones.clear();
}
