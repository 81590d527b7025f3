#include "Sf2File_IO_2.h"

#include <cstdio>
#include <cstring>

namespace {

/// Every copied preset zone brings a whole instrument, so a small source can ask for billions of
/// zones. Copying stops well beyond what could ever be saved.
constexpr size_t CopiedZoneLimit = 4 * TableLimit;

Name20 NameField(std::string_view Name)
{
    Name20 Field;
    SetName20(Field, Name);
    return Field;
}

/// Name with Number in hexadecimal at its end, cut so that both fit in a name field.
std::string Numbered(const std::string& Name, uint16_t Number)
{
    std::array<char, sizeof "FFFF"> Digits{};
    std::snprintf(Digits.data(), Digits.size(), "%X", unsigned{Number});
    return Name.substr(0, sizeof(Name20) - std::strlen(Digits.data())) + Digits.data();
}

bool HaveSameHeader(const RSampleData& Wanted, const RSampleData& Other)
{
    return Other.Length == Wanted.Length && Other.LoopStart == Wanted.LoopStart &&
           Other.LoopEnd == Wanted.LoopEnd && Other.SampleRate == Wanted.SampleRate &&
           Other.Name == Wanted.Name && Other.OriginalPitch == Wanted.OriginalPitch &&
           Other.PitchCorrection == Wanted.PitchCorrection;
}

/// Whether Other can stand in for Wanted. No points are read.
bool SamplesMatch(const RSampleData& Wanted, const RSampleData& Other)
{
    if (!HaveSameHeader(Wanted, Other))
        return false;
    // Names are cut to 20 characters, so the channels of a pair, or two velocity layers, may well
    // have like headers.
    if (Wanted.IsStereo() && Other.IsStereo() && Wanted.SampleType != Other.SampleType)
        return false;
    // A file that has held both tells them apart, wherever saves have taken them since.
    for (const StampedPlace& Place : Wanted.History)
        for (const StampedPlace& OtherPlace : Other.History)
            if (Place.Stamp == OtherPlace.Stamp)
                return Place.Offset == OtherPlace.Offset;
    return true;
}

/// Whether two instrument zones are built alike. Generator amounts are not compared.
bool ZonesMatch(const TSf2Riff& Bank, const RInstGenList& Zone, const TSf2Riff& OtherBank,
                const RInstGenList& Other)
{
    constexpr auto Source = &sfModList::sfModSrcOper;
    if (Zone.GenCount != Other.GenCount ||
        !std::ranges::equal(Zone.Mods, Other.Mods, {}, Source, Source))
        return false;

    const GenSlot Sample = Zone.Gens[Gen::SampleId];
    const GenSlot OtherSample = Other.Gens[Gen::SampleId];
    if (!Sample.Present || !OtherSample.Present)
        return true;
    return Sample.Index() < Bank.SampleCount() && OtherSample.Index() < OtherBank.SampleCount() &&
           SamplesMatch(Bank.Samples[Sample.Index()], OtherBank.Samples[OtherSample.Index()]);
}

/// Puts Zone in the place of the global zone, or after the last zone, and gives its index.
template <class ZoneType>
size_t PlaceZone(std::vector<ZoneType>& Zones, ZoneType Zone, bool AsGlobal)
{
    if (AsGlobal && !Zones.empty()) {
        Zones.front() = std::move(Zone);
        return 0;
    }
    Zones.push_back(std::move(Zone));
    return Zones.size() - 1;
}

} // namespace

void TSf2Riff::CopyPreset(const TSf2Riff& Src, size_t Index, uint16_t Bank, uint16_t Preset)
{
    PPresetData Copy = AddPreset(Src.Presets[Index].Name, Bank, Preset);
    const RPresetData* Original = &Src.Presets[Index];
    CopyPresetZone(Original, Copy, 0, 0);
    for (size_t Zone = 1; Zone < Original->ZoneCount(); ++Zone) {
        const PInstData Inst = Src.GetInstData(Original->Zones[Zone].InstIndex);
        if (const uint16_t InstIndex = CopyInstrument(Src, Inst, false); InstIndex != NoIndex)
            CopyPresetZone(Original, Copy, Zone, AddPresetZone(Copy, InstIndex));
    }
}

PPresetData TSf2Riff::AddPreset(const std::string& Name, uint16_t Bank, uint16_t Preset)
{
    Presets.push_back(
        {Name, static_cast<uint8_t>(Bank), static_cast<uint8_t>(Preset), {RPresetLayersData()}});
    Modified = true;
    return &Presets.back();
}

size_t TSf2Riff::AddPresetZone(PPresetData P, size_t InstIndex)
{
    RPresetLayersData Zone;
    Zone.InstIndex = static_cast<uint16_t>(InstIndex);
    if (InstIndex < InstCount()) {
        GetInstrument(Zone.InstIndex, false);
        Zone.SetInstrument(InstIndex);
        Zone.GenCount = 1;
    }
    Modified = true;
    return PlaceZone(P->Zones, std::move(Zone), InstIndex == NoIndex);
}

void TSf2Riff::CopyPresetZone(const RPresetData* Src, PPresetData Dst, size_t SrcZone,
                              size_t DstZone) const
{
    const RPresetLayersData& From = Src->Zones[SrcZone];
    RPresetLayersData& To = Dst->Zones[DstZone];
    To.Gens = From.Gens;
    To.GenCount = From.GenCount;
    To.Mods = From.Mods;
    if (To.InstIndex < InstCount() && To.Gens[Gen::Instrument].Present)
        To.SetInstrument(To.InstIndex);
}

uint16_t TSf2Riff::CopyInstrument(const TSf2Riff& Src, const RInstData* Inst, bool Reuse)
{
    if (!Inst)
        return NoIndex;
    Modified = true;
    if (const uint16_t Same = Reuse ? FindSameInstrument(Src, *Inst) : NoIndex; Same != NoIndex)
        return Same;

    CopiedZones += Inst->ZoneCount();
    if (CopiedZones > CopiedZoneLimit) {
        Outgrown = true;
        return NoIndex;
    }
    const uint16_t Index = AddInstrument(Inst->Name, true);
    if (PInstData Copy = GetInstData(Index)) {
        Copy->RefCount = 0; // the preset zone that is to play it takes the first reference
        Copy->Locked = true;
        Copy->Zones.reserve(Inst->ZoneCount());
        int32_t SampleIndex = 0;
        for (size_t Zone = 0; Zone < Inst->ZoneCount(); ++Zone)
            CopyInstrumentZone(Src, Inst, Copy, Zone, SampleIndex);
    }
    return Index;
}

uint16_t TSf2Riff::AddInstrument(std::string Name, bool Unique)
{
    if (InstCount() >= TableLimit) {
        Outgrown = true;
        return NoIndex;
    }
    PrepareToGrow();
    if (InstRecs.empty())
        InstRecs.emplace_back();

    const auto Index = static_cast<uint16_t>(InstCount());
    const auto Terminal = InstRecs.end() - 1;
    if (Unique &&
        std::ranges::find(InstRecs.begin(), Terminal, NameField(Name), &RInstRec::Name) != Terminal)
        Name = Numbered(Name, Index);

    RInstData Inst{.Index = Index, .Name = Name, .RefCount = 1, .Zones = {RInstGenList()}};
    InstRecs.insert(Terminal, {NameField(Name), 0, std::make_unique<RInstData>(std::move(Inst))});
    Modified = true;
    return Index;
}

std::optional<size_t> TSf2Riff::CopyInstrumentZone(const TSf2Riff& Src, const RInstData* SrcInst,
                                                   PInstData DstInst, size_t Zone,
                                                   int32_t& SampleIndex)
{
    DstInst->Locked = true;
    Modified = true;

    RInstGenList Copy = SrcInst->Zones[Zone];
    if (GenSlot& Sample = Copy.Gens[Gen::SampleId]; Zone > 0 && Sample.Present) {
        if (CopySample(Src, Sample.Index(), SampleIndex) == SampleCopy::Refused) {
            // A zone whose sample is missing was silent in the source too. Any other is a loss.
            if (Sample.Index() < Src.SampleCount())
                Outgrown = true;
            return std::nullopt;
        }
        Sample = GenSlot::Naming(static_cast<size_t>(SampleIndex));
    }
    return PlaceZone(DstInst->Zones, std::move(Copy), Zone == 0);
}

TSf2Riff::SampleCopy TSf2Riff::CopySample(const TSf2Riff& Src, uint16_t Index, int32_t& SampleIndex)
{
    const auto CanCopy = [&](uint16_t Number) {
        return SampleCount() < TableLimit && Number < Src.SampleCount();
    };
    if (!CanCopy(Index))
        return SampleCopy::Refused;
    const bool MayReuse = SampleIndex >= 0;
    if (MayReuse && FindSameSample(Src, Index, SampleIndex))
        return SampleCopy::Reused;

    uint16_t Last = AppendSample(Src, Index);
    SampleIndex = Last;
    // In a sound bank the partner links back and ends this at once. Broken links can form a chain
    // through the whole source, which ends at the latest where it meets a sample already copied.
    while (Samples[Last].IsStereo()) {
        const uint16_t Partner = Samples[Last].Link;
        if (int32_t Found = 0; FindSameSample(Src, Partner, Found)) {
            Samples[Last].Link = static_cast<uint16_t>(Found);
            break;
        }
        if (!CanCopy(Partner)) {
            Samples[Last].MakeMono();
            User->Tell(BoxType::Plain, "Could not copy linked sample");
            break;
        }
        const uint16_t Next = AppendSample(Src, Partner);
        Samples[Last].Link = Next;
        Last = Next;
    }
    return SampleCopy::Added;
}

/// The copy's Link still counts in Src.
uint16_t TSf2Riff::AppendSample(const TSf2Riff& Src, uint16_t Index)
{
    PrepareToGrow();
    RSampleData Copy = Src.Samples[Index];
    const PointsPlace Place = Src.PlaceOf(Src.Samples[Index]);
    Copy.Source = {
        .Offset = Place.Offset, .Frames = Copy.Length, .FileName = std::string(Place.FileName)};
    Samples.push_back(std::move(Copy));
    Modified = true;
    return static_cast<uint16_t>(SampleCount() - 1);
}

/// A zone that names a missing instrument or sample would start to play whichever copy gets that
/// number, so it is given the one number that nothing gets.
void TSf2Riff::PrepareToGrow()
{
    if (std::exchange(HasGrown, true))
        return;
    for (RPresetData& Preset : Presets)
        for (RPresetLayersData& Zone : Preset.Zones)
            if (Zone.Gens[Gen::Instrument].Present && Zone.InstIndex >= InstCount())
                Zone.SetInstrument(NoIndex);
    for (const RInstRec& Entry : InstRecs)
        for (RInstGenList& Zone : ZonesOf(Entry))
            if (GenSlot& Slot = Zone.Gens[Gen::SampleId];
                Slot.Present && Slot.Index() >= SampleCount())
                Slot = GenSlot::Naming(NoIndex);
}

bool TSf2Riff::FindSameSample(const TSf2Riff& Src, uint16_t Index, int32_t& Found) const
{
    Found = -1;
    if (Index >= Src.SampleCount())
        return false;
    const RSampleData& Wanted = Src.Samples[Index];
    const auto Same = std::ranges::find_if(
        Samples, [&](const RSampleData& Sample) { return SamplesMatch(Wanted, Sample); });
    if (Same != Samples.end())
        Found = static_cast<int32_t>(Same - Samples.begin());
    return Found >= 0;
}

uint16_t TSf2Riff::FindSameInstrument(const TSf2Riff& Src, const RInstData& Inst) const
{
    const Name20 Name = NameField(Inst.Name);
    const auto Alike = [&](const RInstGenList& Theirs, const RInstGenList& Ours) {
        return ZonesMatch(Src, Theirs, *this, Ours);
    };
    for (const RInstRec& Entry : InstRecs)
        if (Entry.Inst && Entry.Name == Name &&
            std::ranges::equal(Inst.Zones, Entry.Inst->Zones, Alike))
            return Entry.Inst->Index;
    return NoIndex;
}
