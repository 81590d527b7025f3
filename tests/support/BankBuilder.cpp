/*
 * Turns tables of records into the bytes of a SoundFont file and splits such bytes into chunks
 * again. Each Add method fills in the terminal record at the end of its table and appends a new
 * one, so the tables are complete after every call. Samples keep only a seed and a length, and
 * their points are computed when Chunks or Save needs them. Chunks gives a bank in memory that can
 * be altered, while Save streams to disk.
 */
#include "BankBuilder.h"

#include <fstream>
#include <stdexcept>

namespace {

// Silent points after each sample. AddSample counts them in PointCount, and Chunks and Save must
// write just as many, or later samples would start at the wrong place.
constexpr uint32_t Gap = 46;

std::string ListBytes(const std::string& Type, const std::vector<Chunk>& Chunks)
{
    std::string Data = Type;
    for (const Chunk& Each : Chunks)
        Data += Each.Code + DWord(Each.Data.size()) + Each.Data;
    return "LIST" + DWord(Data.size()) + Data;
}

std::vector<Chunk> SplitChunks(std::string_view Bytes)
{
    std::vector<Chunk> Chunks;
    while (!Bytes.empty()) {
        uint32_t Size = 0;
        Bytes.substr(CodeSize).copy(reinterpret_cast<char*>(&Size), sizeof Size);
        Chunks.push_back({std::string(Bytes.substr(0, CodeSize)),
                          std::string(Bytes.substr(ChunkHeaderSize, Size))});
        // This is where a wrong size is caught: substr cuts a length that is too large but throws
        // when the position lies past the end. With 6 bytes left after a header that claims 10,
        // position 18 exceeds the 14 there are.
        Bytes = Bytes.substr(ChunkHeaderSize + Size);
    }
    return Chunks;
}

std::vector<Chunk> SubChunks(const Chunk& List, std::string_view Code, std::string_view Type)
{
    if (List.Code != Code || !List.Data.starts_with(Type))
        throw std::runtime_error("No list of type " + std::string(Type));
    // The list's data opens with its type, which is no chunk and is skipped.
    return SplitChunks(std::string_view(List.Data).substr(CodeSize));
}

/// Gives the index of the terminal bag.
uint16_t AppendZones(const std::vector<ZoneSketch>& Zones, std::vector<sfBag>& Bags,
                     std::vector<sfGenList>& Gens, std::vector<sfModList>& Mods)
{
    for (const ZoneSketch& Zone : Zones) {
        // New records go in before the terminal one, which has to stay last.
        Gens.insert(Gens.end() - 1, Zone.Gens.begin(), Zone.Gens.end());
        Mods.insert(Mods.end() - 1, Zone.Mods.begin(), Zone.Mods.end());
        // The former terminal bag already points at the first record just inserted, so it becomes
        // this zone's bag. The one pushed here marks where the zone ends. After a first zone with
        // two generators and one modulator it holds 2 and 1.
        Bags.push_back(
            {static_cast<uint16_t>(Gens.size() - 1), static_cast<uint16_t>(Mods.size() - 1)});
    }
    return static_cast<uint16_t>(Bags.size() - 1);
}

} // namespace

// Only the low 32 bits are kept.
std::string DWord(uint64_t Value)
{
    return BytesOf(std::vector{static_cast<uint32_t>(Value)});
}

BankChunks BankChunks::Parse(std::string_view File)
{
    const std::vector<Chunk> Top = SplitChunks(File);
    const std::vector<Chunk> Lists = SubChunks(Top.at(0), "RIFF", "sfbk");
    if (Top.size() != 1 || Lists.size() != 3)
        throw std::runtime_error("Not three lists in one form");
    return {SubChunks(Lists[0], "LIST", "INFO"), SubChunks(Lists[1], "LIST", "sdta"),
            SubChunks(Lists[2], "LIST", "pdta")};
}

std::string BankChunks::Bytes() const
{
    const std::string Form =
        "sfbk" + ListBytes("INFO", Info) + ListBytes("sdta", Sdta) + ListBytes("pdta", Pdta);
    return "RIFF" + DWord(Form.size()) + Form;
}

// Gives a reference, so tests can overwrite a chunk. An unknown code throws and adds nothing.
std::string& BankChunks::operator[](std::string_view Code)
{
    for (std::vector<Chunk>* List : {&Info, &Sdta, &Pdta})
        for (Chunk& Each : *List)
            if (Each.Code == Code)
                return Each.Data;
    throw std::runtime_error("No chunk " + std::string(Code));
}

std::vector<int16_t> BankChunks::Points(size_t Sample)
{
    const sfSample Header = Table<sfSample>("shdr").at(Sample);
    const std::vector<int16_t> All = Table<int16_t>("smpl");
    // The end is exclusive, and both positions must lie within smpl.
    return {All.begin() + Header.dwStart, All.begin() + Header.dwEnd};
}

std::vector<int16_t> Tone(uint32_t Seed, size_t Length)
{
    std::vector<int16_t> Points(Length);
    // The cast keeps the low 16 bits, so seed 1 gives 257, 514, 771 and so on, and seeds 65536
    // apart sound the same.
    for (size_t I = 0; I < Length; ++I)
        Points[I] = static_cast<int16_t>(Seed * 257 * (I + 1));
    return Points;
}

sfGenList PlaysSample(size_t Index)
{
    return {Gen::SampleId, static_cast<int16_t>(Index)};
}

sfGenList PlaysInstrument(size_t Index)
{
    return {Gen::Instrument, static_cast<int16_t>(Index)};
}

size_t BankBuilder::AddSample(const SampleSketch& Sample)
{
    const uint32_t Start = PointCount;
    const uint32_t End = Start + Sample.Length;
    // The loop lies 8 points inside both ends, so a length of 16 makes it empty. A first sample of
    // 64 points runs from 0 to 64 and loops from 8 to 56, and the next one starts at 110.
    Shdr.back() = {{}, Start, End, Start + 8, End - 8, 44100, 60, 0, Sample.Link, Sample.Type};
    SetName20(Shdr.back().achSampleName, Sample.Name);
    Shdr.emplace_back();
    Samples.push_back(Sample);
    PointCount = End + Gap;
    return Samples.size() - 1;
}

size_t BankBuilder::AddInstrument(std::string_view Name, const std::vector<ZoneSketch>& Zones)
{
    SetName20(Inst.back().achInstName, Name);
    // The instrument's own first bag was set when its record was still the terminal one. The new
    // terminal record gets the bag after its last zone.
    Inst.push_back({{}, AppendZones(Zones, Ibag, Igen, Imod)});
    // The last record is the terminal one, so the new instrument is the one before it.
    return Inst.size() - 2;
}

void BankBuilder::AddPreset(std::string_view Name, uint16_t Bank, uint16_t Preset,
                            const std::vector<ZoneSketch>& Zones)
{
    SetName20(Phdr.back().achPresetName, Name);
    Phdr.back().wBank = Bank;
    Phdr.back().wPreset = Preset;
    Phdr.emplace_back().wPresetBagNdx = AppendZones(Zones, Pbag, Pgen, Pmod);
}

BankBuilder& BankBuilder::AddSound(uint16_t Bank, uint16_t Preset, const SampleSketch& Sample)
{
    // Works from the inside out, because each level needs the index of the one it plays.
    const size_t Instrument = AddInstrument(Sample.Name, {{{PlaysSample(AddSample(Sample))}}});
    AddPreset(Sample.Name, Bank, Preset, {{{PlaysInstrument(Instrument)}}});
    return *this;
}

std::vector<Chunk> BankBuilder::Tables() const
{
    return {{"phdr", BytesOf(Phdr)}, {"pbag", BytesOf(Pbag)}, {"pmod", BytesOf(Pmod)},
            {"pgen", BytesOf(Pgen)}, {"inst", BytesOf(Inst)}, {"ibag", BytesOf(Ibag)},
            {"imod", BytesOf(Imod)}, {"igen", BytesOf(Igen)}, {"shdr", BytesOf(Shdr)}};
}

BankChunks BankBuilder::Chunks() const
{
    std::string Points;
    for (const SampleSketch& Sample : Samples)
        Points += BytesOf(Tone(Sample.Seed, Sample.Length)) + BytesOf(Tone(0, Gap));
    return {Info, {{"smpl", Points}}, Tables()};
}

void BankBuilder::Save(const std::string& FileName) const
{
    // Widened first, since doubling the count could overflow 32 bits.
    const uint64_t SmplSize = uint64_t{PointCount} * PointSize;
    // The 12 bytes are the list type sdta and the header of the smpl chunk.
    const std::string Head = "sfbk" + ListBytes("INFO", Info) + "LIST" + DWord(SmplSize + 12) +
                             "sdtasmpl" + DWord(SmplSize);
    const std::string Tail = ListBytes("pdta", Tables());

    std::ofstream File(FileName, std::ios::binary);
    // Also throws at once if the file could not be opened.
    File.exceptions(std::ios::failbit | std::ios::badbit);
    File << "RIFF" << DWord(Head.size() + SmplSize + Tail.size()) << Head;
    for (const SampleSketch& Sample : Samples) {
        // Seeking over silence leaves a hole that reads as zeros. The gap written next makes sure
        // that the file extends past it.
        if (Sample.Seed == 0)
            File.seekp(std::streamoff{Sample.Length} * PointSize, std::ios::cur);
        else
            File << BytesOf(Tone(Sample.Seed, Sample.Length));
        File << BytesOf(Tone(0, Gap));
    }
    File << Tail;
    // Closed by hand so that a failed last write throws, which the destructor would hide.
    File.close();
}
