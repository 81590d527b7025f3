/*
 * Checks what the reader makes of good, damaged and untidy files, starting from a bank with a
 * single sound. A test saves that bank, or changes its chunks or bytes first, and opens the
 * result. It then expects either the whole sound or a refusal that leaves the bank empty after one
 * message. The line between them is whether records point into a table that is missing or too
 * small: harmless disorder is accepted. Opening must also leave the sample points unread.
 */
#include "BankTest.h"
#include "Errors.h"
#include "Player.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

class ReadTest : public BankTest {
protected:
    ReadTest()
    {
        Builder.Info.push_back({"INAM", "Name\0\0"s});
        Builder.AddSound(0, 5, {"Piano"});
    }

    // The empty map in front is the global zone. Generator 41 names the instrument that a preset
    // zone plays, and 53 the sample that an instrument zone plays, so both links are checked down
    // to the sample's name.
    void ExpectPiano(const BankPtr& Bank)
    {
        EXPECT_EQ(Bank->FileType, FileKind::SoundFont);
        ASSERT_EQ(Bank->PresetCount(), 1);
        ASSERT_EQ(Bank->InstCount(), 1);
        EXPECT_THAT(GensOf(Bank->Presets[0].Zones), ElementsAre(GenMap{}, GenMap{{41, 0}}));
        EXPECT_THAT(GensOf(Bank->GetInstData(0)->Zones), ElementsAre(GenMap{}, GenMap{{53, 0}}));
        EXPECT_EQ(SampleList(*Bank), "Piano");
    }

    // Takes the message away as it checks it, so loops can call this again and still find exactly
    // one box each time.
    void ExpectRefused(const BankPtr& Bank, const std::string& Name)
    {
        EXPECT_EQ(Bank->FileType, FileKind::Unknown);
        EXPECT_THAT(User.TakeBoxes(), ElementsAre("Error: Unknown file format: " + Name));
        EXPECT_EQ(Bank->PresetCount() + Bank->InstCount() + Bank->SampleCount(), 0);
        EXPECT_EQ(Bank->BankName, "");
    }

    BankBuilder Builder;
};

} // namespace

TEST_F(ReadTest, AQuestionMarkMakesANewBankEvenIfTheFileExists)
{
    fs::create_directory("My.Banks");
    // This file holds a preset. If it were read after all, the counts below would not be 0.
    Builder.Save("My.Banks/New.sf2");
    const BankPtr Bank = Open("?My.Banks\\New");
    EXPECT_EQ(Bank->FileType, FileKind::SoundFont);
    EXPECT_EQ(Bank->FileName, "My.Banks\\New.sf2");
    EXPECT_FALSE(Bank->Modified);
    EXPECT_EQ(Bank->PresetCount() + Bank->InstCount() + Bank->SampleCount(), 0);

    BankChunks File = Saved(*Bank);
    const std::string Maker = "Harmolux Lirna\0\0"s;
    // Each text ends with a zero and is filled up to an even size: the 14 letters of Maker get two
    // zeros, the 9 of "E-mu 10K1" just one. The date differs from day to day, so it is compared
    // with itself.
    EXPECT_THAT(File.Info,
                ElementsAre(Chunk{"ifil", {2, 0, 1, 0}}, Chunk{"INAM", "My.Banks\\New\0\0"s},
                            Chunk{"isng", "E-mu 10K1\0"s}, Chunk{"IPRD", Maker},
                            Chunk{"ISFT", Maker}, Chunk{"ICOP", Maker}, Chunk{"ICRD", File["ICRD"]},
                            Chunk{"IENG", Maker}));
}

TEST_F(ReadTest, ANewBanksNameIsCutToWhatAPlayerAccepts)
{
    // Deep has 251 bytes, which leaves four for the name before the limit of 255. The cut never
    // splits a UTF-8 character: in "aяя" the second я would end at the fifth byte, so three bytes
    // are kept. Bytes that are not UTF-8 are cut at four. The file name stays whole.
    const std::string Deep = std::string(250, 'd') + "/";
    const std::pair<std::string, std::string> Cases[] = {
        {"abcd", "abcd"}, {"abcde", "abcd"}, {"яяя", "яя"},
        {"aяя", "aя"},    {"a🎹", "a"},       {"\xA9\xA9\xA9\xA9\xA9", "\xA9\xA9\xA9\xA9"}};
    for (const auto& [Name, Kept] : Cases) {
        const BankPtr Bank = Open("?" + Deep + Name);
        EXPECT_EQ(Bank->BankName, Deep + Kept);
        EXPECT_EQ(Bank->FileName, Deep + Name + ".sf2");
        CopyAllPresets(*Open(Builder), *Bank);
        ASSERT_TRUE(Save(*Bank, "saved.sf2"));
        EXPECT_NO_THROW(Player("saved.sf2"));
    }
}

TEST_F(ReadTest, FindsTheFileUnderAnyFormOfItsName)
{
    // The folder name contains a dot, which must not be taken for the file's extension, and the
    // path is over 400 bytes long. It also mixes UTF-8 with the lone byte FB, so it has to pass
    // through without any conversion.
    const std::string Deep = std::string(200, 'd') + "/" + std::string(200, 'e') + ".ünï";
    fs::create_directories(Deep);
    for (const auto& [Given, Real] : {std::pair{"a"s, "a.sf2"s},
                                      {"B.SF2", "B.SF2"},
                                      {Deep + "\\Fl\xFBte", Deep + "/Fl\xFBte.sf2"}}) {
        Builder.Save(Real);
        const BankPtr Bank = Open(Given);
        ExpectPiano(Bank);
        EXPECT_EQ(Bank->FileName, Folder / Real);
    }
}

TEST_F(ReadTest, RefusesWhatIsNoBank)
{
    // Names that contain a dot are used as given, even "a." with nothing after it. "gone" has no
    // dot, so the message shows it with .sf2 added.
    ExpectRefused(Open(Builder, "a.sf3"), "a.sf3");
    ExpectRefused(Open(Builder, "a."), "a.");
    ExpectRefused(Open("gone"), "gone.sf2");
    ExpectRefused(OpenBytes("Just some text, long enough for a header"), Folder / "bank.sf2");
}

TEST_F(ReadTest, AnotherRiffFormIsLeftToTheCaller)
{
    EXPECT_EQ(OpenBytes("RIFF" + DWord(4) + "WAVE")->FileType, FileKind::OtherRiff);
}

TEST_F(ReadTest, AFileThatCannotBeOpenedRaisesTheSystemsReason)
{
    Builder.Save("locked.sf2");
    fs::permissions("locked.sf2", fs::perms::none);
    // Root can read a file whatever its permission bits say, so the open has to be tried without
    // root's rights.
    const OrdinaryUser NotRoot;
    EXPECT_THAT([&] { Open("locked.sf2"); },
                testing::ThrowsMessage<EFOpenError>("Cannot open file \"" + Folder / "locked.sf2" +
                                                    "\". Permission denied"));
}

TEST_F(ReadTest, RefusesABankCutShortAnywhere)
{
    const std::string Whole = Builder.Chunks().Bytes();
    // Covers each shorter length from the empty file up to one byte less than the whole, so cuts
    // fall inside headers, texts, points and records alike.
    for (size_t Size = 0; Size < Whole.size(); ++Size) {
        SCOPED_TRACE(Size);
        ExpectRefused(OpenBytes(Whole.substr(0, Size)), Folder / "bank.sf2");
    }
}

TEST_F(ReadTest, RefusesABankWhoseListsAreNotWhereTheyBelong)
{
    BankChunks Stray = Builder.Chunks();
    Stray.Sdta.push_back({"sm24", "xx"}); // in version 2.01
    ExpectRefused(OpenBytes(Stray.Bytes()), Folder / "bank.sf2");

    for (const char* Code : {"sdta", "smpl", "pdta", "phdr"}) {
        std::string Bytes = Builder.Chunks().Bytes();
        // One changed letter hides the chunk from the reader but leaves the sizes and positions
        // around it correct.
        Bytes[Bytes.find(Code)] = 'X';
        ExpectRefused(OpenBytes(Bytes), Folder / "bank.sf2");
    }
}

TEST_F(ReadTest, RefusesABankThatLacksATableWhichItsRecordsPointInto)
{
    // Gives both modulator tables a record that a zone points to. Without these, pmod and imod
    // could be left out, as the next test shows.
    Builder.AddInstrument("Modulated", {{{}, {sfModList()}}});
    Builder.AddPreset("Modulated", 0, 0, {{{}, {sfModList()}}});
    for (const char* Code : {"pbag", "pmod", "pgen", "inst", "ibag", "imod", "shdr"}) {
        SCOPED_TRACE(Code);
        std::string Bytes = Builder.Chunks().Bytes();
        Bytes[Bytes.find(Code)] = 'X';
        ExpectRefused(OpenBytes(Bytes), Folder / "bank.sf2");
    }
    BankChunks PresetsOnly = Builder.Chunks();
    // Keeps the four preset tables. Their zone still names an instrument, and there is no
    // instrument table for it.
    PresetsOnly.Pdta.resize(4);
    ExpectRefused(OpenBytes(PresetsOnly.Bytes()), Folder / "bank.sf2");
}

TEST_F(ReadTest, ToleratesTheLackOfTablesThatNothingPointsInto)
{
    BankChunks File = Builder.Chunks();
    // Drops pmod and imod, which is harmless here because no zone has modulators.
    std::erase_if(File.Pdta, [](const Chunk& Each) { return Each.Code.ends_with("mod"); });
    ExpectPiano(OpenBytes(File.Bytes()));

    BankBuilder NoZones;
    NoZones.AddPreset("P", 0, 0, {});
    File = NoZones.Chunks();
    // Leaves phdr alone. The preset has no zones, so nothing refers to the other eight tables.
    File.Pdta.resize(1);
    EXPECT_EQ(OpenBytes(File.Bytes())->PresetCount(), 1);
}

TEST_F(ReadTest, RefusesRangesThatClaimFarMoreThanTheFileHolds)
{
    // Makes the indexes jump between 0 and 59999. Each step up claims 59,999 entries, so 30,000 of
    // them claim about 1.8 billion from a table of 60,000. Every index is within the table, so a
    // check of single indexes would let this through and reading would use up the memory.
    const auto ZigZag = [](auto& Table, auto Index) {
        Table.resize(60000);
        for (size_t I = 0; I < Table.size(); ++I)
            Table[I].*Index = I % 2 ? 59999 : 0;
    };
    std::array<BankBuilder, 5> Cases;
    ZigZag(Cases[0].Phdr, &sfPresetHeader::wPresetBagNdx);
    Cases[0].Pbag.resize(60000);
    ZigZag(Cases[1].Inst, &sfInst::wInstBagNdx);
    Cases[1].Ibag.resize(60000);
    Cases[2].Phdr.emplace_back().wPresetBagNdx = 59999;
    ZigZag(Cases[2].Pbag, &sfBag::wModNdx);
    Cases[2].Pmod.resize(60000);
    Cases[3].Inst.emplace_back().wInstBagNdx = 59999;
    ZigZag(Cases[3].Ibag, &sfBag::wGenNdx);
    Cases[3].Igen.resize(60000);
    Cases[4] = Cases[0];
    // Twenty steps up claim 1,199,980 bags in total, while the indexes reach no further than
    // 59,999. The size of the table must not excuse the claim.
    Cases[4].Phdr.resize(40);
    Cases[4].Pbag.resize(1'000'000); // mostly out of every index's reach
    for (const BankBuilder& Case : Cases)
        ExpectRefused(Open(Case), Folder / "bank.sf2");
}

TEST_F(ReadTest, RefusesMoreInstrumentsOrSamplesThanCanBeNumbered)
{
    std::array<BankBuilder, 2> Cases;
    // An index has 16 bits and can tell 65,536 records apart, numbered 0 to 65535.
    Cases[0].Inst.resize(65537);
    Cases[1].Shdr.resize(65537);
    for (const BankBuilder& Case : Cases)
        ExpectRefused(Open(Case), Folder / "bank.sf2");
}

TEST_F(ReadTest, ToleratesAnUntidyInfoList)
{
    // A text ends at its first zero, or at the end of its chunk if it has none. A repeated chunk
    // replaces the earlier one, and the comment is cut to 5001 bytes.
    Builder.Info = {{"ICMT", std::string(6000, 'c')}, {"INAM", "first\0"s}, {"junk", "odd"},
                    {"iver", {9, 0, 9, 0}},           {"IENG", "no zero"},  {"ICOP", ""},
                    {"INAM", "second\0rest"s}};
    const BankPtr Bank = Open(Builder);
    ExpectPiano(Bank);
    EXPECT_EQ(Bank->Comment, std::string(5001, 'c'));
    EXPECT_EQ(Bank->BankName, "second");
    EXPECT_EQ(Bank->Engineers, "no zero");
    EXPECT_EQ(Bank->VersionMajor, 0);
}

TEST_F(ReadTest, ToleratesAnUntidyTableList)
{
    BankChunks File = Builder.Chunks();
    // Two bytes are half a bag record, a remainder that the reader has to ignore.
    File["pbag"] += "xx";
    File["pmod"].clear();
    File.Pdta.push_back({"junk", "odd"});
    File.Pdta.push_back({"shdr", std::string(460, 'x')}); // replaced by the later one
    // Puts the tables in the opposite order, so the false shdr comes before the real one and phdr
    // comes last.
    std::ranges::reverse(File.Pdta);
    std::string Bytes = File.Bytes() + std::string(100, 'x');
    // As the last table, phdr can claim 4 GiB without hiding another. The reader has to stop at
    // the end of the list, and also ignore the 100 bytes after the bank.
    Bytes.replace(Bytes.find("phdr") + CodeSize, 4, DWord(UINT32_MAX));
    ExpectPiano(OpenBytes(Bytes));
}

TEST_F(ReadTest, ChecksTheLowBytesOfVersion204AndReadsOn)
{
    Builder.Info = {{"ifil", {2, 0, 4, 0}}};
    ExpectPiano(Open(Builder));
    EXPECT_THAT(User.TakeBoxes(), ElementsAre("Plain: SF2: No sm24 sub-chunk!!!"));

    // The chunk should hold one byte for each two-byte point. One byte more passes as padding, and
    // two more bring a message, but the bank is read in all three cases.
    for (const size_t Extra : {0, 1, 2}) {
        BankChunks File = Builder.Chunks();
        File.Sdta.push_back({"sm24", std::string(File["smpl"].size() / 2 + Extra, 'x')});
        ExpectPiano(OpenBytes(File.Bytes()));
        EXPECT_EQ(User.TakeBoxes(),
                  std::vector<std::string>(Extra == 2, "Plain: SF2: Aargghhh!!!"));
    }
}

TEST_F(ReadTest, ReadsNoSamplePoints)
{
    Builder.AddSample({.Name = "Long", .Length = 1'000'000});
    Builder.Save("bank.sf2");
    // Counts the bytes that the process has read so far. The long sample alone has 2,000,000 bytes
    // in the file, so a limit of 100,000 shows that its points were passed over.
    const uint64_t Before = ProcessFigure("/proc/self/io", "rchar:");
    EXPECT_EQ(Open("bank.sf2")->SampleCount(), 2);
    EXPECT_LT(ProcessFigure("/proc/self/io", "rchar:") - Before, 100'000);
}
