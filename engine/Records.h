// A bank's presets, instruments and samples in memory. They refer to each other by their positions
// in the bank's tables. Zone 0 of every preset and instrument is its global zone, possibly empty.
#pragma once

#include "FileStamp.h"
#include "Sf2Format.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

/// In place of the number of an instrument, a sample or a zone: none.
inline constexpr uint16_t NoIndex = 0xFFFF;

/// One generator of a zone.
struct GenSlot {
    bool Present = false;
    int16_t Amount = 0;

    /// A slot that holds the number of an instrument or a sample.
    static GenSlot Naming(size_t Index) { return {true, static_cast<int16_t>(Index)}; }
    uint16_t Index() const { return static_cast<uint16_t>(Amount); }
    bool Names(size_t Number) const { return Present && Index() == Number; }
};

/// A zone's generators, indexed by operator.
using GenSlots = std::array<GenSlot, Gen::Count>;

inline uint16_t CountPresent(const GenSlots& Gens)
{
    return static_cast<uint16_t>(std::ranges::count(Gens, true, &GenSlot::Present));
}

/// The amount that each generator has where a zone does not set it. Reading drops the records that
/// only restate it. Entries 8, 46, 47 and 54 differ from the SoundFont standard, so records with
/// the standard's defaults for those stay in their zones.
inline constexpr std::array<int16_t, Gen::Count> GeneratorLimits = {
    // clang-format off
    0, 0, 0, 0, 0,                                   //  0: address offsets
    0, 0, 0,                                         //  5: pitch modulation
    13508, 0, 0, 0,                                  //  8: filter
    0, 0, 0,                                         // 12: coarse end offset, tremolo, unassigned
    0, 0, 0, 0, 0, 0,                                // 15: chorus, reverb, pan, unassigned
    -12000, 0, -12000, 0,                            // 21: delay and frequency of both LFOs
    -12000, -12000, -12000, -12000, 0, -12000, 0, 0, // 25: modulation envelope
    -12000, -12000, -12000, -12000, 0, -12000, 0, 0, // 33: volume envelope
    0, 0, 0x7F00, 0x7F00,                            // 41: instrument, reserved, both ranges
    0, 0, 0, 0, 0, 0,                                // 45: loop offsets, key, velocity, attenuation
    0, 0, 0, -1,                                     // 51: tuning, sample, sample modes
    0, 100, 0, -1,                                   // 55: reserved, scale, class, root key
    // clang-format on
};

/// The modulators of a preset zone.
using sfModListArr = std::vector<sfModList>;

/// The modulators of an instrument zone. The list never changes, so copies of the zone share it.
class sfInstModListArray {
public:
    sfInstModListArray() = default;

    template <class Iterator>
    sfInstModListArray(Iterator First, Iterator End)
        : List(First == End ? nullptr : std::make_shared<const sfModListArr>(First, End))
    {
    }

    size_t size() const { return List ? List->size() : 0; }
    const sfModList* begin() const { return List ? List->data() : nullptr; }
    const sfModList* end() const { return begin() + size(); }

private:
    std::shared_ptr<const sfModListArr> List;
};

/// One zone of a preset.
struct RPresetLayersData {
    /// The generator that says what the zone plays.
    static constexpr uint16_t LinkGen = Gen::Instrument;

    uint16_t InstIndex = NoIndex; ///< the same number as in Gens[Gen::Instrument]
    uint16_t GenCount = 0;        ///< may count a repeated operator twice until CountPresetGens
    GenSlots Gens{};
    sfModListArr Mods;

    size_t ModCount() const { return Mods.size(); }

    void SetInstrument(size_t Index)
    {
        Gens[LinkGen] = GenSlot::Naming(Index);
        InstIndex = Gens[LinkGen].Index();
    }
};

/// One zone of an instrument.
struct RInstGenList {
    /// The generator that says what the zone plays.
    static constexpr uint16_t LinkGen = Gen::SampleId;

    uint16_t GenCount = 0;
    GenSlots Gens{};
    sfInstModListArray Mods;

    size_t ModCount() const { return Mods.size(); }
};

struct RPresetData {
    std::string Name;
    uint8_t Bank = 0;
    uint8_t Preset = 0;
    std::vector<RPresetLayersData> Zones;

    size_t ZoneCount() const { return Zones.size(); }
};

struct RInstData {
    uint16_t Index = 0; ///< its position in the instrument table
    std::string Name;
    uint16_t RefCount = 0; ///< references taken through GetInstrument
    bool Locked = false;   ///< a copy that has not been saved yet
    std::vector<RInstGenList> Zones;

    size_t ZoneCount() const { return Zones.size(); }
};

/// One entry of the instrument table.
struct RInstRec {
    Name20 Name{};
    uint16_t BagIndex = 0;           ///< as read; of no use once the model is built
    std::unique_ptr<RInstData> Inst; ///< none in the terminal entry, or if it could not be built
};

using PPresetData = RPresetData*;
using PInstData = RInstData*;

/// Where a sample's points lie when they are not in the file that its bank was read from.
struct TsampleFile {
    uint64_t Offset = 0; ///< of the first point, in bytes
    int32_t Frames = 0;
    uint8_t BytesPerFrame = PointSize;
    std::string FileName;
    bool Interleaved = false;
};

/// Where a sample's points begin in one state of one file, whatever that file is called.
struct StampedPlace {
    FileStamp Stamp;
    uint64_t Offset = 0; ///< in bytes
};

/// The points of one sample.
using TWave = std::vector<int16_t>;

/// Stands in front of the name of a sample that lies in a ROM.
inline constexpr std::string_view RomPrefix = "!ROM: ";

struct RSampleData {
    int32_t Length = 0;    ///< in points; negative if the header ends before it starts
    int32_t LoopStart = 0; ///< from the sample's first point
    int32_t LoopEnd = 0;   ///< from the sample's first point
    uint32_t SampleRate = 0;
    uint32_t Start = 0; ///< of the first point, within the sample data last read or saved
    std::string Name;
    int8_t PitchCorrection = 0;
    uint16_t Link = 0; ///< the stereo partner, or NoIndex
    uint16_t SampleType = 0;
    uint8_t OriginalPitch = 0;
    std::optional<TsampleFile> Source; ///< set once the sample has been copied or saved
    std::vector<StampedPlace> History; ///< where it was first found, then where each save put it
    TWave Data;                        ///< empty until loaded

    bool IsRom() const { return SampleType > SampleKind::LastInFile; }
    bool IsStereo() const
    {
        return SampleType == SampleKind::Left || SampleType == SampleKind::Right;
    }
    void MakeMono()
    {
        SampleType = SampleKind::Mono;
        Link = NoIndex;
    }
};

/// Where a sample's points can be read now. Valid until its bank changes.
struct PointsPlace {
    std::string_view FileName;
    FileStamp Stamp; ///< Offset means nothing in a file with another one
    uint64_t Offset;
    uint32_t Count; ///< 0 for a sample of negative length
};
