/*
 * Copies presets, instruments and samples between banks and checks what arrives, what is reused
 * and what is refused. A source is put together in a builder, opened as source.sf2 and copied into
 * Dest; copies carry no points, which are read from the files when needed. Hence many tests save
 * in between and then compare the tones, to show that each sample still finds its own points. The
 * last tests fill the tables: a copy goes on without what does not fit, and the save is what
 * fails.
 */
#include "BankTest.h"

using SampleKind::Left;
using SampleKind::Right;
using SampleCopy = TSf2Riff::SampleCopy;

namespace {

const std::string OutgrownBox = "Error: File was NOT saved\nThe merge needs more instruments, "
                                "zones or samples than a bank can hold (limit is 65535 of each).";

class CopyTest : public BankTest {
protected:
    BankPtr OpenSource() { return Open(Source, "source.sf2"); }

    SampleCopy CopySample(uint16_t Index, int32_t SampleIndex = 0)
    {
        return Dest->CopySample(*OpenSource(), Index, SampleIndex);
    }

    /// The points that the first zone of a preset plays.
    static std::vector<int16_t> Sound(TSf2Riff& Bank, size_t Preset)
    {
        // Zone 0 is the global zone, so zone 1 is the first that plays. The path runs from the
        // preset zone to its instrument, and from that instrument's zone 1 to the sample; passing
        // true has the points loaded.
        const PInstData Inst = Bank.GetInstData(Bank.Presets.at(Preset).Zones.at(1).InstIndex);
        return Bank.GetSample(Inst->Zones.at(1).Gens[Gen::SampleId].Index(), true)->Data;
    }

    BankBuilder Source;
    BankPtr Dest = NewBank();
};

} // namespace

TEST_F(CopyTest, APresetArrivesWholeAndOutlivesItsSource)
{
    const sfModList PresetMod{1, 2, 3, 4, 0};
    const sfModList InstMod{5, 6, 7, 8, 0};
    Source.AddSample({"Unused"});
    Source.AddSample({"Bow", 2});
    Source.AddInstrument("Unused", {});
    Source.AddInstrument("Strings", {{{{Gen::Pan, 9}}, {InstMod}}, {{PlaysSample(1)}}});
    // Of the five zones, the third names no instrument and the fourth names number 2, which does
    // not exist; neither arrives. The other two both play instrument 1, and each gets a copy of
    // its own, "Strings" and "Strings1".
    Source.AddPreset("Duet", 0, 0,
                     {{{{Gen::Pan, 1}}},
                      {{{Gen::KeyRange, 0x3C00}, PlaysInstrument(1)}, {PresetMod}},
                      {{{Gen::Pan, 2}}},
                      {{PlaysInstrument(2)}},
                      {{PlaysInstrument(1)}}});
    // The bank number is cut to its low byte: 300 - 256 = 44. The source bank is destroyed at the
    // end of this statement, so nothing copied may refer to it.
    Dest->CopyPreset(*OpenSource(), 0, 300, 7);

    EXPECT_TRUE(Dest->Modified);
    EXPECT_THAT(Dest->Presets, ElementsAre(testing::FieldsAre("Duet", 44, 7, testing::_)));
    EXPECT_THAT(GensOf(Dest->Presets[0].Zones),
                ElementsAre(GenMap{{17, 1}}, GenMap{{41, 0}, {43, 0x3C00}}, GenMap{{41, 1}}));
    ASSERT_EQ(Dest->InstCount(), 2);
    const RInstData& Second = *Dest->GetInstData(1);
    EXPECT_THAT(Second, testing::FieldsAre(1, "Strings1", 1, true, testing::_));
    EXPECT_THAT(GensOf(Second.Zones), ElementsAre(GenMap{{17, 9}}, GenMap{{53, 0}}));
    // Only samples that are played come along, so sample 1 of the source becomes sample 0 and the
    // zones are renumbered to match.
    EXPECT_EQ(SampleList(*Dest), "Bow");
    EXPECT_TRUE(Dest->Samples[0].Data.empty());

    BankChunks File = Saved(*Dest);
    EXPECT_THAT(File.Table<sfModList>("pmod"), ElementsAre(PresetMod, testing::_));
    // The modulator appears twice because the instrument was copied twice. The last entry closes
    // the table.
    EXPECT_THAT(File.Table<sfModList>("imod"), ElementsAre(InstMod, InstMod, testing::_));
    EXPECT_EQ(File.Points(0), Tone(2, 64));
}

TEST_F(CopyTest, APresetZoneWithoutARealInstrument)
{
    const PPresetData Preset = Dest->AddPreset("P", 0, 0);
    Preset->Zones[0].Gens[Gen::Pan] = {true, 5};
    // Without an instrument no zone is added: the call hands back the global zone and clears its
    // generators, so the pan set above is gone.
    EXPECT_EQ(Dest->AddPresetZone(Preset, NoIndex), 0);
    // Number 3 is beyond the instruments of this new bank. A zone is added and remembers the
    // number, but gets no instrument generator.
    EXPECT_EQ(Dest->AddPresetZone(Preset, 3), 1);
    EXPECT_THAT(GensOf(Preset->Zones), ElementsAre(GenMap{}, GenMap{}));
    EXPECT_EQ(Preset->Zones[1].InstIndex, 3);
}

TEST_F(CopyTest, ATakenInstrumentNameGetsTheNewNumberInHexadecimal)
{
    // Count is how many instruments exist beforehand, and so the number of the new one. 16 gives
    // the suffix 10, 300 gives 12C. A name has 20 characters at most, so it is shortened to make
    // room: 17 letters plus 12C. The 22-letter name is first cut to 20, which makes it a taken
    // one, and then ends in 5. Names that differ in case are different.
    const struct {
        size_t Count;
        std::string Name, Expected;
    } Cases[] = {
        {16, "Piano", "Piano10"},
        {16, "piano", "piano"},
        {11, "Piano", "PianoB"}, // although that is taken too
        {300, "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQ12C"},
        {5, "ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJKLMNOPQRS5"},
    };
    for (const auto& Case : Cases) {
        BankBuilder Own;
        for (const char* Name : {"Piano", "PianoB", "ABCDEFGHIJKLMNOPQRST"})
            Own.AddInstrument(Name, {});
        // The comparison must stop at the zero; taking in all 20 bytes would miss that "Piano" is
        // taken.
        Own.Inst[0].achInstName.back() = 'x'; // litter after the zero
        Dest = Open(Own);
        while (Dest->InstCount() < Case.Count)
            Dest->AddInstrument("Other", false);
        EXPECT_EQ(Dest->AddInstrument(Case.Name, true), Case.Count);
        EXPECT_EQ(GetName20(Saved(*Dest).Table<sfInst>("inst")[Case.Count].achInstName),
                  Case.Expected);
    }
}

TEST_F(CopyTest, ReuseTakesAnInstrumentOfTheSameBuild)
{
    Source.AddSample({"A"});
    Source.AddSample({"B"});
    // Pan also serves as the modulator's amount, so two zones with different pans differ in both
    // values.
    const auto Zone = [](int16_t Pan, size_t Sample, uint16_t ModSource) {
        return ZoneSketch{{{Gen::Pan, Pan}, PlaysSample(Sample)}, {{ModSource, 0, Pan, 0, 0}}};
    };
    // The same build means the same name, number of zones, samples, modulator sources and set of
    // generators; the values may differ, as pan 1 and 2 show. Pan 0 fails because it is a default
    // and dropped on opening, which leaves a generator less. Sample 9 does not exist, so its zone
    // is lost.
    const struct {
        const char* Name;
        std::vector<ZoneSketch> Zones;
        bool Reused;
    } Cases[] = {
        {"I", {Zone(1, 0, 1)}, true},  {"I", {Zone(2, 0, 1)}, true},
        {"J", {Zone(1, 0, 1)}, false}, {"I", {Zone(0, 0, 1)}, false},
        {"I", {Zone(1, 1, 1)}, false}, {"I", {Zone(1, 9, 1)}, false},
        {"I", {Zone(1, 0, 2)}, false}, {"I", {Zone(1, 0, 1), Zone(1, 0, 1)}, false},
    };
    for (const auto& Case : Cases)
        Source.AddInstrument(Case.Name, Case.Zones);
    const BankPtr Src = OpenSource();
    Dest->CopyInstrument(*Src, Src->GetInstData(0), true);
    // The instrument copied first has number 0, so a result of 0 means reuse.
    for (size_t I = 0; I < std::size(Cases); ++I)
        EXPECT_EQ(Dest->CopyInstrument(*Src, Src->GetInstData(I), true) == 0, Cases[I].Reused) << I;
}

TEST_F(CopyTest, SamplesOfDifferentFilesAreMatchedByTheirHeaders)
{
    BankBuilder Own;
    // This sample pushes "S" to another place in its file than it has in the source, so a match
    // cannot rest on where the points start.
    Own.AddSample({"First"});
    Own.AddSample({"S", 1});
    Dest = Open(Own);
    for (int I = 0; I < 8; ++I)
        Source.AddSample({I == 1 ? "s" : "S", 2});
    // Each of the samples 2 to 7 differs from sample 0 in one header field, and sample 1 in the
    // case of its name. One difference is enough for a new sample.
    Source.Shdr[2].dwEnd += 1;
    Source.Shdr[3].dwStartloop += 1;
    Source.Shdr[4].dwEndloop += 1;
    Source.Shdr[5].dwSampleRate += 1;
    Source.Shdr[6].byOriginalPitch += 1;
    Source.Shdr[7].chPitchCorrection += 1;

    // The points differ, tone 1 against tone 2, but only headers are compared. Reusing a sample
    // also leaves the bank unmodified.
    EXPECT_EQ(CopySample(0), SampleCopy::Reused);
    EXPECT_FALSE(Dest->Modified);
    for (uint16_t I = 1; I < 8; ++I)
        EXPECT_EQ(CopySample(I), SampleCopy::Added) << I;
    // The same sample was reused a moment ago; with -1 no match is looked for and it is added.
    EXPECT_EQ(CopySample(0, -1), SampleCopy::Added);
    EXPECT_EQ(CopySample(8), SampleCopy::Refused);
}

TEST_F(CopyTest, LikeHeadersInOneFileStayDifferentSamples)
{
    Source.AddSound(0, 0, {"Layer", 1}).AddSound(0, 1, {"Layer", 2});
    CopyAllPresets(*OpenSource(), *Dest);
    // The link gives the same file a second name. The copy must recognise the file behind it, or
    // both samples would be added again.
    std::filesystem::create_symlink("source.sf2", "alias.sf2");
    CopyAllPresets(*Open("alias.sf2"), *Dest);
    EXPECT_EQ(Dest->SampleCount(), 2);
    for (uint32_t I = 0; I < 4; ++I)
        EXPECT_EQ(Sound(*Dest, I), Tone(1 + I % 2, 64));
}

TEST_F(CopyTest, SavesBetweenTwoCopiesDoNotChangeWhichSampleACopyGets)
{
    // The two samples have equal headers, so only their origin tells them apart. The bank must
    // remember it through each save, whether the preset is applied again from the first source,
    // from an earlier save or from a source that was itself overwritten.
    const struct {
        std::vector<std::string> Saves;
        std::string AppliedAgain;
    } Cases[] = {
        {{"first.sf2"}, "source.sf2"},
        {{"first.sf2", "second.sf2"}, "source.sf2"},
        {{"first.sf2", "second.sf2"}, "first.sf2"},
        {{"source.sf2"}, "source.sf2"},
    };
    Source.AddSound(0, 0, {"Layer", 1}).AddSound(0, 1, {"Layer", 2});
    for (const bool AsDestination : {false, true}) {
        for (const auto& Case : Cases) {
            Dest = AsDestination ? OpenSource() : NewBank();
            if (!AsDestination)
                CopyAllPresets(*OpenSource(), *Dest);
            for (const std::string& Target : Case.Saves)
                ASSERT_TRUE(Save(*Dest, Target));
            CopyAllPresets(*Open(Case.AppliedAgain), *Dest);
            EXPECT_EQ(Dest->SampleCount(), 2);
            for (uint32_t I = 0; I < 4; ++I)
                EXPECT_EQ(Sound(*Dest, I), Tone(1 + I % 2, 64));
        }
    }
}

TEST_F(CopyTest, AStereoPairWithOneNameKeepsBothChannels)
{
    BankBuilder Own;
    // This left channel has the same name and length as the right one copied below. Only the type
    // keeps them apart; treating them as one would lose a channel.
    Own.AddSample({"Pair", 1, 64, Left, 0});
    Dest = Open(Own);
    Source.AddSample({"Pair", 2, 64, Right, 1});
    Source.AddSample({"Pair", 1, 64, Left, 0});
    EXPECT_EQ(CopySample(0), SampleCopy::Added);
    ASSERT_EQ(Dest->SampleCount(), 2);
    // The left channel linked in the source matched the one already here, so the new sample links
    // to number 0 and no third one is added.
    EXPECT_EQ(Dest->Samples[1].Link, 0);
}

TEST_F(CopyTest, AStereoSampleBringsWhatItLinksTo)
{
    // Each number is the link of A, B, C in turn. With {2, 1, 0}, A brings C and C leads back to
    // A, while B stays behind. {1, 2, 1} ends in a loop that never returns to A. In {1, 9}, B's
    // partner does not exist, so B arrives without a link and the one box appears.
    const struct {
        std::vector<uint16_t> Links;
        std::string Expected;
    } Cases[] = {
        {{2, 1, 0}, "Own A>C C>A"},     {{0}, "Own A>A"},      {{1, 2, 0}, "Own A>B B>C C>A"},
        {{1, 2, 1}, "Own A>B B>C C>B"}, {{1, 9}, "Own A>B B"},
    };
    for (const auto& Case : Cases) {
        // "Own" takes number 0, so the links have to be renumbered and cannot pass by luck.
        Dest = Open(BankBuilder().AddSound(0, 0, {"Own"}));
        Source = {};
        for (char Name = 'A'; const uint16_t Link : Case.Links)
            Source.AddSample({{Name++}, 1, 64, Left, Link});
        CopySample(0);
        EXPECT_EQ(SampleList(*Dest), Case.Expected);
    }
    EXPECT_THAT(User.TakeBoxes(), ElementsAre("Plain: Could not copy linked sample"));
}

TEST_F(CopyTest, AChainOf60000LinksNeedsNoStack)
{
    for (uint16_t I = 0; I < 60000; ++I) {
        // The links form a ring, with the last sample leading back to the first. One nested call
        // per link would go 60000 deep.
        Source.AddSample({"S", 1, 1, Left, static_cast<uint16_t>((I + 1) % 60000)});
        // Gives each sample a length of its own, so that no two headers match.
        Source.Shdr[I].dwEnd += I;
    }
    CopySample(0);
    ASSERT_EQ(Dest->SampleCount(), 60000);
    EXPECT_EQ(Dest->Samples[59998].Link, 59999);
    EXPECT_EQ(Dest->Samples[59999].Link, 0);
}

TEST_F(CopyTest, AZoneWhoseSampleIsMissingIsDropped)
{
    Source.AddSample({"A"});
    Source.AddInstrument("I",
                         {{{PlaysSample(0)}}, {{PlaysSample(1)}}, {{{17, 1}, PlaysSample(0)}}});
    Source.AddPreset("P", 0, 0, {{{PlaysInstrument(0)}}});
    CopyAllPresets(*OpenSource(), *Dest);
    // The middle zone names sample 1, which the source lacks. Its neighbours stay in order, and
    // the result can be saved.
    EXPECT_THAT(GensOf(Dest->GetInstData(0)->Zones),
                ElementsAre(GenMap{}, GenMap{{53, 0}}, GenMap{{17, 1}, {53, 0}}));
    EXPECT_TRUE(Save(*Dest, "saved.sf2"));
}

TEST_F(CopyTest, ZonesThatNameNothingDoNotStartToPlayTheCopies)
{
    BankBuilder Own;
    // Sample 0 and instrument 1 are missing here, and they are the very numbers the next copies
    // would take. The copies must not land where these zones would begin to play them.
    Own.AddInstrument("I", {{{PlaysSample(0)}}});
    Own.AddPreset("P", 0, 0, {{{PlaysInstrument(0)}}, {{PlaysInstrument(1)}}});
    Dest = Open(Own);
    Source.AddSound(0, 1, {"New"});
    CopyAllPresets(*OpenSource(), *Dest);
    EXPECT_EQ(Dest->GetInstData(Dest->Presets[0].Zones[2].Gens[Gen::Instrument].Index()), nullptr);
    EXPECT_EQ(Dest->GetSample(Dest->GetInstData(0)->Zones[1].Gens[Gen::SampleId].Index(), false),
              nullptr);
}

TEST_F(CopyTest, AFullSampleTableEndsInARefusedSave)
{
    // Leaves one free place below the limit of 65535. The left channel takes it, its partner finds
    // none, and the sample becomes mono because a stereo type would need the link.
    Dest->Samples.resize(65534);
    Source.AddSound(0, 0, {"L", 1, 64, Left, 1}).AddSample({"R", 2, 64, Right, 0});
    EXPECT_EQ(CopySample(0), SampleCopy::Added);
    EXPECT_THAT(User.TakeBoxes(), ElementsAre("Plain: Could not copy linked sample"));
    EXPECT_EQ(Dest->Samples.back().SampleType, SampleKind::Mono);
    EXPECT_EQ(CopySample(0), SampleCopy::Refused);

    CopyAllPresets(*OpenSource(), *Dest);
    // Only the global zone is left: the sample was refused and its zone dropped with it. That loss
    // is why the save is refused.
    EXPECT_EQ(Dest->GetInstData(0)->ZoneCount(), 1);
    EXPECT_FALSE(Save(*Dest, "saved.sf2"));
    EXPECT_THAT(User.TakeBoxes(), ElementsAre(OutgrownBox));
}

TEST_F(CopyTest, AFullInstrumentTableEndsInARefusedSave)
{
    // Leaves a single free number, 65534, for the first instrument. The second finds none, and the
    // save reports what the copy left out.
    while (Dest->InstCount() < 65534)
        Dest->AddInstrument("Filler", false);
    Source.AddSound(0, 0, {"Fits"}).AddSound(0, 1, {"Too many"});
    CopyAllPresets(*OpenSource(), *Dest);
    EXPECT_EQ(Dest->InstCount(), 65535);
    EXPECT_EQ(Dest->Presets[0].Zones.at(1).InstIndex, 65534);
    EXPECT_FALSE(Save(*Dest, "saved.sf2"));
    EXPECT_THAT(User.TakeBoxes(), ElementsAre(OutgrownBox));
}

TEST_F(CopyTest, ASmallSourceCannotAskForMillionsOfZones)
{
    Source.AddSample({"S"});
    Source.AddInstrument("I", std::vector(2000, ZoneSketch{{PlaysSample(0)}}));
    // With a copy of the instrument for each preset zone this would come to 2000 x 2000 =
    // 4,000,000 zones. 33 copies already hold 66000, more than a bank can save, so copying must
    // stop early.
    Source.AddPreset("P", 0, 0, std::vector(2000, ZoneSketch{{PlaysInstrument(0)}}));
    CopyAllPresets(*OpenSource(), *Dest);
    EXPECT_LT(Dest->InstCount(), 200);
    EXPECT_FALSE(Save(*Dest, "saved.sf2"));
    EXPECT_THAT(User.TakeBoxes(), ElementsAre(HasSubstr("Instrument Generators")));
}

TEST_F(CopyTest, EverySampleKeepsItsPointsThroughRepeatedCopiesAndSaves)
{
    Dest = Open(BankBuilder().AddSound(0, 0, {"1", 1, 10}));
    uint16_t Count = 1;
    // The targets include the bank's own first file and files that earlier served as sources, so a
    // save may replace the very file its points come from.
    for (const char* Target : {"bank.sf2", "other.sf2", "source3.sf2", "bank.sf2", "source2.sf2"}) {
        const std::string Name = std::to_string(++Count);
        BankBuilder Next;
        // Its length changes with each round, so the sample behind it starts somewhere else in
        // each file. An offset taken from the wrong file would give other points.
        Next.AddSample({"Padding", 99, Count * 7U});
        Next.AddSound(0, Count, {Name, Count, Count * 10U});
        CopyAllPresets(*Open(Next, "source" + Name + ".sf2"), *Dest);
        ASSERT_TRUE(Save(*Dest, Target));
    }
    // Once over the very source that was just copied, and from a bank that holds only copies.
    const BankPtr Second = NewBank();
    CopyAllPresets(*Dest, *Second);
    // Dest was last saved to source2.sf2, so this save overwrites the file that Second still has
    // to read.
    ASSERT_TRUE(Save(*Second, "source2.sf2"));

    const BankPtr Result = Open("source2.sf2");
    for (uint32_t I = 1; I <= Count; ++I)
        EXPECT_EQ(Sound(*Result, I - 1), Tone(I, I * 10));
}
