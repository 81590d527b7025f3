/*
 * Deletes instruments and samples while keeping the numbers that refer to them right. RemoveUnused
 * works from usage sets gathered over the zones. Instruments close ranks when one goes, so higher
 * numbers drop by one; samples instead fill the gap with the last one, so only that one is
 * renumbered.
 */
#include "Sf2File_IO_2.h"

void TSf2Riff::RemoveUnused(int32_t& RemovedInstruments, int32_t& RemovedSamples)
{
    // Instruments first, since they may be all that uses a sample. From the back, so that those yet
    // to be looked at keep their numbers.
    RemovedInstruments = 0;
    IndexSet Used = UsedInstruments();
    for (size_t I = InstCount(); I-- > 0;) {
        if (!Used[I]) {
            DeleteInstrument(I);
            ++RemovedInstruments;
        }
    }

    RemovedSamples = 0;
    Used = UsedSamples();
    for (size_t I = 0; I < SampleCount(); ++I) {
        // The last sample fills the gap, and may be unused too.
        while (I < SampleCount() && !Used[I]) {
            // DeleteSample takes a stereo partner along, so a partner that is still played must
            // first be cut loose here.
            if (const auto Partner = PartnerOf(I); Partner && Used[*Partner])
                Samples[I].MakeMono(); // so that it goes alone
            RemovedSamples += DeleteSample(I);
            // Deletion may have moved the last sample and changed numbers in the zones, so the old
            // set no longer fits.
            Used = UsedSamples();
        }
    }
}

bool TSf2Riff::IsInstrumentUsed(uint16_t Index) const
{
    return UsedInstruments()[Index];
}

bool TSf2Riff::IsSampleUsed(uint16_t Index) const
{
    return UsedSamples()[Index];
}

TSf2Riff::IndexSet TSf2Riff::UsedInstruments() const
{
    IndexSet Used;
    for (const RPresetData& Preset : Presets)
        for (const RPresetLayersData& Zone : Preset.Zones)
            Used[Zone.InstIndex] = true;
    return Used;
}

TSf2Riff::IndexSet TSf2Riff::UsedSamples() const
{
    IndexSet Used;
    for (const RInstRec& Entry : InstRecs)
        for (const RInstGenList& Zone : ZonesOf(Entry))
            if (Zone.Gens[Gen::SampleId].Present)
                Used[Zone.Gens[Gen::SampleId].Index()] = true;
    return Used;
}

void TSf2Riff::DeleteInstrument(size_t Index)
{
    ReleaseInstrument(GetInstData(Index), true);
    InstRecs.erase(InstRecs.begin() + static_cast<ptrdiff_t>(Index));
    // Each instrument holds its own number, which must equal its place in the table; records
    // without an instrument have nothing to correct.
    for (const RInstRec& Moved : std::span(InstRecs).subspan(Index))
        if (Moved.Inst)
            --Moved.Inst->Index;

    // With instrument 3 gone, a zone that named 5 names 4. NoIndex is no place in the table and
    // stays.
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
        // With ten samples, removing 4 moves 9 into its place. If 9 was the partner, it equals the
        // new count of nine, and is now found at 4.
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
    // Links are put right before anything moves: those to the removed sample are dissolved, and
    // those to the last sample follow it to Index.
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
