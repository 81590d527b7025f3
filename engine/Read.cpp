// From a file to the INFO fields and the raw tables. The sample points are passed over.
#include "Sf2File_IO_2.h"

#include "Common.h"
#include "FileNames.h"
#include "InputFile.h"
#include "Text.h"

namespace {

constexpr size_t InfoTextLimit = 5001;

/// The SoundFont standard allows 256 bytes with the zero, and players refuse a bank with more.
constexpr size_t BankNameLimit = 255;

/// The file is cut short, or a chunk is not where it belongs.
struct DamagedFile {};

/// Reads a file from front to back. Whatever reaches past its end throws DamagedFile.
class ChunkStream {
public:
    explicit ChunkStream(const std::string& FileName) : File(FileName) {}

    const FileStamp& Stamp() const { return File.Stamp(); }
    uint64_t Position() const { return Next; }

    /// The position Size bytes ahead.
    uint64_t EndOf(uint64_t Size) const
    {
        // Next never passes the file's size, so the subtraction cannot wrap, whereas Next + Size
        // might for a huge Size.
        if (Size > File.Size() - Next)
            throw DamagedFile();
        return Next + Size;
    }

    void Skip(uint64_t Size) { Next = EndOf(Size); }

    template <class Number>
    Number Read()
    {
        Number Value{};
        Fill(std::span(&Value, 1));
        return Value;
    }

    std::string ReadText(size_t Size)
    {
        // The buffer is made before Fill checks the size, so callers pass only small ones: a code,
        // or at most InfoTextLimit.
        std::string Text(Size, '\0');
        Fill(std::span(Text));
        return Text;
    }

    std::string ReadCode() { return ReadText(CodeSize); }

    /// Passes the next code only if it is this one.
    bool Accept(std::string_view Code)
    {
        if (ReadCode() == Code)
            return true;
        // Stepping back lets the caller try another code at the same position. With too few bytes
        // left for a code, ReadCode has already thrown.
        Next -= CodeSize;
        return false;
    }

    void Expect(std::string_view Code)
    {
        if (!Accept(Code))
            throw DamagedFile();
    }

    /// The whole records within the next Size bytes. The bytes after them are skipped.
    template <class Record>
    std::vector<Record> ReadRecords(uint64_t Size)
    {
        // The end is checked before the table is made, so a false size cannot ask for more memory
        // than the file has bytes. With records of 4 bytes, a Size of 10 gives two records, and
        // Next still moves on by 10.
        const uint64_t End = EndOf(Size);
        std::vector<Record> Table(Size / sizeof(Record));
        Fill(std::span(Table));
        Next = End;
        return Table;
    }

private:
    template <class Element>
    void Fill(std::span<Element> Buffer)
    {
        const uint64_t End = EndOf(Buffer.size_bytes());
        if (File.ReadAt(Next, std::as_writable_bytes(Buffer)) != Buffer.size_bytes())
            throw DamagedFile();
        Next = End;
    }

    InputFile File;
    uint64_t Next = 0;
};

void ReadInfoText(ChunkStream& In, uint32_t Size, std::string& Text)
{
    Text = In.ReadText(std::min<size_t>(Size, InfoTextLimit));
    // Text.size() is still the number of bytes read, so this must come before the cut at the zero.
    // For a Size of 6000, 5001 bytes are read and 999 skipped.
    In.Skip(Size - Text.size());
    Text = Text.substr(0, Text.find('\0'));
}

void ReadInfoList(ChunkStream& In, uint64_t End, TSf2Riff& Bank)
{
    while (In.Position() < End) {
        const std::string Code = In.ReadCode();
        const auto Size = In.Read<uint32_t>();
        const auto Text = std::ranges::find(InfoTexts, Code, &InfoText::Code);
        if (Text != InfoTexts.end()) {
            ReadInfoText(In, Size, Bank.*Text->Field);
        } else if (Code == "ifil") {
            Bank.VersionMajor = In.Read<uint16_t>();
            Bank.VersionMinor = In.Read<uint16_t>();
        } else {
            // A version takes two words, whatever size it declares.
            In.Skip(Code == "iver" ? 2 * sizeof(uint16_t) : Size);
        }
    }
}

/// Passes the low bytes of 24-bit points, which are never used.
void SkipLowBytes(ChunkStream& In, uint32_t SmplSize, UserInterface& User)
{
    if (!In.Accept("sm24")) {
        User.Tell(BoxType::Plain, "SF2: No sm24 sub-chunk!!!");
        return;
    }
    const auto Size = In.Read<uint32_t>();
    // There is one low byte for each point, and an odd count may have one more as padding. Any
    // other size is only reported, then skipped as declared.
    if (Size != SmplSize / PointSize && Size != SmplSize / PointSize + 1)
        User.Tell(BoxType::Plain, "SF2: Aargghhh!!!");
    In.Skip(Size);
}

void ReadSampleList(ChunkStream& In, TSf2Riff& Bank, UserInterface& User)
{
    In.Expect("LIST");
    In.Skip(sizeof(uint32_t));
    In.Expect("sdta");
    In.Expect("smpl");
    Bank.SmplSize = In.Read<uint32_t>();
    // Taken right after the size field, this is where the first point lies; PlaceOf counts from
    // here for samples without a Source.
    Bank.SmplOffset = In.Position();
    In.Skip(Bank.SmplSize);
    if (Bank.VersionMajor == 2 && Bank.VersionMinor == 4)
        SkipLowBytes(In, Bank.SmplSize, User);
}

std::vector<sfModList> ReadModulators(ChunkStream& In, uint64_t Size)
{
    std::vector<sfModList> Table = In.ReadRecords<sfModList>(Size);
    // Gives the table at least one record, even when the chunk is empty or shorter than a record.
    if (Table.empty())
        Table.emplace_back();
    return Table;
}

std::vector<RInstRec> ReadInstruments(ChunkStream& In, uint64_t Size)
{
    std::vector<RInstRec> Table;
    for (const sfInst& Header : In.ReadRecords<sfInst>(Size)) {
        RInstRec& Entry = Table.emplace_back();
        // Some files have litter after a name's zero, and the fields are compared whole.
        SetName20(Entry.Name, GetName20(Header.achInstName));
        Entry.BagIndex = Header.wInstBagNdx;
    }
    return Table;
}

// Tables may come in any order, unknown ones are passed over, and a code that comes twice replaces
// the earlier table.
void ReadTable(ChunkStream& In, std::string_view Code, uint64_t Size, TSf2Riff& Bank)
{
    if (Code == "phdr")
        Bank.PhdrRecs = In.ReadRecords<sfPresetHeader>(Size);
    else if (Code == "pbag")
        Bank.PbagRecs = In.ReadRecords<sfBag>(Size);
    else if (Code == "pmod")
        Bank.PmodRecs = ReadModulators(In, Size);
    else if (Code == "pgen")
        Bank.PgenRecs = In.ReadRecords<sfGenList>(Size);
    else if (Code == "inst")
        Bank.InstRecs = ReadInstruments(In, Size);
    else if (Code == "ibag")
        Bank.IbagRecs = In.ReadRecords<sfBag>(Size);
    else if (Code == "imod")
        Bank.ImodRecs = ReadModulators(In, Size);
    else if (Code == "igen")
        Bank.IgenRecs = In.ReadRecords<sfGenList>(Size);
    else if (Code == "shdr")
        Bank.ShdrRecs = In.ReadRecords<sfSample>(Size);
    else
        In.Skip(Size);
}

void ReadTableList(ChunkStream& In, TSf2Riff& Bank)
{
    In.Expect("LIST");
    // The size is read before EndOf runs, so the end counts from behind the size field.
    const uint64_t End = In.EndOf(In.Read<uint32_t>());
    In.Expect("pdta");
    while (In.Position() + ChunkHeaderSize <= End) {
        const std::string Code = In.ReadCode();
        const auto Size = In.Read<uint32_t>();
        // A table that claims more than the list holds is cut at the list's end: with 100 bytes
        // left, a Size of 120 reads 100.
        ReadTable(In, Code, std::min<uint64_t>(Size, End - In.Position()), Bank);
    }
    // Even a bank without presets has the terminal header.
    if (Bank.PhdrRecs.empty())
        throw DamagedFile();
}

FileKind ReadBank(TSf2Riff& Bank, UserInterface& User)
{
    // Made outside the try block, which catches only DamagedFile, so an error in opening the file
    // goes to the caller.
    ChunkStream In(Bank.FileName);
    Bank.StampAsRead = In.Stamp();
    try {
        In.Expect("RIFF");
        In.Skip(sizeof(uint32_t));
        // A RIFF file of another form is told apart from a damaged one, because Create gives it no
        // error message.
        if (!In.Accept("sfbk") || !In.Accept("LIST"))
            return FileKind::OtherRiff;
        const auto InfoSize = In.Read<uint32_t>();
        // A list's size includes its four-letter type, so the end is counted before INFO is read.
        const uint64_t InfoEnd = In.Position() + InfoSize;
        if (!In.Accept("INFO"))
            return FileKind::OtherRiff;

        // The order follows the file, and ReadSampleList needs the version that the INFO list
        // sets.
        ReadInfoList(In, InfoEnd, Bank);
        ReadSampleList(In, Bank, User);
        ReadTableList(In, Bank);
        return FileKind::SoundFont;
    } catch (const DamagedFile&) {
        return FileKind::Unknown;
    }
}

void FillNewBank(TSf2Riff& Bank)
{
    Bank.SoundEngine = "E-mu 10K1";
    Bank.BankName = CutToFit(ChangeFileExt(Bank.FileName, ""), BankNameLimit);
    Bank.Product = Bank.SoftwareTool = Bank.CopyrightText = Bank.Engineers = "Harmolux Lirna";
    Bank.CreationDate = NowAsText();
    Bank.VersionMajor = 2;
    Bank.VersionMinor = 1;
    // The terminal record: AddInstrument puts new instruments in front of it.
    Bank.InstRecs.emplace_back();
}

} // namespace

void TSf2Riff::LoadFromFile(const std::string& Name)
{
    if (FileExists(Name)) {
        // ReadBank opens FileName, so it must be set first. The full path keeps later reads of
        // points working when the current folder changes.
        FileName = ExpandFileName(Name);
        FileType = ReadBank(*this, *User);
    } else if (Name.starts_with(NewBankMark)) {
        FileName = Name.substr(1);
        FileType = FileKind::SoundFont;
        FillNewBank(*this);
    } else {
        FileType = FileKind::Unknown;
    }
}
