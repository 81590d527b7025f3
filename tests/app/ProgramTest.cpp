// The built program itself, on an X server.
#include "BankTest.h"
#include "Player.h"
#include "RunningProgram.h"

#include <thread>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using ProgramTest = BankTest;

// Runs the example script twice in the same folder, so the second run finds the result of the
// first. Each merged preset is then compared by ear, so to speak, with the bank that it came from,
// at the same position.
TEST_F(ProgramTest, TheExampleScriptMakesABankThatPlaysAlsoTheSecondTime)
{
    const Player Tim(TimGM6mb);
    const Player Fluid(FluidR3_GS);
    for (int Run = 0; Run < 2; ++Run) {
        // The watch must exist before the program starts, or a quick save could be missed.
        FolderWatch Watch;
        const RunningProgram Program(EXAMPLES "/first-merge.txt");
        Watch.AwaitSave("first-merge.sf2");
        EXPECT_THAT(FilesIn(), ElementsAre("first-merge.sf2"));
        EXPECT_EQ(Open("first-merge.sf2")->PresetCount(), 7);

        const Player Merged("first-merge.sf2");
        for (const Position Where : {Position{0, 0}, {0, 24}, {0, 73}, {128, 0}})
            EXPECT_TRUE(SoundsAlike(Tim, Where, Merged, Where));
        for (const Position Where : {Position{1, 122}, {2, 122}, {128, 56}})
            EXPECT_TRUE(SoundsAlike(Fluid, Where, Merged, Where));
    }
}

TEST_F(ProgramTest, KilledDuringASaveItLeavesTheOldFileOrTheNew)
{
    // Gives nine kills, from the full length of a save down to none of it: at moment 4 the program
    // runs for half that time.
    constexpr int Moments = 8;
    const TempFolder Far(OtherVolume);
    BankBuilder Large;
    for (uint16_t I = 0; I < 40; ++I)
        Large.AddSound(50, I, {std::to_string(I), I + 1U, 400'000});
    const std::string Old = Large.Chunks().Bytes();

    // A file can be renamed in one stroke only within a volume, so the target is tried both in the
    // script's folder and on another volume.
    for (const fs::path& Place : {Folder.Path, Far.Path}) {
        const std::string Target = Place / "bank.sf2";
        WriteFile("script.txt", "[Patches]\nAutosave=1\nReplace original=1\nDestination file=" +
                                    Target + "\nPatch1=\"" + FluidR3_GS + "\"");
        /// Gives the time from the beginning of the save to the kill.
        const auto Run = [&](std::optional<Clock::duration> KillAfter) {
            WriteFile(Target, Old);
            FolderWatch Here;
            FolderWatch There(Place);
            const RunningProgram Program("script.txt");
            // The clock starts when the temporary file is opened, which leaves the program's start
            // and the merge out of the measured time.
            Here.AwaitOpening(SaveTempName);
            const auto Start = Clock::now();
            if (KillAfter)
                std::this_thread::sleep_for(*KillAfter);
            else
                There.AwaitSave("bank.sf2");
            return Clock::now() - Start;
        };

        const Clock::duration Whole = Run(std::nullopt);
        const std::string New = ReadFile(Target);
        // Were both banks alike, the comparison after each kill would prove nothing.
        ASSERT_GT(New.size(), Old.size());
        for (int Moment = Moments; Moment >= 0; --Moment) {
            Run(Whole * Moment / Moments);
            const std::string Left = ReadFile(Target);
            EXPECT_TRUE(Left == Old || Left == New) << Place << " at moment " << Moment;
        }
        // What a killed run leaves behind must not hinder the next save.
        Run(std::nullopt);
        EXPECT_TRUE(ReadFile(Target) == New);
    }
    EXPECT_THAT(FilesIn(Far.Path), ElementsAre("bank.sf2"));
}
