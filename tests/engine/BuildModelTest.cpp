/*
 * Builds small banks record by record, opens them and compares what the engine made of them with
 * expected values. Most tests look at the generators left in each zone, read back as maps by
 * GensOf; the others look at reference counts, positions and sample headers. A few also save the
 * bank, to show that what the model hides or condenses still reaches the file.
 */
#include "BankTest.h"

namespace {

class BuildModelTest : public BankTest {
protected:
    // A builder of its own keeps repeated calls independent: each time the instrument under test
    // is number 0 of a new bank.
    std::vector<GenMap> InstrumentFrom(const std::vector<ZoneSketch>& Zones)
    {
        BankBuilder One;
        One.AddInstrument("I", Zones);
        return GensOf(Open(One)->GetInstData(0)->Zones);
    }

    std::vector<GenMap> PresetFrom(const std::vector<ZoneSketch>& Zones)
    {
        BankBuilder One;
        One.AddPreset("P", 0, 0, Zones);
        return GensOf(Open(One)->Presets.at(0).Zones);
    }

    BankBuilder Builder;
};

} // namespace

TEST_F(BuildModelTest, ZoneZeroIsAlwaysTheGlobalZone)
{
    // The same cases run for presets, whose zones play through an instrument link, and for
    // instruments, whose zones play through a sample link.
    for (const uint16_t Link : {Gen::Instrument, Gen::SampleId}) {
        const auto From = [&](const std::vector<ZoneSketch>& Zones) {
            return Link == Gen::Instrument ? PresetFrom(Zones) : InstrumentFrom(Zones);
        };
        const ZoneSketch Plays{{{Link, 0}}};
        const GenMap Played{{Link, 0}};
        EXPECT_THAT(From({}), ElementsAre(GenMap{}));
        // A first zone that plays something cannot be the global one, so an empty zone is put
        // before it and the playing zone moves to index 1.
        EXPECT_THAT(From({Plays}), ElementsAre(GenMap{}, Played));
        EXPECT_THAT(From({{}, Plays}), ElementsAre(GenMap{}, Played));
        EXPECT_THAT(From({{{{17, 5}}}, Plays}), ElementsAre(GenMap{{17, 5}}, Played));
        // The link counts wherever it stands among the records. The expected map lists 17 first
        // only because maps are sorted by key.
        EXPECT_THAT(From({{{{Link, 0}, {17, 5}}}}),
                    ElementsAre(GenMap{}, GenMap{{17, 5}, {Link, 0}}));
    }
}

TEST_F(BuildModelTest, AnInstrumentZoneLosesTheGeneratorsThatRestateADefault)
{
    // Written out afresh, as a check on the engine's own table.
    GenMap Defaults = {{8, 13508}, {43, 0x7F00}, {44, 0x7F00}, {54, -1}, {56, 100}, {58, -1}};
    // An operator missing from this map reads as 0 below, because operator[] creates the entry.
    // Only defaults other than 0 need to be written out.
    for (const int Time : {21, 23, 25, 26, 27, 28, 30, 33, 34, 35, 36, 38})
        Defaults[Time] = -12000;
    ZoneSketch Restated;
    for (uint16_t Operator = 0; Operator < Gen::Count; ++Operator)
        Restated.Gens.push_back({Operator, static_cast<int16_t>(Defaults[Operator])});
    // Operator 53 stays although its value 0 looks like a default: it is the link to sample 0, and
    // without it the zone would play nothing.
    EXPECT_EQ(InstrumentFrom({Restated}).at(1), (GenMap{{53, 0}}));

    // Operators 59 and 60000 are dropped although their values are not 0. Of the three records for
    // 8, the last restates the default 13508 and is left out, so 2000 stands. The 0 for 54 stays
    // because its default is -1.
    const ZoneSketch Odd{{{59, 1}, {60000, 1}, {8, 1000}, {8, 2000}, {8, 13508}, {54, 0}, {53, 0}}};
    EXPECT_EQ(InstrumentFrom({Odd}).at(1), (GenMap{{8, 2000}, {53, 0}, {54, 0}}));
}

TEST_F(BuildModelTest, ADefaultThatOverridesTheGlobalZoneStays)
{
    // The key range runs from 0x24 to 0x3C, low key in the low byte. Pan 0 and the full range
    // 0x7F00 in the local zone undo what is set here, so dropping them would change the sound.
    // Attenuation 0 undoes nothing and goes.
    const ZoneSketch Global{{{Gen::KeyRange, 0x3C24}, {Gen::Pan, 200}, {Gen::Attenuation, 0}}};
    const ZoneSketch Local{{{Gen::KeyRange, 0x7F00}, {Gen::Pan, 0}, {Gen::Attenuation, 0}}};
    const GenMap Kept{{Gen::KeyRange, 0x7F00}, {Gen::Pan, 0}};
    EXPECT_EQ(InstrumentFrom({Global, Local}).at(1), Kept);
    EXPECT_EQ(PresetFrom({Global, Local}).at(1), Kept);
}

TEST_F(BuildModelTest, APresetsOffsetsStayUnlessTheyAreZero)
{
    // Preset values are added to those of the instrument, so -12000 and 100 are real offsets here
    // although an instrument zone would drop them as defaults. Full ranges and zeros have no
    // effect. With no instrument link, the zone is itself the global one.
    const ZoneSketch Zone{{{43, 0x7F00}, {44, 0x7F00}, {34, -12000}, {56, 100}, {17, 0}, {53, 0}}};
    EXPECT_THAT(PresetFrom({Zone}), ElementsAre(GenMap{{34, -12000}, {56, 100}}));
}

TEST_F(BuildModelTest, AnInstrumentZoneKeepsMoreThan255Records)
{
    // 300 does not fit in a byte: a count kept in one would wrap to 44. The sample link comes
    // last, so it would be lost first.
    ZoneSketch Zone{std::vector<sfGenList>(300, {Gen::Pan, 1}), {}};
    Zone.Gens.push_back(PlaysSample(7));
    // The running number makes each modulator different, so a lost or misplaced record shows in
    // the byte comparison below.
    for (int16_t I = 0; I < 300; ++I)
        Zone.Mods.push_back({1, 2, I, 3, 0});
    Builder.AddInstrument("I", {Zone});
    const BankPtr Bank = Open(Builder);
    EXPECT_EQ(GensOf(Bank->GetInstData(0)->Zones.at(1)), (GenMap{{17, 1}, {53, 7}}));
    EXPECT_THAT(Saved(*Bank)["imod"], StartsWith(BytesOf(Zone.Mods)));
}

TEST_F(BuildModelTest, CountsReferencesAndGenerators)
{
    Builder.AddInstrument("Used", {{{{8, 1}, {8, 2}, PlaysSample(0)}}});
    Builder.AddInstrument("Unused", {});
    const ZoneSketch Twice{{{8, 1}, {8, 2}, PlaysInstrument(0)}};
    Builder.AddPreset("P", 0, 0, {Twice, Twice, {{PlaysInstrument(2)}}});
    const BankPtr Bank = Open(Builder);
    const auto& Zones = Bank->Presets[0].Zones;

    // The count is one more than the number of preset zones that play the instrument: two zones
    // give 3, none gives 1.
    EXPECT_EQ(Bank->GetInstData(0)->RefCount, 3);
    EXPECT_EQ(Bank->GetInstData(1)->RefCount, 1);
    EXPECT_EQ(Zones[0].InstIndex, NoIndex);
    // Instrument 2 does not exist, yet the zone keeps the number it was read with.
    EXPECT_EQ(Zones[3].InstIndex, 2);
    EXPECT_EQ(Bank->GetInstData(0)->Zones[1].GenCount, 2);
    // This has to be read before CountPresetGens. On opening, a preset zone counts its records,
    // here 8, 8 and 41; the call recounts distinct generators and stores 2. The total of 5 is 2 +
    // 2 + 1.
    EXPECT_EQ(Zones[1].GenCount, 3);
    EXPECT_EQ(Bank->CountPresetGens(0), 5);
    EXPECT_EQ(Zones[1].GenCount, 2);
    // An index just past the end counts as 0 generators.
    EXPECT_EQ(Bank->CountPresetGens(1) + Bank->CountInstGens(2), 0);
}

TEST_F(BuildModelTest, PositionsAreCutToAByte)
{
    // A bank number that fits in a byte stays as it is; a larger one is divided by 128, so 300
    // becomes 2 and 16384 becomes 128. The program just loses its high byte: 261 - 256 = 5.
    for (const uint16_t Bank : std::vector<uint16_t>{128, 255, 300, 16384})
        Builder.AddPreset("P", Bank, 261, {});
    const auto At = [](int Bank) { return testing::FieldsAre("P", Bank, 5, testing::SizeIs(1)); };
    EXPECT_THAT(Open(Builder)->Presets, ElementsAre(At(128), At(255), At(2), At(128)));
}

TEST_F(BuildModelTest, SampleHeadersBecomeRelative)
{
    // End and loop points become distances from the start: 150 - 100 = 50, 110 - 100 = 10. In the
    // second header the end lies before the start, which gives length -10; the loop start of -1 is
    // raised to 0, while the loop end stays at -2. A mono sample loses its link.
    Builder.Shdr = {{{'M'}, 100, 150, 110, 140, 22050, 61, -7, 5, SampleKind::Mono},
                    {{'L'}, 100, 90, 99, 98, 22050, 61, 0, 5, SampleKind::Left},
                    {}};
    const BankPtr Bank = Open(Builder);
    const auto Fields = [](const RSampleData& S) {
        return std::vector<int64_t>{S.Start,      S.Length,        S.LoopStart,       S.LoopEnd,
                                    S.SampleRate, S.OriginalPitch, S.PitchCorrection, S.Link};
    };
    EXPECT_THAT(Fields(Bank->Samples[0]), ElementsAre(100, 50, 10, 40, 22050, 61, -7, NoIndex));
    EXPECT_THAT(Fields(Bank->Samples[1]), ElementsAre(100, -10, 0, -2, 22050, 61, 0, 5));
}

TEST_F(BuildModelTest, RomSamplesAreMarkedAndWarnedAboutOnce)
{
    Builder.AddSample({.Name = "Plain", .Type = 200});
    Builder.AddSample({.Name = "Piano", .Type = 201});
    Builder.AddSample({.Name = "!ROM: Marked", .Type = 0x8001});
    const BankPtr Bank = Open(Builder);
    // Two of the three samples count as ROM samples, but the file gets a single box.
    EXPECT_THAT(User.TakeBoxes(),
                ElementsAre("Warning: The SoundFont " + Folder / "bank.sf2" +
                            " contains ROM samples and will not perform as expected"));
    EXPECT_EQ(Bank->Samples[0].Name, "Plain");
    EXPECT_EQ(Bank->Samples[1].Name, "!ROM: Piano");
    EXPECT_EQ(Bank->Samples[2].Name, "!ROM: Marked");
    EXPECT_EQ(Bank->Samples[1].SampleRate, 0);

    // The mark exists in the model only. Saving takes it off again and writes the type unchanged.
    const sfSample Written = Saved(*Bank).Table<sfSample>("shdr")[1];
    EXPECT_EQ(GetName20(Written.achSampleName), "Piano");
    EXPECT_EQ(Written.sfSampleType, 201);

    TSf2Riff::Create("bank.sf2", false, User); // shows no box
}

TEST_F(BuildModelTest, InstrumentsWithoutAGeneratorTableGetNoRecord)
{
    Builder.AddSound(0, 0, {"A"}).AddInstrument("B", {});
    Builder.Igen.clear();
    const BankPtr Bank = Open(Builder);
    EXPECT_EQ(User.TakeBoxes(), std::vector<std::string>(3, "Plain: Error: IGEN=nil"));
    EXPECT_EQ(Bank->GetInstData(0), nullptr);
    // The preset zone still points at the instrument, so code that follows InstIndex must expect a
    // null record.
    EXPECT_EQ(Bank->Presets[0].Zones[1].InstIndex, 0);

    // Saving without the record would lose the instrument, so the save is refused and names the
    // first one affected.
    EXPECT_FALSE(Save(*Bank, "saved.sf2"));
    EXPECT_THAT(User.TakeBoxes(),
                ElementsAre("Error: File was NOT saved\nThe instrument \"A\" could not be read."));
}

TEST_F(BuildModelTest, RangesAreCutAtTheirTablesAndEmptyWhenTheyRunBackwards)
{
    Builder.AddInstrument("Cut", {{{{Gen::Pan, 1}}}});
    // This bag entry closes the only zone, so the zone's records claim to run up to 500, far past
    // the table. Reading stops at the table's end.
    Builder.Ibag[1] = {500, 500};
    Builder.AddPreset("Cut", 0, 0, {{{{Gen::Pan, 1}}}});
    Builder.AddPreset("Backwards", 0, 1, {});
    Builder.Pbag[1] = {500, 500};
    // One number breaks two presets: the first now ends at bag 500 and is cut, the second starts
    // there and ends at a lower bag, which leaves it only an empty global zone.
    Builder.Phdr[1].wPresetBagNdx = 500;
    const BankPtr Bank = Open(Builder);
    EXPECT_THAT(GensOf(Bank->GetInstData(0)->Zones), ElementsAre(GenMap{}, GenMap{{17, 1}}));
    EXPECT_THAT(GensOf(Bank->Presets[0].Zones), ElementsAre(GenMap{{17, 1}}));
    EXPECT_THAT(GensOf(Bank->Presets[1].Zones), ElementsAre(GenMap{}));
}
