// One SoundFont 2 bank in memory. Its data flow in one line, with a source file for each job:
//
//   file -Read-> raw tables -BuildModel-> model -Copy-> -Prune-> -Tables-> -Write-> -Save-> target
//
// Sample points stay in their files unless somebody asks for them (LoadPoints). Even a save only
// passes them from file to file.
#pragma once

#include "Records.h"
#include "UserInterface.h"

#include <bitset>

/// What a bank's file turned out to be.
enum class FileKind : uint8_t {
    OtherRiff = 0, ///< a RIFF file, but no bank; the user has not been told
    SoundFont = 1, ///< a bank that was read, or a new one
    Unknown = 255, ///< missing, damaged or of another format; the user has been told
};

/// Set once the backup question has been answered with No to All.
inline bool DontAskBackup = false;

class TSf2Riff {
public:
    // Opening (Open.cpp)

    /// Reads the bank FileName, or makes an empty one when the name begins with "?". A file that is
    /// no bank gives an empty one whose FileType says so. Throws EStreamError when the file exists
    /// but cannot be read. User must outlive the bank.
    static std::unique_ptr<TSf2Riff> Create(const std::string& FileName, bool WarnROM,
                                            UserInterface& User);

    void ReportUnknownFormat() const;

    // Instruments and counts (BuildModel.cpp)

    /// Takes a reference on the instrument, building it first if need be.
    PInstData GetInstrument(uint16_t Index, bool LoadSamples);

    /// Both bring each zone's GenCount up to date and give the sum; 0 for an index past the table.
    size_t CountInstGens(size_t Index);
    size_t CountPresetGens(size_t Index);

    // Queries (Query.cpp)

    size_t PresetCount() const { return Presets.size(); }
    size_t InstCount() const { return InstRecs.empty() ? 0 : InstRecs.size() - 1; }
    size_t SampleCount() const { return Samples.size(); }

    /// Finds the first preset at a position. A percussion bank falls back to its preset 0, then to
    /// 128:0 and 0:0; any other bank, with UseFallback, to bank 0. A lone preset is always found.
    bool FindPreset(uint16_t Bank, uint16_t Preset, bool LoadSamples, bool RefInstruments,
                    PPresetData& P, bool UseFallback);

    bool IsOccupied(uint16_t Bank, uint16_t Preset) const;

    /// The instrument's record, or null. Builds nothing and takes no reference.
    PInstData GetInstData(size_t Index) const;

    /// Gives a reference back; the last one takes the instrument's zones with it.
    static void ReleaseInstrument(PInstData Inst, bool Force);

    // Copying from another bank (Copy.cpp). No points are read.

    /// Appends a copy of Src's preset Index at a position, taken or not. Each of its zones gets an
    /// instrument of its own; zones that name no instrument are left out.
    void CopyPreset(const TSf2Riff& Src, size_t Index, uint16_t Bank, uint16_t Preset);

    /// Appends a preset with an empty global zone. The result is valid until the next call.
    PPresetData AddPreset(const std::string& Name, uint16_t Bank, uint16_t Preset);

    /// Appends a zone that plays an instrument, or for NoIndex empties the global zone. Gives the
    /// zone's index.
    size_t AddPresetZone(PPresetData P, size_t InstIndex);

    /// Copies generators and modulators. The target zone keeps its own instrument.
    void CopyPresetZone(const RPresetData* Src, PPresetData Dst, size_t SrcZone,
                        size_t DstZone) const;

    /// Copies an instrument of Src with its samples, or with Reuse takes a like one of this bank.
    /// Gives its number here; NoIndex when Inst is null or the bank has no room left.
    uint16_t CopyInstrument(const TSf2Riff& Src, const RInstData* Inst, bool Reuse);

    /// Appends an instrument with an empty global zone; NoIndex when the bank has no room left.
    /// With Unique, a name that is taken gets the instrument's number at its end.
    uint16_t AddInstrument(std::string Name, bool Unique);

    /// Gives the zone's index in DstInst; nothing when it was dropped for want of its sample.
    std::optional<size_t> CopyInstrumentZone(const TSf2Riff& Src, const RInstData* SrcInst,
                                             PInstData DstInst, size_t Zone, int32_t& SampleIndex);

    enum class SampleCopy { Reused = -1, Refused = 0, Added = 1 };

    /// Copies a sample of Src with its stereo partner. An equal sample of this bank is reused
    /// unless SampleIndex is negative on entry. SampleIndex receives the sample's number here.
    SampleCopy CopySample(const TSf2Riff& Src, uint16_t Index, int32_t& SampleIndex);

    /// Found receives the first sample of this bank that equals Src's sample Index, or -1.
    bool FindSameSample(const TSf2Riff& Src, uint16_t Index, int32_t& Found) const;

    /// The first instrument with Inst's name and the same build of zones, or NoIndex.
    uint16_t FindSameInstrument(const TSf2Riff& Src, const RInstData& Inst) const;

    // Removing what nothing uses (Prune.cpp)

    void RemoveUnused(int32_t& RemovedInstruments, int32_t& RemovedSamples);
    bool IsInstrumentUsed(uint16_t Index) const;
    bool IsSampleUsed(uint16_t Index) const;

    /// Closes the gap, so the other instruments keep their order. Index must be in the table.
    void DeleteInstrument(size_t Index);

    /// Removes a sample and its stereo partner, filling the gaps from the end of the table. Gives
    /// the number of samples removed.
    uint16_t DeleteSample(size_t Index);

    // Sample points (LoadPoints.cpp)

    /// The sample's record, or null. Valid until a sample is added or removed.
    RSampleData* GetSample(int32_t Index, bool Load);

    /// Brings a sample's points into its Data. For a sample of the bank's own file, a file that
    /// cannot be opened or a lack of memory gives false. Any other failure is thrown, also a file
    /// that has changed since the points were found in it.
    bool LoadSampleData(size_t Index);

    PointsPlace PlaceOf(const RSampleData& Sample) const;

    // Saving (Save.cpp)

    /// Writes the bank under Name (empty for its own file), which receives the name really used.
    /// False leaves the target as it was, and the user knows why. Throws EFCreateError when the
    /// temporary file cannot be made.
    bool SaveToFile(std::string& Name, bool Interactive, TPoint DlgPos, bool AskBackup);

    // The INFO list
    std::string SoundEngine;
    std::string BankName;
    std::string Product;
    std::string SoftwareTool;
    std::string CopyrightText;
    std::string RomName;
    std::string CreationDate;
    std::string Comment;
    std::string Engineers;
    uint16_t VersionMajor = 0;
    uint16_t VersionMinor = 0;

    std::vector<RPresetData> Presets;
    std::vector<RInstRec> InstRecs; ///< one entry for each instrument, then a terminal one

    // The raw tables, held only until the model is built. A save uses ShdrRecs again.
    std::vector<sfSample> ShdrRecs;
    std::vector<sfPresetHeader> PhdrRecs;
    std::vector<sfGenList> IgenRecs;
    std::vector<sfGenList> PgenRecs;
    std::vector<sfBag> PbagRecs;
    std::vector<sfModList> PmodRecs;
    std::vector<sfBag> IbagRecs;
    std::vector<sfModList> ImodRecs;

    std::vector<RSampleData> Samples;

    std::string FileName;
    bool WarnROM = false;
    bool Modified = false;
    FileKind FileType = FileKind::OtherRiff;
    uint32_t SmplSize = 0;   ///< bytes of sample data, as last read or written
    uint64_t SmplOffset = 0; ///< where the sample data begin in the file that was read
    FileStamp StampAsRead;   ///< of that file, from just before its tables were read

    /// A copy left something out because the bank was full. It can never be saved then: its presets
    /// would not play as they did.
    bool Outgrown = false;

private:
    TSf2Riff(std::string FileName, bool WarnROM, UserInterface& User);

    void LoadFromFile(const std::string& Name);

    bool TablesAreUsable() const;
    void BuildModel();
    void BuildSampleTable();
    void BuildInstrument(uint16_t Index);
    RPresetData BuildPreset(size_t Index);

    void PrepareToGrow();
    uint16_t AppendSample(const TSf2Riff& Src, uint16_t Index);

    using IndexSet = std::bitset<UINT16_MAX + 1>;
    IndexSet UsedInstruments() const;
    IndexSet UsedSamples() const;
    std::optional<size_t> PartnerOf(size_t Index) const;
    void RemoveOneSample(size_t Index);
    void RenumberSample(size_t OldIndex, size_t NewIndex);

    /// The zones of an entry of InstRecs; none when it has no record.
    static std::span<RInstGenList> ZonesOf(const RInstRec& Entry)
    {
        return Entry.Inst ? std::span(Entry.Inst->Zones) : std::span<RInstGenList>();
    }

    static std::string CouldNotOpenText(const std::string& Name);

    bool AbortSave(const std::string& Message) const;

    UserInterface* User;
    size_t CopiedZones = 0;
    bool HasGrown = false;
};

/// A text of the INFO list and the field that holds it.
struct InfoText {
    std::string_view Code;
    std::string TSf2Riff::*Field;
};

/// In the order in which they are written.
inline constexpr std::array<InfoText, 9> InfoTexts = {{
    {"INAM", &TSf2Riff::BankName},
    {"isng", &TSf2Riff::SoundEngine},
    {"IPRD", &TSf2Riff::Product},
    {"ISFT", &TSf2Riff::SoftwareTool},
    {"ICOP", &TSf2Riff::CopyrightText},
    {"irom", &TSf2Riff::RomName},
    {"ICRD", &TSf2Riff::CreationDate},
    {"IENG", &TSf2Riff::Engineers},
    {"ICMT", &TSf2Riff::Comment},
}};
