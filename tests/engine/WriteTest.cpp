/*
 * Checks the exact bytes that a save writes, and the limits at which it refuses. Banks are built
 * or changed in memory, saved, and split into chunks again, so that texts, records and points can
 * be compared one by one. The layout is fixed: texts and tables in a set order, generators sorted
 * within their zone, and samples one after another with silence between them. Tables that 16-bit
 * indexes cannot cover and banks over 4 GiB must be turned down.
 */
#include "BankTest.h"

using namespace std::string_literals;

namespace {

class WriteTest : public BankTest {
protected:
    // Gives a table as 16-bit words: a generator record is two of them, its number and its amount,
    // and a modulator record is five.
    static std::vector<uint16_t> Words(BankChunks& File, std::string_view Code)
    {
        return File.Table<uint16_t>(Code);
    }

    /// The box that a save ends with; empty when it succeeds.
    std::string Refusal(TSf2Riff& Bank)
    {
        const bool Succeeded = Save(Bank, "saved.sf2");
        const std::vector<std::string> Boxes = User.TakeBoxes();
        EXPECT_EQ(Boxes.size(), Succeeded ? 0 : 1);
        return Boxes.empty() ? "" : Boxes[0];
    }

    /// Fills a table to its limit, which must be written, and then to one more.
    template <class Zone>
    void ExpectLimits(TSf2Riff& Bank, std::vector<Zone>& Zones, const std::string& Kind)
    {
        // The generator count includes the terminal record, while the zone and modulator counts do
        // not. So 65,534 generators are the most that fit, but 65,535 zones or modulators.
        const std::string TooBig = ", 65536, is too big (limit is 65535).";
        const std::string NotSaved = "Error: File was NOT saved\nThe number of " + Kind;
        Zone WithGen;
        WithGen.Gens[Zone::LinkGen] = GenSlot::Naming(0);
        Zone WithMod;
        const sfModListArr One(1);
        WithMod.Mods = {One.begin(), One.end()};

        // Replaces the global zone too, so each zone counts and none is left out for being empty.
        Zones.assign(65534, WithGen);
        EXPECT_EQ(Refusal(Bank), "");
        Zones.push_back(WithGen);
        EXPECT_EQ(Refusal(Bank), "Error: The number of " + Kind + " Generators" + TooBig +
                                     "\nThe file cannot be saved.");

        Zones.assign(65535, WithMod);
        EXPECT_EQ(Refusal(Bank), "");
        // Even an empty zone counts here, because it is not the first.
        Zones.emplace_back();
        EXPECT_EQ(Refusal(Bank), NotSaved + " Zones" + TooBig);

        const sfModListArr Many(65536);
        Zones.resize(1);
        Zones[0].Mods = {Many.begin(), Many.end()};
        EXPECT_EQ(Refusal(Bank), NotSaved + " Modulators" + TooBig);
        // Leaves one empty zone, so that the next table can be tested without this one causing the
        // refusal.
        Zones[0] = {};
    }

    BankBuilder Builder;
};

// Fills up with zero bytes, or cuts a text that is longer than Size.
std::string Padded(std::string Text, size_t Size)
{
    Text.resize(Size);
    return Text;
}

} // namespace

TEST_F(WriteTest, TheEmptyBankIsNineTerminalRecords)
{
    ASSERT_TRUE(Save(*Open(Builder), "saved.sf2"));
    const BankChunks Expected{{{"ifil", {2, 0, 1, 0}}},
                              {{"smpl", ""}},
                              {{"phdr", Padded(Padded("EOP", 20) + "\xFF\0\xFF\0"s, 38)},
                               {"pbag", Padded("", 4)},
                               {"pmod", Padded("", 8) + "\1\0"s},
                               {"pgen", Padded("", 4)},
                               {"inst", Padded("EOI", 22)},
                               {"ibag", Padded("", 4)},
                               {"imod", Padded("", 8) + "\3\0"s},
                               {"igen", Padded("", 4)},
                               {"shdr", Padded("EOS", 46)}}};
    EXPECT_EQ(ReadFile("saved.sf2"), Expected.Bytes());
    // The RIFF header takes 12 bytes, the list of texts 24, the empty sample list 20 and the
    // tables 226: 12 for their list, 72 for nine chunk headers and 142 for the records.
    EXPECT_EQ(ReadFile("saved.sf2").size(), 282);
}

TEST_F(WriteTest, TextsKeepTheirBytesAndGetAnEvenSizeAndAFixedOrder)
{
    Builder.Info = {{"ICMT", "\xE9\xFF"}, {"IENG", "e"},    {"ICRD", "d"},         {"irom", "none"},
                    {"ICOP", "c"},        {"ISFT", "s"},    {"IPRD", "p"},         {"isng", "abc"},
                    {"INAM", "n"},        {"iver", "xxxx"}, {"ifil", {2, 0, 0, 0}}};
    const BankPtr Bank = Open(Builder);
    // The order of the texts does not depend on the file that was read, and iver is not written
    // back. "none" has four letters and a zero, so it gets a second zero to reach six bytes.
    EXPECT_EQ(Saved(*Bank).Info, (std::vector<Chunk>{{"ifil", {2, 0, 0, 0}},
                                                     {"INAM", "n\0"s},
                                                     {"isng", "abc\0"s},
                                                     {"IPRD", "p\0"s},
                                                     {"ISFT", "s\0"s},
                                                     {"ICOP", "c\0"s},
                                                     {"irom", "none\0\0"s},
                                                     {"ICRD", "d\0"s},
                                                     {"IENG", "e\0"s},
                                                     {"ICMT", "\xE9\xFF\0\0"s}}));
    // In capitals this stands for no ROM at all: the save drops the chunk, which leaves nine of
    // ten, and clears the name.
    Bank->RomName = "NONE";
    EXPECT_EQ(Saved(*Bank).Info.size(), 9);
    EXPECT_EQ(Bank->RomName, "");
}

TEST_F(WriteTest, NamesFillTheirFieldsAndNoMore)
{
    // Has exactly 20 bytes, the width of a name field, so no room is left for a closing zero and
    // the next field follows at once.
    const std::string Full = "Twenty bytes: \xE9\xE8\xE7!!!";
    const BankPtr Bank = Open(Builder.AddSound(200, 7, {Full}));
    // The bytes past the twentieth must be cut, or they would run over into the preset number.
    Bank->Presets[0].Name += " and more";
    BankChunks File = Saved(*Bank);
    EXPECT_THAT(File["phdr"], StartsWith(Full + "\7\0\xC8\0"s));
    EXPECT_THAT(File["inst"], StartsWith(Full + "\0\0EOI"s));
    EXPECT_THAT(File["shdr"], StartsWith(Full + DWord(0)));
}

TEST_F(WriteTest, RangesComeFirstAndWhatTheZonePlaysLast)
{
    // Holds both linking generators, 41 for an instrument and 53 for a sample. Key range 43 and
    // velocity range 44 go first and the rest follow by number. Presets put 41 last and sort 53
    // among the others, and instruments do the opposite. The amount -5 appears as 65531.
    const ZoneSketch Shuffled{{{58, 1}, {53, 2}, {44, 3}, {41, 4}, {8, -5}, {43, 6}}};
    Builder.AddPreset("P", 0, 0, {Shuffled});
    Builder.AddInstrument("I", {Shuffled});
    BankChunks File = Saved(*Open(Builder));
    EXPECT_THAT(Words(File, "pgen"),
                ElementsAre(43, 6, 44, 3, 8, 65531, 53, 2, 58, 1, 41, 4, 0, 0));
    EXPECT_THAT(Words(File, "igen"),
                ElementsAre(43, 6, 44, 3, 8, 65531, 41, 4, 58, 1, 53, 2, 0, 0));
}

TEST_F(WriteTest, OnlyAnEmptyGlobalZoneIsLeftOut)
{
    const ZoneSketch Plays{{PlaysInstrument(0)}};
    Builder.AddPreset("Empty global", 0, 0, {{}, Plays, {}});
    Builder.AddPreset("Nothing", 0, 1, {{}});
    Builder.AddPreset("Modulators", 0, 2, {{{}, {{1, 2, 3, 4, 0}}}, Plays});
    BankChunks File = Saved(*Open(Builder));

    std::vector<int> FirstBags;
    for (const sfPresetHeader& Header : File.Table<sfPresetHeader>("phdr"))
        FirstBags.push_back(Header.wPresetBagNdx);
    // The first preset loses its empty global zone but keeps the empty last one, so it has bags 0
    // and 1. "Nothing" has none and starts where the third preset does, at 2. The final 4 belongs
    // to the terminal record.
    EXPECT_THAT(FirstBags, ElementsAre(0, 2, 2, 4));
    // Each pair holds the first generator and the first modulator of a zone. The fourth starts at
    // modulator 1, because the global zone before it has modulator 0.
    EXPECT_THAT(Words(File, "pbag"), ElementsAre(0, 0, 1, 0, 1, 0, 1, 1, 2, 1));
    EXPECT_THAT(Words(File, "pmod"), ElementsAre(1, 2, 3, 4, 0, 0, 0, 0, 0, 1));
}

TEST_F(WriteTest, AZoneThatPlaysNothingDoesNotBecomeTheGlobalZone)
{
    // A first zone that names no sample is read as the global one. If the empty zone in front were
    // simply dropped, the attenuation of 900 would move up and apply to the whole instrument.
    Builder.AddInstrument("I", {{}, {{{Gen::Attenuation, 900}}}, {{PlaysSample(0)}}});
    ASSERT_TRUE(Save(*Open(Builder), "saved.sf2"));
    EXPECT_THAT(GensOf(Open("saved.sf2")->GetInstData(0)->Zones),
                ElementsAre(GenMap{}, GenMap{{48, 900}}, GenMap{{53, 0}}));
}

TEST_F(WriteTest, SamplesLieOneAfterAnotherWith32SilentPointsBetween)
{
    Builder.AddSample({"A", 1, 100});
    Builder.AddSample({"B", 2, 50, SampleKind::Right, 7});
    Builder.AddSample({"Backwards", 3});
    // An end before the start counts as a length of 0, so the sample takes no points but still
    // gets its gap.
    Builder.Shdr[2].dwEnd = Builder.Shdr[2].dwStart - 1000;
    BankChunks File = Saved(*Open(Builder));

    const std::string Gap(64, '\0');
    EXPECT_EQ(File["smpl"], BytesOf(Tone(1, 100)) + Gap + BytesOf(Tone(2, 50)) + Gap + Gap);
    // B starts at 132, after the 100 points of A and 32 silent ones, and the third at 182 + 32 =
    // 214. Loops keep their distance from the start, even where that lies past the end: 214 + 8 =
    // 222 and 214 + 56 = 270. Link 7 names no sample and is written as it is.
    EXPECT_EQ(File["shdr"], BytesOf<sfSample>({
                                {{"A"}, 0, 100, 8, 92, 44100, 60, 0, 0, 1},
                                {{"B"}, 132, 182, 140, 174, 44100, 60, 0, 7, 2},
                                {{"Backwards"}, 214, 214, 222, 270, 44100, 60, 0, 0, 1},
                                {{"EOS"}, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                            }));
}

TEST_F(WriteTest, KeepsOnlyThePointsThatWereLoadedBefore)
{
    for (uint32_t I = 0; I < 25; ++I)
        Builder.AddSample({"S", I + 1, 20 + I});
    const BankPtr Bank = Open(Builder);
    // Loads one sample and changes a point. The save must take this one from memory, edit
    // included, and the other 24 from the file without keeping them.
    Bank->GetSample(12, true)->Data[0] = 1234;
    BankChunks File = Saved(*Bank);
    for (uint32_t I = 0; I < 25; ++I) {
        EXPECT_EQ(Bank->Samples[I].Data.empty(), I != 12);
        EXPECT_EQ(File.Points(I), I == 12 ? Bank->Samples[I].Data : Tone(I + 1, 20 + I));
    }
}

TEST_F(WriteTest, PointsThatTheFileLacksAreWrittenAsSilence)
{
    // Long enough to be written in several blocks, so that stale bytes would show.
    Builder.AddSample({"Long", 3, 1'200'000});
    Builder.Shdr[0].dwEnd = 2'000'000;
    const BankPtr Bank = Open(Builder);
    // The 4,000,000 bytes claimed begin with the 2,400,000 of the sample and go on with the tables
    // behind it. Zeros follow from the end of the file.
    const std::string InFile = ReadFile("bank.sf2").substr(Bank->SmplOffset);
    EXPECT_TRUE(BytesOf(Saved(*Bank).Points(0)) == Padded(InFile, 4'000'000));
}

TEST_F(WriteTest, RefusesTablesThatCannotBeIndexed)
{
    const BankPtr Bank = Open(Builder.AddSound(0, 0, {"A"}));
    ExpectLimits(*Bank, Bank->Presets[0].Zones, "Preset");
    ExpectLimits(*Bank, Bank->GetInstData(0)->Zones, "Instrument");
}

TEST_F(WriteTest, RefusesMoreThan4GiBBeforeWritingAnything)
{
    Builder.AddSample({"A"});
    const BankPtr Bank = Open(Builder);
    // Makes any write fail, so the message shows whether the size was checked before the first
    // byte was written.
    const auto NoWriting = ScopedLimit::DiskSpace(0);
    // The points alone would fit; with the 392 bytes around them they are two bytes too many.
    Bank->Samples[0].Length = 2'147'483'453;
    EXPECT_EQ(Refusal(*Bank), "Error: File was NOT saved\nThe size of the bank, 4294967298 bytes, "
                              "is too big (limit is 4 GiB).");
    // One point less brings the bank to 4,294,967,296 bytes, exactly 4 GiB. That is accepted, so
    // the save goes on to its first write and fails there.
    Bank->Samples[0].Length -= 1;
    EXPECT_THAT(Refusal(*Bank), HasSubstr("Cannot write file"));
}
