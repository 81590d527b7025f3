#include "Sf2File_IO_2.h"

void TSf2Riff::RemoveUnused(int32_t& RemovedInstruments, int32_t& RemovedSamples)
{
    // Instruments first, since they may be all that uses a sample. After a removal the same index
    // holds another entry and is looked at again.
    RemovedInstruments = 0;
    for (size_t I = 0; I < InstCount();) {
        if (IsInstrumentUsed(I)) {
            ++I;
            continue;
        }
        DeleteInstrument(I);
        ++RemovedInstruments;
    }

    RemovedSamples = 0;
    for (size_t I = 0; I < SampleCount();) {
        if (IsSampleUsed(I)) {
            ++I;
            continue;
        }
        if (const auto Partner = PartnerOf(I); Partner && IsSampleUsed(*Partner))
            Samples[I].MakeMono(); // so that it goes alone
        RemovedSamples += DeleteSample(I);
    }
}

bool TSf2Riff::IsInstrumentUsed(size_t Index) const
{
    for (const RPresetData& Preset : Presets)
        for (const RPresetLayersData& Zone : Preset.Zones)
            if (Zone.InstIndex == Index)
                return true;
    return false;
}

bool TSf2Riff::IsSampleUsed(size_t Index) const
{
    for (const RInstRec& Entry : InstRecs)
        for (const RInstGenList& Zone : ZonesOf(Entry))
            if (Zone.Gens[Gen::SampleId].Names(Index))
                return true;
    return false;
}

void TSf2Riff::DeleteInstrument(size_t Index)
{
    ReleaseInstrument(GetInstData(Index), true);
    InstRecs.erase(InstRecs.begin() + static_cast<ptrdiff_t>(Index));
    for (const RInstRec& Moved : std::span(InstRecs).subspan(Index))
        if (Moved.Inst)
            --Moved.Inst->Index;

    for (RPresetData& Preset : Presets)
        for (RPresetLayersData& Zone : Preset.Zones)
            if (Zone.InstIndex > Index && Zone.InstIndex != NoIndex &&
                Zone.Gens[Gen::Instrument].Present)
                Zone.SetInstrument(Zone.InstIndex - 1U);
    Modified = true;
}

uint16_t TSf2Riff::DeleteSample(size_t Index)
{
    if (Index >= SampleCount())
        return 0;
    const std::optional<size_t> Partner = PartnerOf(Index);
    RemoveOneSample(Index);
    if (Partner) {
        const bool PartnerFilledTheGap = *Partner == SampleCount();
        RemoveOneSample(PartnerFilledTheGap ? Index : *Partner);
    }
    Modified = true;
    return Partner ? 2 : 1;
}

/// The other channel of a left or right sample, whether or not it links back.
std::optional<size_t> TSf2Riff::PartnerOf(size_t Index) const
{
    const RSampleData& Sample = Samples[Index];
    if (Sample.IsStereo() && Sample.Link != Index && Sample.Link < SampleCount())
        return Sample.Link;
    return std::nullopt;
}

/// Fills the gap with the last sample.
void TSf2Riff::RemoveOneSample(size_t Index)
{
    const size_t Last = SampleCount() - 1;
    for (RSampleData& Sample : Samples) {
        if (Sample.Link == Index && Sample.IsStereo())
            Sample.MakeMono();
        else if (Sample.Link == Index)
            Sample.Link = NoIndex;
        else if (Sample.Link == Last)
            Sample.Link = static_cast<uint16_t>(Index);
    }
    if (Index != Last) {
        Samples[Index] = std::move(Samples[Last]);
        RenumberSample(Last, Index);
    }
    Samples.pop_back();
}

void TSf2Riff::RenumberSample(size_t OldIndex, size_t NewIndex)
{
    for (const RInstRec& Entry : InstRecs)
        for (RInstGenList& Zone : ZonesOf(Entry))
            if (Zone.Gens[Gen::SampleId].Names(OldIndex))
                Zone.Gens[Gen::SampleId] = GenSlot::Naming(NewIndex);
}
