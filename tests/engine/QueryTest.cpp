/*
 * Checks the lookups that leave a bank unmodified, and the release of an instrument. Presets are
 * found by bank and preset number with set fallbacks, and the same call can take a reference to
 * the instruments or load their samples if asked. Numbers outside the tables must give null or
 * false. ReleaseInstrument counts references down and drops the zones with the last one.
 */
#include "BankTest.h"

using QueryTest = BankTest;

TEST_F(QueryTest, FindPresetFallsBackInAFixedOrder)
{
    // Found is the index of the expected preset, as each is named after its place in Held. A sole
    // preset answers a request for bank 3, preset 9. Banks 128 and 130 fall back to preset 0,
    // first in their own bank, then in 128, then in 0: a request for (130, 5) prefers (128, 0) to
    // (128, 5). Bank 5 gets the same preset number from bank 0, but only with UseFallback. Of two
    // equal presets the first wins.
    const struct {
        std::vector<std::pair<uint16_t, uint16_t>> Held;
        uint16_t Bank, Preset;
        bool UseFallback;
        std::string Found;
    } Cases[] = {
        {{}, 0, 0, true, "none"},
        {{{0, 5}}, 3, 9, false, "0"},
        {{{1, 1}, {0, 0}, {0, 0}}, 0, 0, false, "1"},
        {{{0, 0}, {128, 0}, {130, 0}}, 130, 5, false, "2"},
        {{{0, 0}, {128, 0}, {128, 5}}, 130, 5, false, "1"},
        {{{0, 5}, {0, 0}}, 128, 5, false, "1"},
        {{{0, 1}, {0, 3}}, 128, 3, true, "none"},
        {{{0, 0}, {0, 7}}, 5, 7, true, "1"},
        {{{0, 0}, {0, 7}}, 5, 7, false, "none"},
        {{{0, 0}, {0, 7}}, 0, 256, true, "none"},
    };
    for (const auto& Case : Cases) {
        const BankPtr Bank = NewBank();
        for (const auto& [Number, Preset] : Case.Held)
            Bank->AddPreset(std::to_string(Bank->PresetCount()), Number, Preset);
        PPresetData P = nullptr;
        const bool Found =
            Bank->FindPreset(Case.Bank, Case.Preset, false, false, P, Case.UseFallback);
        EXPECT_EQ(Found ? P->Name : "none", Case.Found) << "case " << &Case - Cases;
    }
}

TEST_F(QueryTest, FindPresetTakesReferencesAndLoadsSamplesOnlyWhenAsked)
{
    const BankPtr Bank = Open(BankBuilder().AddSound(0, 0, {"A", 1}).AddSound(0, 1, {"B", 2}));
    PPresetData P = nullptr;
    Bank->FindPreset(0, 1, false, false, P, false);
    // The plain lookup leaves the count at 2. The fourth argument adds a reference, and the third
    // loads the points of the samples that this preset plays, but not those of sample 0.
    EXPECT_EQ(Bank->GetInstData(1)->RefCount, 2);
    Bank->FindPreset(0, 1, false, true, P, false);
    EXPECT_EQ(Bank->GetInstData(1)->RefCount, 3);
    EXPECT_TRUE(Bank->Samples[1].Data.empty());
    Bank->FindPreset(0, 1, true, false, P, false);
    EXPECT_EQ(Bank->Samples[1].Data, Tone(2, 64));
    EXPECT_TRUE(Bank->Samples[0].Data.empty());
    EXPECT_FALSE(Bank->Modified);
}

TEST_F(QueryTest, NumbersPastTheTablesNameNothing)
{
    const BankPtr Bank = Open(BankBuilder().AddSound(0, 0, {"A"}));
    EXPECT_TRUE(Bank->IsOccupied(0, 0));
    // 256 must not be cut to eight bits, where it would become the occupied bank 0.
    EXPECT_FALSE(Bank->IsOccupied(256, 0));
    EXPECT_EQ(Bank->GetInstData(1), nullptr);
    EXPECT_EQ(Bank->GetInstrument(NoIndex, true), nullptr);
    EXPECT_EQ(Bank->GetSample(-1, true), nullptr);
    EXPECT_EQ(Bank->GetSample(1, true), nullptr);
    EXPECT_FALSE(Bank->LoadSampleData(1));
}

TEST_F(QueryTest, TheLastReferenceTakesAnInstrumentsZonesWithIt)
{
    // A count of 0 wraps round to 65535 and leaves the zones alone, because they go only when the
    // count arrives at 0. A lock stops the release altogether unless Force is set.
    const struct {
        uint16_t Before;
        bool Locked, Force;
        int After;
        size_t Zones;
    } Cases[] = {
        {1, false, false, 0, 0}, {2, false, false, 1, 1}, {0, false, false, 65535, 1},
        {1, true, false, 1, 1},  {1, true, true, 0, 0},
    };
    for (const auto& Case : Cases) {
        RInstData Inst{0, "I", Case.Before, Case.Locked, {RInstGenList()}};
        TSf2Riff::ReleaseInstrument(&Inst, Case.Force);
        EXPECT_EQ(Inst.RefCount, Case.After);
        EXPECT_EQ(Inst.ZoneCount(), Case.Zones);
    }
}
