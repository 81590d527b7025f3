// From the raw tables to samples, instruments and presets. No index from the file is trusted.
#include "Sf2File_IO_2.h"

#include <type_traits>

namespace {

/// How many times over the ranges into a table may claim its records. One wrong index makes them
/// overlap a little, which is tolerated; many can claim billions of records from a small file.
constexpr size_t OverlapLimit = 4;

/// The records [First, End) of a table, cut at its end; empty when the range runs backwards.
template <class Record>
std::span<const Record> Slice(std::span<const Record> Table, size_t First, size_t End)
{
    End = std::min(End, Table.size());
    return First < End ? Table.subspan(First, End - First) : std::span<const Record>();
}

template <class Record>
std::span<const Record> WithoutTerminal(const std::vector<Record>& Table)
{
    return std::span(Table).first(Table.empty() ? 0 : Table.size() - 1);
}

/// The records of one zone.
struct Bag {
    std::span<const sfGenList> Gens;
    std::span<const sfModList> Mods;
    bool GensCutOff; ///< it claims generators that the table does not have
};

/// The three tables that hold the zones of all presets, or of all instruments.
struct ZoneTables {
    const std::vector<sfBag>& Bags;
    std::span<const sfGenList> Gens;
    std::span<const sfModList> Mods;

    std::vector<Bag> BagsIn(size_t First, size_t End) const
    {
        std::vector<Bag> Found;
        size_t NextIndex = First + 1;
        for (const sfBag& This : Slice(WithoutTerminal(Bags), First, End)) {
            const sfBag& Next = Bags[NextIndex++];
            Found.push_back({Slice(Gens, This.wGenNdx, Next.wGenNdx),
                             Slice(Mods, This.wModNdx, Next.wModNdx),
                             Next.wGenNdx > std::max<size_t>(This.wGenNdx, Gens.size())});
        }
        return Found;
    }
};

ZoneTables PresetTablesOf(const TSf2Riff& Bank)
{
    return {Bank.PbagRecs, Bank.PgenRecs, Bank.PmodRecs};
}

ZoneTables InstrumentTablesOf(const TSf2Riff& Bank)
{
    return {Bank.IbagRecs, Bank.IgenRecs, Bank.ImodRecs};
}

template <class Header>
bool ClaimsTooMuch(const std::vector<Header>& Headers, uint16_t Header::*BagIndex,
                   const ZoneTables& Tables)
{
    // Records that no index can reach are no excuse.
    const auto Allowance = [](const auto& Table) {
        return OverlapLimit * std::min(Table.size(), TableLimit);
    };
    size_t Bags = 0;
    size_t Gens = 0;
    size_t Mods = 0;
    for (size_t I = 1; I < Headers.size(); ++I) {
        for (const Bag& Claim : Tables.BagsIn(Headers[I - 1].*BagIndex, Headers[I].*BagIndex)) {
            ++Bags;
            Gens += Claim.Gens.size();
            Mods += Claim.Mods.size();
        }
        if (Bags > Allowance(Tables.Bags) || Gens > Allowance(Tables.Gens) ||
            Mods > Allowance(Tables.Mods))
            return true;
    }
    return false;
}

/// Whether any record's range, which ends where that of the next begins, has something in it.
template <class Record>
bool ClaimsAnything(const std::vector<Record>& Table, uint16_t Record::*Index)
{
    return std::ranges::adjacent_find(Table, std::less(), Index) != Table.end();
}

bool HasOperator(std::span<const sfGenList> Gens, uint16_t Operator)
{
    return std::ranges::count(Gens, Operator, &sfGenList::sfGenOper) > 0;
}

/// Whether records point into a table that is not there. Pruning and saving would throw away all
/// that hangs on it. A missing "igen" is left to GetInstrument, which reports it.
bool LacksATable(const TSf2Riff& Bank)
{
    return (Bank.PbagRecs.empty() &&
            ClaimsAnything(Bank.PhdrRecs, &sfPresetHeader::wPresetBagNdx)) ||
           (Bank.PmodRecs.empty() && ClaimsAnything(Bank.PbagRecs, &sfBag::wModNdx)) ||
           (Bank.PgenRecs.empty() && ClaimsAnything(Bank.PbagRecs, &sfBag::wGenNdx)) ||
           (Bank.InstRecs.empty() && HasOperator(Bank.PgenRecs, Gen::Instrument)) ||
           (Bank.IbagRecs.empty() && ClaimsAnything(Bank.InstRecs, &RInstRec::BagIndex)) ||
           (Bank.ImodRecs.empty() && ClaimsAnything(Bank.IbagRecs, &sfBag::wModNdx)) ||
           (Bank.ShdrRecs.empty() && HasOperator(Bank.IgenRecs, Gen::SampleId));
}

template <class Zone>
constexpr bool IsPresetZone = std::is_same_v<Zone, RPresetLayersData>;

template <class Zone>
bool IsGlobalZone(const Bag& First)
{
    // An instrument zone's sample comes last, so it may be among the missing records.
    if (!IsPresetZone<Zone> && First.GensCutOff)
        return false;
    return !HasOperator(First.Gens, Zone::LinkGen);
}

/// False for a record that the zone sounds the same without.
template <class Zone>
bool IsWorthKeeping(const sfGenList& Record, const GenSlots& Global)
{
    const auto [Operator, Amount] = Record;
    if (Operator >= Gen::Count)
        return false;
    if (Operator == Zone::LinkGen || Amount != GeneratorLimits[Operator])
        return true;
    // A zone that restates a default is overriding its global zone, so the generator has to stay.
    if (Global[Operator].Present)
        return true;
    // A preset's amounts, ranges apart, are added to the instrument's: only 0 changes nothing.
    const bool IsRange = Operator == Gen::KeyRange || Operator == Gen::VelRange;
    return IsPresetZone<Zone> && !IsRange && Amount != 0;
}

template <class Zone>
Zone BuildZone(const Bag& Records, const GenSlots& Global)
{
    Zone Built;
    for (const sfGenList& Record : Records.Gens) {
        if (!IsWorthKeeping<Zone>(Record, Global))
            continue;
        GenSlot& Slot = Built.Gens[Record.sfGenOper];
        if (IsPresetZone<Zone> || !Slot.Present)
            ++Built.GenCount;
        Slot = {true, Record.genAmount};
    }
    Built.Mods = {Records.Mods.begin(), Records.Mods.end()};
    return Built;
}

template <class Zone>
std::vector<Zone> BuildZones(const std::vector<Bag>& Bags)
{
    const bool HasGlobal = !Bags.empty() && IsGlobalZone<Zone>(Bags.front());
    std::vector<Zone> Zones;
    Zones.reserve(Bags.size() + 1);
    Zones.push_back(HasGlobal ? BuildZone<Zone>(Bags.front(), {}) : Zone());
    for (const Bag& Records : std::span(Bags).subspan(HasGlobal ? 1 : 0))
        Zones.push_back(BuildZone<Zone>(Records, Zones.front().Gens));
    return Zones;
}

RSampleData BuildSample(const sfSample& Header)
{
    RSampleData Sample;
    Sample.Name = GetName20(Header.achSampleName);
    Sample.SampleType = Header.sfSampleType;
    Sample.Length = static_cast<int32_t>(Header.dwEnd - Header.dwStart);
    if (Sample.IsRom()) {
        if (Sample.Name.find(RomPrefix) == std::string::npos)
            Sample.Name.insert(0, RomPrefix);
        return Sample;
    }
    Sample.Start = Header.dwStart;
    if (Header.dwStartloop >= Header.dwStart)
        Sample.LoopStart = static_cast<int32_t>(Header.dwStartloop - Header.dwStart);
    Sample.LoopEnd = static_cast<int32_t>(Header.dwEndloop - Header.dwStart);
    Sample.SampleRate = Header.dwSampleRate;
    Sample.OriginalPitch = Header.byOriginalPitch;
    Sample.PitchCorrection = Header.chPitchCorrection;
    Sample.Link = Header.sfSampleType <= SampleKind::Mono ? NoIndex : Header.wSampleLink;
    return Sample;
}

template <class Zone>
size_t Recount(std::span<Zone> Zones)
{
    size_t Total = 0;
    for (Zone& Each : Zones) {
        Each.GenCount = CountPresent(Each.Gens);
        Total += Each.GenCount;
    }
    return Total;
}

/// Unlike clear(), gives the memory back.
template <class... Records>
void Release(std::vector<Records>&... Tables)
{
    ((Tables = std::vector<Records>()), ...);
}

} // namespace

bool TSf2Riff::TablesAreUsable() const
{
    return InstCount() <= TableLimit && WithoutTerminal(ShdrRecs).size() <= TableLimit &&
           !LacksATable(*this) &&
           !ClaimsTooMuch(PhdrRecs, &sfPresetHeader::wPresetBagNdx, PresetTablesOf(*this)) &&
           !ClaimsTooMuch(InstRecs, &RInstRec::BagIndex, InstrumentTablesOf(*this));
}

void TSf2Riff::BuildModel()
{
    BuildSampleTable();
    for (size_t I = 0; I < InstCount(); ++I)
        GetInstrument(static_cast<uint16_t>(I), false);
    for (size_t I = 0; I < WithoutTerminal(PhdrRecs).size(); ++I)
        Presets.push_back(BuildPreset(I));
    Release(PhdrRecs, PbagRecs, PmodRecs, PgenRecs, IbagRecs, ImodRecs, IgenRecs);
}

void TSf2Riff::BuildSampleTable()
{
    for (const sfSample& Header : WithoutTerminal(ShdrRecs)) {
        RSampleData& Sample = Samples.emplace_back(BuildSample(Header));
        Sample.History.push_back({StampAsRead, PlaceOf(Sample).Offset});
    }
    Release(ShdrRecs);

    if (WarnROM && std::ranges::any_of(Samples, &RSampleData::IsRom))
        User->Tell(BoxType::Warning, "The SoundFont " + FileName +
                                         " contains ROM samples and will not perform as expected");
}

void TSf2Riff::BuildInstrument(uint16_t Index)
{
    RInstRec& Entry = InstRecs[Index];
    const auto Bags =
        InstrumentTablesOf(*this).BagsIn(Entry.BagIndex, InstRecs[Index + 1].BagIndex);
    Entry.Inst = std::make_unique<RInstData>(RInstData{
        .Index = Index, .Name = GetName20(Entry.Name), .Zones = BuildZones<RInstGenList>(Bags)});
}

RPresetData TSf2Riff::BuildPreset(size_t Index)
{
    const sfPresetHeader& Header = PhdrRecs[Index];
    RPresetData Preset;
    Preset.Name = GetName20(Header.achPresetName);
    Preset.Preset = static_cast<uint8_t>(Header.wPreset);
    // A bank number too large for a byte is taken for a 14-bit MIDI one, whose upper half counts.
    Preset.Bank =
        static_cast<uint8_t>(Header.wBank <= UINT8_MAX ? Header.wBank : Header.wBank >> 7);
    Preset.Zones = BuildZones<RPresetLayersData>(
        PresetTablesOf(*this).BagsIn(Header.wPresetBagNdx, PhdrRecs[Index + 1].wPresetBagNdx));

    for (RPresetLayersData& Zone : Preset.Zones) {
        if (Zone.Gens[Gen::Instrument].Present) {
            Zone.InstIndex = Zone.Gens[Gen::Instrument].Index();
            GetInstrument(Zone.InstIndex, false);
        }
    }
    return Preset;
}

PInstData TSf2Riff::GetInstrument(uint16_t Index, bool LoadSamples)
{
    if (Index >= InstCount())
        return nullptr;
    if (!InstRecs[Index].Inst) {
        if (IgenRecs.empty()) {
            User->Tell(BoxType::Plain, "Error: IGEN=nil");
            return nullptr;
        }
        BuildInstrument(Index);
    }

    RInstData& Inst = *InstRecs[Index].Inst;
    ++Inst.RefCount;
    if (LoadSamples)
        for (const RInstGenList& Zone : Inst.Zones)
            if (Zone.Gens[Gen::SampleId].Present)
                GetSample(Zone.Gens[Gen::SampleId].Index(), true);
    return &Inst;
}

size_t TSf2Riff::CountInstGens(size_t Index)
{
    return Index < InstCount() ? Recount(ZonesOf(InstRecs[Index])) : 0;
}

size_t TSf2Riff::CountPresetGens(size_t Index)
{
    return Index < PresetCount() ? Recount(std::span(Presets[Index].Zones)) : 0;
}
