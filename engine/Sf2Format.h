// The records of a SoundFont 2 file, byte for byte, under their names in the SoundFont standard.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little,
              "records and points are read and written as they lie in memory");

/// The size of a chunk's code, and of a list's type.
inline constexpr uint32_t CodeSize = 4;

/// The size of a chunk's code and size together.
inline constexpr uint32_t ChunkHeaderSize = 8;

inline constexpr uint8_t PointSize = sizeof(int16_t);

/// Indices are 16 bits wide, so a table holds no more than this.
inline constexpr size_t TableLimit = 65535;

/// Sizes are 32 bits wide, so a file holds no more bytes than this.
inline constexpr uint64_t FileSizeLimit = uint64_t{1} << 32;

/// A name followed by zeros. A name of 20 characters fills the field and has no zero.
using Name20 = std::array<char, 20>;

/// Fills Field with Text up to its first zero, cut to fit.
void SetName20(Name20& Field, std::string_view Text);

std::string GetName20(const Name20& Field);

/// The generator operators that need more care than being copied.
namespace Gen {
inline constexpr uint16_t Instrument = 41;
inline constexpr uint16_t KeyRange = 43;
inline constexpr uint16_t VelRange = 44;
inline constexpr uint16_t SampleId = 53;
inline constexpr uint16_t Count = 59; ///< operators from here on mean nothing
} // namespace Gen

/// Values of sfSampleType.
namespace SampleKind {
inline constexpr uint16_t Mono = 1;
inline constexpr uint16_t Right = 2;
inline constexpr uint16_t Left = 4;
inline constexpr uint16_t LastInFile = 200; ///< a sample of any higher type lies in a ROM
} // namespace SampleKind

#pragma pack(push, 2)

/// A "phdr" record.
struct sfPresetHeader {
    Name20 achPresetName;
    uint16_t wPreset;
    uint16_t wBank;
    uint16_t wPresetBagNdx;
    uint32_t dwLibrary;
    uint32_t dwGenre;
    uint32_t dwMorphology;
};

/// An "inst" record.
struct sfInst {
    Name20 achInstName;
    uint16_t wInstBagNdx;
};

/// A "pbag" or "ibag" record: where a zone's generators and modulators begin. They end where those
/// of the next bag begin.
struct sfBag {
    uint16_t wGenNdx;
    uint16_t wModNdx;
};

/// A "pgen" or "igen" record.
struct sfGenList {
    uint16_t sfGenOper;
    int16_t genAmount;
};

/// A "pmod" or "imod" record.
struct sfModList {
    uint16_t sfModSrcOper;
    uint16_t sfModDestOper;
    int16_t modAmount;
    uint16_t sfModAmtSrcOper;
    uint16_t sfModTransOper;

    bool operator==(const sfModList&) const = default;
};

/// An "shdr" record. Positions count points from the beginning of the "smpl" data.
struct sfSample {
    Name20 achSampleName;
    uint32_t dwStart;
    uint32_t dwEnd;
    uint32_t dwStartloop;
    uint32_t dwEndloop;
    uint32_t dwSampleRate;
    uint8_t byOriginalPitch;
    int8_t chPitchCorrection;
    uint16_t wSampleLink;
    uint16_t sfSampleType;
};

#pragma pack(pop)

static_assert(sizeof(sfPresetHeader) == 38 && sizeof(sfInst) == 22 && sizeof(sfBag) == 4 &&
              sizeof(sfGenList) == 4 && sizeof(sfModList) == 10 && sizeof(sfSample) == 46);
