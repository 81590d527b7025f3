/*
 * Merges a small source bank into a destination by script and checks which source presets reach
 * the saved file, and at which positions. PrepareCollision puts the clash in the middle of three
 * presets, so the results tell a skipped preset from an aborted run: after a skip "After" still
 * arrives, after an abort it does not. Merge takes the script's rule and the steps for the dialogs
 * expected, and can be repeated within a test because it writes both banks anew.
 */
#include "WindowTest.h"

using Lines = std::vector<std::string>;

namespace {

class ApplyPatchTest : public WindowTest {
protected:
    /// Merges Source into Dest by a script and gives the saved presets that came from Source.
    Lines Merge(const std::string& Rule, const std::vector<Step>& Steps,
                const std::string& Selection = "")
    {
        Dest.Save("dest.sf2");
        Source.Save("source.sf2");
        // Drops the log of earlier runs, so a check after several merges sees the last one alone.
        TakeLog();
        RunScript("Destination file=dest\nAutosave=1\nAutomatic replace=" + Rule +
                      "\nPatch1=source.sf2" + Selection,
                  Steps);
        // The destination's own presets stand first and are cut off. The header list ends with a
        // closing record that is no preset, hence the minus one: an empty Dest cuts nothing.
        const Lines All = SoundsIn("dest-p.sf2");
        return {All.begin() + std::ssize(Dest.Phdr) - 1, All.end()};
    }

    /// A source of three presets, of which the second collides.
    void PrepareCollision(uint16_t Bank, uint16_t Preset)
    {
        Dest.AddSound(Bank, Preset, {"Old"});
        Source.AddSound(9, 0, {"Before"}).AddSound(Bank, Preset, {"New"}).AddSound(9, 1, {"After"});
    }

    BankBuilder Dest;
    BankBuilder Source;
    const Lines Skipped = {"009:000 Before", "009:001 After"};
    const Lines Aborted = {"009:000 Before"};
    static Lines At(const std::string& Key)
    {
        return {"009:000 Before", Key + " New", "009:001 After"};
    }
};

} // namespace

TEST_F(ApplyPatchTest, EveryAnswerToTheCollisionQuestion)
{
    PrepareCollision(0, 5);
    const auto Question = [](const Step& Then) {
        return Box("Warning: A Preset already exists at position 000:005. Do you want to\n"
                   "  - replace original [Yes]\n  - abort the process [Abort]\n"
                   "  - try next free position [Retry]\n  - skip this preset [Ignore]?",
                   [=](QDialog& Dialog) {
                       EXPECT_EQ(ButtonsOf(Dialog), "[Yes] Abort Retry Ignore");
                       Then(Dialog);
                   });
    };
    EXPECT_EQ(Merge("no", {Question(Presses("Yes"))}), At("000:005"));
    EXPECT_EQ(Merge("no", {Question(Presses("Ignore"))}), Skipped);
    EXPECT_EQ(Merge("no", {Question(Presses("Retry")), Presses("OK")}), At("000:006"));
    // Closing the question does not skip the preset at once: the position dialog follows, and its
    // Cancel does.
    EXPECT_EQ(Merge("no", {Question(Closes()), Presses("Cancel")}), Skipped);
    EXPECT_EQ(Merge("no", {Question(Presses("Abort"))}), Aborted);
    // An aborted run keeps what it had inserted, still removes what is unused and still saves.
    EXPECT_THAT(TakeLog(),
                ElementsAre(StartsWith("Opening"), "Applying patch source.sf2 with 3 presets:",
                            "Source 009:000 Before inserted at 009:000", "Process aborted",
                            StartsWith("Removed"), "File \"dest-p.sf2\" saved"));
}

TEST_F(ApplyPatchTest, AScriptsRuleAnswersForTheUser)
{
    PrepareCollision(0, 5);
    EXPECT_EQ(Merge("yes", {}), At("000:005"));
    EXPECT_EQ(Merge("ignore", {}), Skipped);
    EXPECT_EQ(Merge("abort", {}), Aborted);
    EXPECT_EQ(Merge("retry", {Presses("OK")}), At("000:006"));
}

TEST_F(ApplyPatchTest, TheSearchGoesOnInTheNextBankAtThePresetsOwnNumber)
{
    PrepareCollision(0, 126);
    Dest.AddSound(0, 127, {"Last"});
    // 000:126 and 000:127 are taken, so the search moves to bank 1, where it begins at 126 and not
    // at 0.
    EXPECT_EQ(Merge("retry", {Presses("OK")}), At("001:126"));
}

TEST_F(ApplyPatchTest, AMovedDrumKitLandsInBank127)
{
    PrepareCollision(128, 0);
    // The dialog's bank field ends at 127, so a kit from bank 128 cannot stay in its bank.
    EXPECT_EQ(
        Merge("retry", {Offers(StartsWith("Select position for 128:000|127|1|"), Presses("OK"))}),
        At("127:001"));
}

TEST_F(ApplyPatchTest, EveryAnswerWhenNoPositionIsFree)
{
    PrepareCollision(127, 127);
    const auto Question = [](const Step& Then) {
        return Box("Error: Cannot find any empty positions. Do you want to\n"
                   "  - replace original [Yes]\n  - abort the process [Abort]\n"
                   "  - skip this preset [Ignore]?",
                   Then);
    };
    EXPECT_EQ(Merge("retry", {Question(Hits(Qt::Key_Return))}), At("127:127"));
    // Unlike the first question, this one replaces the original when it is closed.
    EXPECT_EQ(Merge("retry", {Question(Closes())}), At("127:127"));
    EXPECT_EQ(Merge("retry", {Question(Presses("Ignore"))}), Skipped);
    EXPECT_EQ(Merge("retry", {Question(Presses("Abort"))}), Aborted);
}

TEST_F(ApplyPatchTest, ASelectionTakesExactKeysInTheSourcesOrderEachWithItsOwnSound)
{
    Source.AddSound(0, 1, {"First"}).AddSound(0, 1, {"Twin"}).AddSound(0, 2, {"Unlisted"});
    Source.AddSound(128, 16, {"Kit"});
    // "0:2" lacks the padding and "000:002 " has a blank too many, so neither finds the preset
    // 000:002. 000:001 takes both presets with that key, and 005:005 matches nothing.
    EXPECT_THAT(Merge("yes", {}, "/128:016/0:2/000:002 /000:001/005:005"),
                ElementsAre("000:001 First", "000:001 Twin", "128:016 Kit"));
    // The five are the keys in the selection; the source has four presets.
    EXPECT_THAT(TakeLog(), testing::Contains("Applying patch source.sf2 with 5 presets:"));
}
