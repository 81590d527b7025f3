/*
 * Checks the removal of unused instruments and samples, and the renumbering that must follow it.
 * Instruments keep their order and move down, while a deleted sample's place is taken by the last
 * sample, so links and zones that name a moved sample have to be rewritten. The tests build banks
 * with known links and uses, call Prune or DeleteSample, and compare the order, links and zones
 * that remain. In the expected lists, "A>E" is sample A linked to sample E.
 */
#include "BankTest.h"

namespace {

class PruneTest : public BankTest {
protected:
    /// The samples A to E, of which one instrument plays those in Used. Links holds for each sample
    /// the letter that it links to, or "-" for a mono sample.
    BankPtr FiveSamples(std::string_view Links, std::string_view Used)
    {
        BankBuilder Builder;
        // A letter becomes the index of the linked sample, so "-CB--" links B (1) to 2 and C (2)
        // to 1. A letter past E, such as Z, gives an index that no sample has.
        for (char Name = 'A'; const char Link : Links)
            Builder.AddSample({{Name++},
                               1,
                               64,
                               Link == '-' ? SampleKind::Mono : SampleKind::Left,
                               static_cast<uint16_t>(Link - 'A')});
        std::vector<ZoneSketch> Zones;
        for (const char Name : Used)
            Zones.push_back({{PlaysSample(static_cast<size_t>(Name - 'A'))}});
        Builder.AddPreset("P", 0, 0, {{{PlaysInstrument(Builder.AddInstrument("I", Zones))}}});
        return Open(Builder);
    }

    static std::string SamplesPlayed(const TSf2Riff& Bank)
    {
        std::string Names;
        // The first zone is the global one and names no sample, so it is skipped. The at() call
        // throws if a zone was left with an index past the end of the table.
        for (const RInstGenList& Zone : std::span(Bank.GetInstData(0)->Zones).subspan(1))
            Names += Bank.Samples.at(Zone.Gens[Gen::SampleId].Index()).Name;
        return Names;
    }
};

} // namespace

TEST_F(PruneTest, InstrumentsCloseRanksAndTakeTheirSamplesWithThem)
{
    BankBuilder Builder;
    Builder.AddSound(0, 0, {"A"});
    Builder.AddInstrument("X", {{{PlaysSample(Builder.AddSample({"X"}))}}});
    Builder.AddInstrument("Y", {});
    const BankPtr Bank = Open(Builder.AddSound(0, 1, {"B"}).AddSound(0, 2, {"C"}));

    // Use is judged one level at a time: sample X counts as used because instrument X plays it,
    // although no preset plays that instrument. It becomes unused once the instrument has gone.
    EXPECT_TRUE(Bank->IsInstrumentUsed(3) && Bank->IsSampleUsed(1));
    EXPECT_FALSE(Bank->IsInstrumentUsed(1) || Bank->IsSampleUsed(4));
    // The pair gives the instruments removed, X and Y, and then the samples removed, X.
    EXPECT_EQ(Prune(*Bank), std::pair(2, 1));
    EXPECT_TRUE(Bank->Modified);
    // C, the last sample, fills the gap that X left at 1, so samples do not keep their order as
    // instruments do.
    EXPECT_EQ(SampleList(*Bank), "A C B");
    // Instruments B and C move from 3 and 4 to 1 and 2. The preset's zone, its generator, the
    // instrument's own Index and the record table must all agree on the new number.
    for (size_t I = 0; I < 3; ++I) {
        const RPresetData& Preset = Bank->Presets[I];
        EXPECT_EQ(Preset.Zones[1].InstIndex, I);
        EXPECT_TRUE(Preset.Zones[1].Gens[Gen::Instrument].Names(I));
        EXPECT_EQ(Bank->GetInstData(I)->Index, I);
        EXPECT_EQ(GetName20(Bank->InstRecs[I].Name), Preset.Name);
    }
}

TEST_F(PruneTest, ADeletedSampleTakesItsPartnerAndTheLastOnesFillTheGaps)
{
    // In "-E--B", deleting B (1) moves E into its place. E is the partner that must go next, so it
    // has to be looked for at 1 and no longer at 4; D then fills the gap, which gives "A D C". A
    // sample linked to itself or to no sample goes alone, and in "E--ED" sample A loses its link
    // once E is deleted. Index 5 names nothing and changes nothing.
    const struct {
        const char* Links;
        size_t Index;
        int Removed;
        const char* Expected;
    } Cases[] = {
        {"-----", 1, 1, "A E C D"},   {"-CB--", 1, 2, "A E D"}, {"ED-BA", 1, 2, "A>E E>A C"},
        {"-E--B", 1, 2, "A D C"},     {"-D-B-", 3, 2, "A E C"}, {"-E--B", 4, 2, "A D C"},
        {"---ED", 3, 2, "A B C"},     {"---ED", 4, 2, "A B C"}, {"-B---", 1, 1, "A E C D"},
        {"-Z---", 1, 1, "A E C D"},   {"E--ED", 4, 2, "A B C"}, {"E--ED", 1, 1, "A>E E>D C D>E"},
        {"-----", 5, 0, "A B C D E"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Links);
        const BankPtr Bank = FiveSamples(Case.Links, "");
        EXPECT_EQ(Bank->DeleteSample(Case.Index), Case.Removed);
        EXPECT_EQ(SampleList(*Bank), Case.Expected);
        EXPECT_EQ(Bank->Modified, Case.Removed > 0);
    }
}

TEST_F(PruneTest, UnusedSamplesGoAndEveryZoneKeepsItsOwn)
{
    // Unlike DeleteSample, pruning removes just the unused half of a pair: in "-E--B" with B
    // unused, E stays and becomes unlinked. In "-AAAA" four samples lose their link when A goes,
    // and E moves to the front.
    const struct {
        const char *Links, *Used;
        int Removed;
        const char* Expected;
    } Cases[] = {
        {"-CB--", "ABCDE", 0, "A B>C C>B D E"}, {"-----", "ACE", 2, "A E C"},
        {"-CB--", "ADE", 2, "A E D"},           {"-E--B", "ACDE", 1, "A E C D"},
        {"---ED", "DE", 3, "E>D D>E"},          {"BCDEA", "", 5, ""},
        {"-AAAA", "BCDE", 1, "E B C D"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Links);
        const BankPtr Bank = FiveSamples(Case.Links, Case.Used);
        EXPECT_EQ(Prune(*Bank), std::pair(0, Case.Removed));
        EXPECT_EQ(SampleList(*Bank), Case.Expected);
        // The zones must still name the same samples in the same order, although the indexes
        // behind them have changed.
        EXPECT_EQ(SamplesPlayed(*Bank), Case.Used);
        EXPECT_EQ(Bank->Modified, Case.Removed > 0);
    }
}

TEST_F(PruneTest, CopesWithZonesAndInstrumentsThatLeadNowhere)
{
    BankBuilder Builder;
    Builder.AddInstrument("Unused", {});
    Builder.AddSound(0, 0, {"A"}).AddPreset("Lost", 0, 1, {{{PlaysInstrument(500)}}});
    // The zone that played A now names sample 500, so nothing uses A and it goes along with the
    // instrument "Unused".
    Builder.Igen[0] = PlaysSample(500);
    EXPECT_EQ(Prune(*Open(Builder)), std::pair(1, 1));

    Builder.Igen.clear();
    const BankPtr WithoutRecords = Open(Builder);
    User.TakeBoxes();
    EXPECT_EQ(Prune(*WithoutRecords), std::pair(1, 1));
}
