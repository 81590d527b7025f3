/*
 * Flattens the zones of presets and instruments into record tables that refer to each other by
 * index, and lays the samples out one after another. For both kinds the bank first refreshes each
 * zone's GenCount, then one header and one view of the written zones are collected per entry, and
 * BuildTables checks the limits and fills the tables. A header holds the index of its first bag, a
 * bag those of its first generator and modulator. Terminal records close the tables. The sample
 * headers stay in the bank, while the other tables are returned.
 */
#include "Tables.h"

namespace {

/// What differs between the tables of presets and those of instruments.
template <class Header>
struct TableKind {
    std::string_view Title;
    // A pointer to member, because the field has another name in each header type.
    uint16_t Header::*BagIndex;
    uint16_t TerminalTransform;
};

constexpr TableKind<sfPresetHeader> PresetKind = {"Preset", &sfPresetHeader::wPresetBagNdx, 1};
constexpr TableKind<sfInst> InstrumentKind = {"Instrument", &sfInst::wInstBagNdx, 3};

/// The zones that go into the file: all but an empty global zone.
template <class Zone>
std::span<const Zone> WrittenZones(const std::vector<Zone>& Zones)
{
    const auto IsEmpty = [](const Zone& Each) {
        return Each.GenCount == 0 && Each.ModCount() == 0;
    };
    // The test for an empty list must come first, as Zones[0] and subspan(1) need at least one
    // zone.
    if (Zones.empty() || !IsEmpty(Zones[0]))
        return Zones;
    // Players ignore a zone that plays nothing, unless it comes first: then it is the global zone.
    if (Zones.size() > 1 && !IsEmpty(Zones[1]) && !Zones[1].Gens[Zone::LinkGen].Present)
        return Zones;
    // A view, not a copy. If nothing but the empty global zone was there, the view is empty and
    // the header gets the same bag index as the next one.
    return std::span(Zones).subspan(1);
}

template <class Zone>
void CheckLimits(std::string_view Title, const std::vector<std::span<const Zone>>& ZoneLists)
{
    size_t Zones = 0;
    size_t Mods = 0;
    size_t Gens = 1; // only this limit counts the terminal record
    for (const std::span<const Zone> List : ZoneLists) {
        for (const Zone& Each : List) {
            ++Zones;
            Mods += Each.ModCount();
            Gens += Each.GenCount;
        }
    }

    const auto TooBig = [&](const std::string& Things, size_t Count) {
        return "The number of " + std::string(Title) + " " + Things + ", " + std::to_string(Count) +
               ", is too big (limit is " + std::to_string(TableLimit) + ").";
    };
    // 65534 generators and the terminal record just pass. This check comes first, so its exception
    // wins when several limits are exceeded.
    if (Gens > TableLimit)
        throw TooManyGenerators(TooBig("Generators", Gens) + "\nThe file cannot be saved.");
    // 65535 zones still pass, since the terminal bag then has index 65535, the highest that 16
    // bits can hold.
    if (Zones > TableLimit)
        throw std::runtime_error(TooBig("Zones", Zones));
    if (Mods > TableLimit)
        throw std::runtime_error(TooBig("Modulators", Mods));
}

/// In the order that the SoundFont standard demands: the ranges first, what the zone plays last.
template <class Zone>
void AppendGenerators(const Zone& From, std::vector<sfGenList>& Table)
{
    const auto Append = [&](uint16_t Operator) {
        if (From.Gens[Operator].Present)
            Table.push_back({Operator, From.Gens[Operator].Amount});
    };
    Append(Gen::KeyRange);
    Append(Gen::VelRange);
    // The three skipped operators have their own places. An instrument zone with generators 5, 43
    // and 53 is written as 43, 5, 53.
    for (uint16_t Operator = 0; Operator < Gen::Count; ++Operator)
        if (Operator != Gen::KeyRange && Operator != Gen::VelRange && Operator != Zone::LinkGen)
            Append(Operator);
    Append(Zone::LinkGen);
}

/// Headers has one header for each list of zones, then the terminal one.
template <class Header, class Zone>
RecordTables<Header> BuildTables(const TableKind<Header>& Kind, std::vector<Header> Headers,
                                 const std::vector<std::span<const Zone>>& ZoneLists)
{
    // Must come before any index is taken: NextIndex cuts to 16 bits, so 65536 would silently
    // become 0.
    CheckLimits(Kind.Title, ZoneLists);

    RecordTables<Header> Tables;
    const auto NextIndex = [](const auto& Table) { return static_cast<uint16_t>(Table.size()); };
    const auto BeginBag = [&] {
        Tables.Bags.push_back({NextIndex(Tables.Gens), NextIndex(Tables.Mods)});
    };
    // Lists of two zones and one zone give the headers bag indices 0 and 2, and the terminal
    // header 3.
    for (size_t I = 0; I < ZoneLists.size(); ++I) {
        Headers[I].*Kind.BagIndex = NextIndex(Tables.Bags);
        for (const Zone& Each : ZoneLists[I]) {
            BeginBag();
            AppendGenerators(Each, Tables.Gens);
            Tables.Mods.insert(Tables.Mods.end(), Each.Mods.begin(), Each.Mods.end());
        }
    }

    // Taken before the terminal bag is added, so that it points at that bag. The bag in turn is
    // added before the terminal generator and modulator, whose indices it holds.
    Headers.back().*Kind.BagIndex = NextIndex(Tables.Bags);
    Tables.Headers = std::move(Headers);
    BeginBag();
    Tables.Gens.emplace_back();
    Tables.Mods.emplace_back().sfModTransOper = Kind.TerminalTransform;
    return Tables;
}

sfPresetHeader PresetHeader(std::string_view Name, uint8_t Bank, uint8_t Preset)
{
    sfPresetHeader Header{};
    SetName20(Header.achPresetName, Name);
    Header.wBank = Bank;
    Header.wPreset = Preset;
    return Header;
}

sfSample SampleHeader(const RSampleData& Sample, uint32_t Start, uint32_t Count)
{
    std::string_view Name = Sample.Name;
    if (Sample.IsRom() && Name.find(RomPrefix) != std::string_view::npos)
        Name.remove_prefix(RomPrefix.size());

    sfSample Header{};
    SetName20(Header.achSampleName, Name);
    Header.dwStart = Start;
    Header.dwEnd = Start + Count;
    // Loop points are relative to the sample in the model but absolute in the file. A negative one
    // wraps in unsigned arithmetic and still lands right: 1000 and -8 give 992.
    Header.dwStartloop = Start + static_cast<uint32_t>(Sample.LoopStart);
    Header.dwEndloop = Start + static_cast<uint32_t>(Sample.LoopEnd);
    Header.dwSampleRate = Sample.SampleRate;
    Header.byOriginalPitch = Sample.OriginalPitch;
    Header.chPitchCorrection = Sample.PitchCorrection;
    // The file gets 0 where the model has no partner.
    Header.wSampleLink = Sample.Link == NoIndex ? 0 : Sample.Link;
    Header.sfSampleType = Sample.SampleType;
    return Header;
}

} // namespace

RecordTables<sfPresetHeader> BuildPresetTables(TSf2Riff& Bank)
{
    std::vector<sfPresetHeader> Headers;
    std::vector<std::span<const RPresetLayersData>> ZoneLists;
    for (size_t I = 0; I < Bank.PresetCount(); ++I) {
        // Must precede WrittenZones and the limit check, which both rely on GenCount.
        Bank.CountPresetGens(I);
        const RPresetData& Preset = Bank.Presets[I];
        Headers.push_back(PresetHeader(Preset.Name, Preset.Bank, Preset.Preset));
        // The list only refers to the preset's zones, so they must not be moved or resized until
        // BuildTables returns.
        ZoneLists.push_back(WrittenZones(Preset.Zones));
    }
    Headers.push_back(PresetHeader("EOP", UINT8_MAX, UINT8_MAX));
    return BuildTables(PresetKind, std::move(Headers), ZoneLists);
}

RecordTables<sfInst> BuildInstrumentTables(TSf2Riff& Bank)
{
    std::vector<sfInst> Headers;
    std::vector<std::span<const RInstGenList>> ZoneLists;
    for (size_t I = 0; I < Bank.InstCount(); ++I) {
        const RInstRec& Entry = Bank.InstRecs[I];
        const std::string Name = GetName20(Entry.Name);
        // Leaving the entry out instead would shift the numbers of all later instruments, which
        // preset zones refer to.
        if (!Entry.Inst)
            throw std::runtime_error("The instrument \"" + Name + "\" could not be read.");
        Bank.CountInstGens(I);
        SetName20(Headers.emplace_back().achInstName, Name);
        ZoneLists.push_back(WrittenZones(Entry.Inst->Zones));
    }
    SetName20(Headers.emplace_back().achInstName, "EOI");

    RecordTables<sfInst> Tables = BuildTables(InstrumentKind, std::move(Headers), ZoneLists);
    // Reached only if the tables could be built; a broken limit leaves the locks as they were. The
    // loop above has made sure that each record exists.
    for (size_t I = 0; I < Bank.InstCount(); ++I)
        Bank.GetInstData(I)->Locked = false;
    return Tables;
}

uint64_t BuildSampleHeaders(TSf2Riff& Bank)
{
    Bank.ShdrRecs.clear();
    // Counted in points and in 64 bits, so a total too large for a file is still returned
    // correctly. Samples of 100 and 50 points start at 0 and 132, and the size is 214 * 2 = 428
    // bytes.
    uint64_t Position = 0;
    for (const RSampleData& Sample : Bank.Samples) {
        const uint32_t Count = Bank.PlaceOf(Sample).Count;
        Bank.ShdrRecs.push_back(SampleHeader(Sample, static_cast<uint32_t>(Position), Count));
        Position += Count + GapPoints;
    }
    SetName20(Bank.ShdrRecs.emplace_back().achSampleName, "EOS");
    return Position * PointSize;
}
