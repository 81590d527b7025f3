/*
 * Builds a bank file in memory, except for its sample points, and writes it from front to back. A
 * RIFF chunk states its size before its content, so the info list, the sample headers and the
 * tables are made and measured before the head can be put together. Only then do head, points and
 * tables go to the output, in that order. Saving changes the bank: a text may be cleared, and the
 * sample headers are dropped at the end.
 */
#include "Write.h"

#include "Tables.h"

namespace {

/// Chunks put together in memory. Only the sample points are too large for that.
class ChunkBuffer {
public:
    uint64_t Size() const { return Bytes.size(); }
    std::span<const std::byte> Data() const { return std::as_bytes(std::span(Bytes)); }

    // Appends the elements just as they lie in memory, so numbers keep the machine's byte order
    // and structures must already have the layout of the file.
    template <class Range>
    void Write(const Range& Data)
    {
        const std::span More(Data);
        Bytes.append(reinterpret_cast<const char*>(More.data()), More.size_bytes());
    }

    void WriteCode(std::string_view Code) { Write(Code); }
    // Keeps only the low 32 bits. WriteBank checks the uncut total before any of this reaches the
    // file.
    void WriteDWord(uint64_t Value) { Write(std::array{static_cast<uint32_t>(Value)}); }

    // Adds no padding byte, so Data must have an even size for the next chunk to start where RIFF
    // expects it.
    template <class Range>
    void WriteChunk(std::string_view Code, const Range& Data)
    {
        WriteCode(Code);
        WriteDWord(std::span(Data).size_bytes());
        Write(Data);
    }

    /// The beginning of a "RIFF" or "LIST" chunk whose sub-chunks take ContentSize bytes.
    void WriteListHeader(std::string_view Code, std::string_view Type, uint64_t ContentSize)
    {
        WriteCode(Code);
        // The type code that follows the size field counts as content.
        WriteDWord(CodeSize + ContentSize);
        WriteCode(Type);
    }

private:
    std::string Bytes;
};

ChunkBuffer ListOf(std::string_view Type, const ChunkBuffer& Chunks)
{
    ChunkBuffer List;
    List.WriteListHeader("LIST", Type, Chunks.Size());
    List.Write(Chunks.Data());
    return List;
}

void WriteInfoText(ChunkBuffer& Chunks, std::string_view Code, std::string Text)
{
    if (Text.empty())
        return;
    // One or two zeros, for an even size.
    Text.append(2 - Text.size() % 2, '\0');
    // Four characters have become six bytes by now, and so have five. Text is a copy, so the
    // bank's own field keeps its length.
    Chunks.WriteChunk(Code, Text);
}

ChunkBuffer InfoList(TSf2Riff& Bank)
{
    // This clears the field in the bank itself; an empty text gets no chunk.
    if (Bank.RomName == "NONE")
        Bank.RomName.clear();

    ChunkBuffer Chunks;
    Chunks.WriteChunk("ifil", std::array{Bank.VersionMajor, Bank.VersionMinor});
    for (const auto& [Code, Field] : InfoTexts)
        WriteInfoText(Chunks, Code, Bank.*Field);
    return ListOf("INFO", Chunks);
}

ChunkBuffer TableList(TSf2Riff& Bank)
{
    ChunkBuffer Chunks;
    const auto Presets = BuildPresetTables(Bank);
    Chunks.WriteChunk("phdr", Presets.Headers);
    Chunks.WriteChunk("pbag", Presets.Bags);
    Chunks.WriteChunk("pmod", Presets.Mods);
    Chunks.WriteChunk("pgen", Presets.Gens);
    const auto Instruments = BuildInstrumentTables(Bank);
    Chunks.WriteChunk("inst", Instruments.Headers);
    Chunks.WriteChunk("ibag", Instruments.Bags);
    Chunks.WriteChunk("imod", Instruments.Mods);
    Chunks.WriteChunk("igen", Instruments.Gens);
    Chunks.WriteChunk("shdr", Bank.ShdrRecs);
    return ListOf("pdta", Chunks);
}

/// All that stands in front of the first sample point.
ChunkBuffer FileHead(const ChunkBuffer& Info, uint64_t SmplSize, uint64_t TablesSize)
{
    // Samples takes 20 bytes, three codes and two sizes of four bytes each, but its sizes already
    // count the points that WriteSampleData sends later.
    ChunkBuffer Samples;
    Samples.WriteListHeader("LIST", "sdta", ChunkHeaderSize + SmplSize);
    Samples.WriteCode("smpl");
    Samples.WriteDWord(SmplSize);

    ChunkBuffer Head;
    Head.WriteListHeader("RIFF", "sfbk", Info.Size() + Samples.Size() + SmplSize + TablesSize);
    Head.Write(Info.Data());
    Head.Write(Samples.Data());
    return Head;
}

/// Points that are not in memory go from their file into the new one without being loaded, so a
/// save needs no more memory for a large bank, or a large sample, than for a small one.
void WriteSampleData(const TSf2Riff& Bank, PendingFile& Out)
{
    static constexpr std::array<int16_t, GapPoints> Gap{};

    std::optional<InputFile> Source; // kept open, since neighbouring samples mostly share a file
    // The stamp is compared on opening and again here, after the last read, so a file that changes
    // in between makes the save fail.
    const auto FinishSource = [&] {
        if (Source)
            Source->CheckUnchanged();
    };
    for (const RSampleData& Sample : Bank.Samples) {
        const auto [FileName, Stamp, Offset, Count] = Bank.PlaceOf(Sample);
        if (!Sample.Data.empty()) {
            Out.Write(std::as_bytes(std::span(Sample.Data)));
        } else if (Count > 0) {
            // The same name with another stamp means another state of the file, so it is opened
            // anew and checked against the stamp of this sample.
            if (!Source || Source->FileName() != FileName || Source->Stamp() != Stamp) {
                FinishSource();
                Source.emplace(std::string(FileName), Stamp);
            }
            Out.WriteFrom(*Source, Offset, uint64_t{Count} * PointSize);
        }
        // The gap follows every sample, even one without points. All bytes written here must add
        // up to the SmplSize that the head has already announced.
        Out.Write(std::as_bytes(std::span(Gap)));
    }
    FinishSource();
}

} // namespace

SampleLayout WriteBank(TSf2Riff& Bank, PendingFile& Out)
{
    const ChunkBuffer Info = InfoList(Bank);
    const uint64_t SmplSize = BuildSampleHeaders(Bank);
    // Held at the largest 32-bit value instead of wrapping round; the check below uses the full
    // size.
    Bank.SmplSize = static_cast<uint32_t>(std::min<uint64_t>(SmplSize, UINT32_MAX));
    const ChunkBuffer Tables = TableList(Bank);
    const ChunkBuffer Head = FileHead(Info, SmplSize, Tables.Size());

    if (const uint64_t Size = Head.Size() + SmplSize + Tables.Size(); Size > FileSizeLimit)
        throw std::runtime_error("The size of the bank, " + std::to_string(Size) +
                                 " bytes, is too big (limit is 4 GiB).");
    if (Bank.Outgrown)
        throw std::runtime_error("The merge needs more instruments, zones or samples than a bank "
                                 "can hold (limit is 65535 of each).");

    Out.Write(Head.Data());
    WriteSampleData(Bank, Out);
    Out.Write(Tables.Data());

    // The head ends with the header of the smpl chunk, so its size is also the offset of the first
    // point.
    SampleLayout Layout{Head.Size(), {}};
    for (size_t I = 0; I < Bank.SampleCount(); ++I)
        Layout.Starts.push_back(uint32_t{Bank.ShdrRecs[I].dwStart});
    // Assigning a new vector gives the memory back, which clear() would not do. The starts have to
    // be copied first.
    Bank.ShdrRecs = std::vector<sfSample>();
    return Layout;
}
