// Makes and takes apart SoundFont files without the engine's reader or writer.
#pragma once

#include "Sf2Format.h"

#include <vector>

template <class Record>
std::string BytesOf(const std::vector<Record>& Table)
{
    const auto* First = reinterpret_cast<const char*>(Table.data());
    return {First, First + Table.size() * sizeof(Record)};
}

std::string DWord(uint64_t Value);

struct Chunk {
    std::string Code;
    std::string Data;

    bool operator==(const Chunk&) const = default;
};

/// A bank file as the chunks of its three lists.
struct BankChunks {
    std::vector<Chunk> Info;
    std::vector<Chunk> Sdta;
    std::vector<Chunk> Pdta;

    /// Throws unless every size in the file is exact.
    static BankChunks Parse(std::string_view File);

    std::string Bytes() const;

    /// The data of the chunk with this code, in whichever list.
    std::string& operator[](std::string_view Code);

    template <class Record>
    std::vector<Record> Table(std::string_view Code)
    {
        const std::string& Data = (*this)[Code];
        std::vector<Record> Records(Data.size() / sizeof(Record));
        Data.copy(reinterpret_cast<char*>(Records.data()), Records.size() * sizeof(Record));
        return Records;
    }

    /// The points of one sample.
    std::vector<int16_t> Points(size_t Sample);
};

/// A tone that differs from seed to seed. Seed 0 is silence.
std::vector<int16_t> Tone(uint32_t Seed, size_t Length);

struct SampleSketch {
    std::string Name;
    uint32_t Seed = 1; ///< of its Tone
    uint32_t Length = 64;
    uint16_t Type = SampleKind::Mono;
    uint16_t Link = 0;
};

struct ZoneSketch {
    std::vector<sfGenList> Gens = {};
    std::vector<sfModList> Mods = {};
};

/// Generators for tests that need just any.
namespace Gen {
inline constexpr uint16_t FilterFc = 8;
inline constexpr uint16_t Pan = 17;
inline constexpr uint16_t AttackVolEnv = 34;
inline constexpr uint16_t Attenuation = 48;
} // namespace Gen

sfGenList PlaysSample(size_t Index);
sfGenList PlaysInstrument(size_t Index);

/// Builds a bank record by record. Its tables always end with their terminal records, and are
/// public so that a test can damage them.
class BankBuilder {
public:
    size_t AddSample(const SampleSketch& Sample);
    size_t AddInstrument(std::string_view Name, const std::vector<ZoneSketch>& Zones);
    void AddPreset(std::string_view Name, uint16_t Bank, uint16_t Preset,
                   const std::vector<ZoneSketch>& Zones);

    /// A preset with an instrument and a sample of its own, all three named like the sample.
    BankBuilder& AddSound(uint16_t Bank, uint16_t Preset, const SampleSketch& Sample);

    BankChunks Chunks() const;

    /// Holds one sample in memory at a time, and silence takes no room on disk.
    void Save(const std::string& FileName) const;

    std::vector<Chunk> Info = {{"ifil", {2, 0, 1, 0}}};
    std::vector<sfPresetHeader> Phdr{1};
    std::vector<sfBag> Pbag{1};
    std::vector<sfModList> Pmod{1};
    std::vector<sfGenList> Pgen{1};
    std::vector<sfInst> Inst{1};
    std::vector<sfBag> Ibag{1};
    std::vector<sfModList> Imod{1};
    std::vector<sfGenList> Igen{1};
    std::vector<sfSample> Shdr{1};

private:
    std::vector<Chunk> Tables() const;

    std::vector<SampleSketch> Samples;
    uint32_t PointCount = 0;
};
