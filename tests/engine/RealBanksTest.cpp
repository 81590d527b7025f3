/*
 * Runs saving and copying on three real sound banks and compares the sound of the results. Each
 * test works on one bank at a time: it opens the bank, saves it or copies presets from it, and
 * plays the written file next to the original with Player. What counts is that presets sound alike
 * at their positions. One test compares bytes instead, to show that saving is repeatable.
 */
#include "BankTest.h"
#include "Player.h"

namespace {

// Makes the test's name from the file name without folder and extension, since a slash or a dot is
// not allowed there.
std::string BankName(const testing::TestParamInfo<std::string>& Info)
{
    return std::filesystem::path(Info.param).stem();
}

class RealBankTest : public BankTest, public testing::WithParamInterface<std::string> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Debian, RealBankTest, testing::Values(TimGM6mb, FluidR3_GS, FluidR3_GM),
                         BankName);

TEST_P(RealBankTest, SoundsTheSameAfterASave)
{
    const BankPtr Bank = Open(GetParam());
    ASSERT_TRUE(Save(*Bank, "saved.sf2"));
    const Player Original(GetParam());
    const Player Copy("saved.sf2");
    // Equal counts show that no two presets share a position, so the loop below compares all of
    // them.
    ASSERT_EQ(Original.Positions().size(), Bank->PresetCount());
    for (const Position Where : Original.Positions())
        EXPECT_TRUE(SoundsAlike(Original, Where, Copy, Where));
}

TEST_P(RealBankTest, SavingAgainGivesTheSameBytes)
{
    const BankPtr Bank = Open(GetParam());
    ASSERT_TRUE(Save(*Bank, "saved.sf2"));
    const std::string First = ReadFile("saved.sf2");
    // The bank's samples now live in saved.sf2, so this save reads its points from the very file
    // that it replaces.
    ASSERT_TRUE(Save(*Bank, "saved.sf2"));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both files in full.
    EXPECT_TRUE(ReadFile("saved.sf2") == First);
    ASSERT_TRUE(Save(*Open("saved.sf2"), "saved.sf2"));
    EXPECT_TRUE(ReadFile("saved.sf2") == First);
}

TEST_P(RealBankTest, CopiedPresetsSoundAsInTheirSource)
{
    // In two halves, because all of FluidR3_GM would pass the generator limit.
    const Player Original(GetParam());
    for (const size_t Half : {0, 1}) {
        const BankPtr Dest = NewBank();
        BankPtr Source = Open(GetParam());
        for (size_t I = Half; I < Source->PresetCount(); I += 2)
            Dest->CopyPreset(*Source, I, Source->Presets[I].Bank, Source->Presets[I].Preset);
        // The source bank is gone before the save, so the copied samples must know by themselves
        // which file holds their points.
        Source.reset();
        Prune(*Dest);
        ASSERT_TRUE(Save(*Dest, "saved.sf2"));

        const Player Copy("saved.sf2");
        for (const RPresetData& Preset : Dest->Presets) {
            const Position Where{Preset.Bank, Preset.Preset};
            EXPECT_TRUE(SoundsAlike(Original, Where, Copy, Where));
        }
    }
}

TEST_P(RealBankTest, KeepsItsSoundWhenItTakesInTheOthers)
{
    const std::array Sources = {TimGM6mb, FluidR3_GS, FluidR3_GM};
    constexpr int FreeBank = 100;
    struct Guest {
        size_t Source;
        Position From, To;
    };
    std::vector<Guest> Guests;

    // The receiving bank is also one of the three sources, so it takes in copies of its own
    // presets as well.
    const BankPtr Dest = Open(GetParam());
    for (size_t S = 0; S < Sources.size(); ++S) {
        const BankPtr Source = Open(Sources[S]);
        // Every ninth preset keeps the number of guests moderate. They are numbered from 0 upwards
        // across all sources, so no two share a place in FreeBank.
        for (size_t I = 0; I < Source->PresetCount(); I += 9) {
            const RPresetData& Preset = Source->Presets[I];
            const auto Number = static_cast<uint16_t>(Guests.size());
            Dest->CopyPreset(*Source, I, FreeBank, Number);
            Guests.push_back({S, {Preset.Bank, Preset.Preset}, {FreeBank, Number}});
        }
    }
    Prune(*Dest);
    ASSERT_TRUE(Save(*Dest, "saved.sf2"));

    const Player Merged("saved.sf2");
    const Player Before(GetParam());
    // The bank's own presets must sound as before, although pruning and the new instruments and
    // samples may have changed the numbers behind them.
    for (const Position Where : Before.Positions())
        EXPECT_TRUE(SoundsAlike(Before, Where, Merged, Where));
    const std::array Originals = {Player(Sources[0]), Player(Sources[1]), Player(Sources[2])};
    for (const Guest& Each : Guests)
        EXPECT_TRUE(SoundsAlike(Originals[Each.Source], Each.From, Merged, Each.To));
}
