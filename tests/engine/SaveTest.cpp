/*
 * Checks how SaveToFile picks its target, replaces it and reports failure. The save writes to a
 * temporary file in the folder and puts it in the target's place at the end, so a failure must
 * leave the old file, the bank's name and the samples' places untouched. After a success the bank
 * takes the new name, counts as unmodified and finds its points in the new file. The fixture
 * provides a bank with two sounds, an older target.sf2, and a User object that answers prompts and
 * records messages.
 */
#include "BankTest.h"
#include "Errors.h"
#include "PendingFile.h"

namespace fs = std::filesystem;

namespace {

class SaveTest : public BankTest {
protected:
    SaveTest()
    {
        // Each test starts with the backup question switched on, whatever an earlier one left in
        // this flag.
        DontAskBackup = false;
        // Set so that a failed save that cleared the flag would be noticed. Bank is already open
        // here, because members are initialised before the constructor's body runs.
        Bank->Modified = true;
        WriteFile("target.sf2", "old");
    }

    /// Runs a save that must fail, and checks that it left everything as it was.
    void ExpectFailure(const std::string& Box, std::string Name = "target.sf2",
                       bool Interactive = false)
    {
        const std::set<std::string> Files = FilesIn();
        const std::string BankName = Bank->FileName;
        // A save gives the samples new places in the new file. The second sample is watched,
        // because the first starts at 0 in any file.
        const uint64_t Offset = Bank->PlaceOf(Bank->Samples[1]).Offset;
        const uint32_t Start = Bank->Samples[1].Start;

        EXPECT_FALSE(Bank->SaveToFile(Name, Interactive, {}, false));
        EXPECT_THAT(User.TakeBoxes(), ElementsAre(Box));
        EXPECT_EQ(FilesIn(), Files);
        EXPECT_EQ(ReadFile("target.sf2"), "old");
        EXPECT_TRUE(Bank->Modified);
        EXPECT_EQ(Bank->FileName, BankName);
        EXPECT_EQ(Bank->PlaceOf(Bank->Samples[1]).Offset, Offset);
        EXPECT_EQ(Bank->Samples[1].Start, Start);
        // A failed save must not leave points in memory that were not loaded before.
        EXPECT_TRUE(Bank->Samples[0].Data.empty());
    }

    bool SaveWithBackup(std::string Name, Answer Choice)
    {
        // Queues the answer before the save asks for it. The pair 30, 40 is where the box should
        // appear.
        User.Answers = {Choice};
        const bool Result = Bank->SaveToFile(Name, false, {30, 40}, true);
        EXPECT_THAT(User.TakeBoxes(), ElementsAre("Confirm: Create backup of original file?"));
        return Result;
    }

    BankPtr Bank = Open(BankBuilder().AddSound(0, 0, {"A", 1}).AddSound(0, 1, {"B", 2}));
};

} // namespace

TEST_F(SaveTest, CompletesTheNameAndTakesIt)
{
    const std::pair<std::string, std::string> Cases[] = {{"", Folder / "bank.sf2"},
                                                         {"target", "target.sf2"},
                                                         {"a.txt", "a.txt"},
                                                         {"B.SF2", "B.SF2"}};
    // The structured binding makes copies, because SaveToFile writes the completed name back into
    // its argument.
    for (auto [Name, Expected] : Cases) {
        Bank->Modified = true;
        EXPECT_TRUE(Bank->SaveToFile(Name, false, {}, false));
        EXPECT_EQ(Name, Expected);
        EXPECT_EQ(Bank->FileName, Expected);
        EXPECT_FALSE(Bank->Modified);
        // The first case saves the bank over its own file, so from then on each target can be
        // compared with bank.sf2 byte by byte.
        EXPECT_EQ(ReadFile(Expected), ReadFile("bank.sf2"));
    }
    EXPECT_THAT(FilesIn(), ElementsAre("B.SF2", "a.txt", "bank.sf2", "target.sf2"));
    EXPECT_THAT(User.Prompts, IsEmpty());
    EXPECT_EQ(User.Hourglasses, 4);
}

TEST_F(SaveTest, ThePromptChoosesTheTarget)
{
    User.Names = {"chosen.sf2"};
    // The prompt is offered this name with its extension already added, but the file written is
    // the one chosen there.
    std::string Name = "target";
    EXPECT_TRUE(Bank->SaveToFile(Name, true, {}, true));
    EXPECT_THAT(User.Prompts,
                ElementsAre(testing::FieldsAre("New SoundFont file", "SF2 files (*.sf2)|*.sf2",
                                               ".sf2", "target.sf2")));
    EXPECT_EQ(Name, "chosen.sf2");
    EXPECT_EQ(Open(Name)->PresetCount(), 2);
    EXPECT_EQ(ReadFile("target.sf2"), "old");
}

TEST_F(SaveTest, SamplesLiveInTheSavedFileAfterwards)
{
    ASSERT_TRUE(Save(*Bank, "target.sf2"));
    fs::remove("bank.sf2");
    // Points FileName at a file that no longer exists. The save below can succeed only if the
    // samples remember target.sf2 on their own.
    Bank->FileName = "bank.sf2";
    const Sandbox Elsewhere;
    EXPECT_EQ(Saved(*Bank).Points(1), Tone(2, 64));
    // The first sample's 64 points and the 32 silent ones after it put the second at 96.
    EXPECT_EQ(Bank->Samples[1].Start, 96);
}

TEST_F(SaveTest, ACancelledPromptChangesNothing)
{
    // No name is queued for the prompt, which counts as a cancel.
    ExpectFailure("Information: File was NOT saved", "target.sf2", true);
}

TEST_F(SaveTest, ATargetThatCannotBeReplacedChangesNothing)
{
    ExpectFailure("Error: File is locked! Could not save it.", "absent/target.sf2");
}

TEST_F(SaveTest, AWriteProtectedTargetStaysAsItIs)
{
    fs::permissions("bank.sf2", fs::perms(0444));
    fs::permissions("target.sf2", fs::perms(0444));
    // Replacing a file needs rights to its folder and not to the file, so the protection has to be
    // checked on purpose, and for a link on the file that it leads to.
    fs::create_symlink("target.sf2", "link.sf2");
    const OrdinaryUser NotRoot;
    for (const char* Name : {"target.sf2", "link.sf2"})
        ExpectFailure("Error: File is locked! Could not save it.", Name);
    // The bank's own file is write-protected too, but it is just read here, so saving elsewhere
    // still works.
    EXPECT_TRUE(Save(*Bank, "other.sf2"));
}

TEST_F(SaveTest, AMissingSampleFileIsNamedOnce)
{
    fs::remove("bank.sf2");
    // Both samples need the missing file, yet the save stops at the first and shows a single box.
    ExpectFailure("Error: Could not open the file \"" + Folder / "bank.sf2" + "\". Any idea why?");

    // A sample with a source of its own is looked for there, so that file is named instead of the
    // bank's, which is missing as well.
    Bank->Samples[0].Source = {.Frames = 64, .FileName = "source.sf2"};
    ExpectFailure("Error: Could not open the file \"source.sf2\". Any idea why?");
}

TEST_F(SaveTest, AFullDiskIsReported)
{
    // The write fails part way through, once 500 bytes are in the temporary file. The check of the
    // folder's files shows that this one is removed again.
    const auto Full = ScopedLimit::DiskSpace(500);
    ExpectFailure("Error: File was NOT saved\nCannot write file \"" + Folder / SaveTempName +
                  "\". File too large");
}

TEST_F(SaveTest, ARefusedTableChangesNothing)
{
    auto& Zones = Bank->Presets[0].Zones;
    // The global zone has no generator, so the other 65,534 zones bring one each. The second
    // preset adds one and the terminal record another, which makes 65,536.
    Zones.resize(65535, RPresetLayersData(Zones[1]));
    // The save that succeeds clears this lock. The refused one must leave it set.
    Bank->GetInstData(0)->Locked = true;
    ExpectFailure("Error: The number of Preset Generators, 65536, is too big (limit is 65535).\n"
                  "The file cannot be saved.");
    EXPECT_TRUE(Bank->GetInstData(0)->Locked);

    // One zone less gives exactly 65,535 generators, the largest number that is accepted.
    Zones.pop_back();
    EXPECT_TRUE(Save(*Bank, "target.sf2"));
    EXPECT_FALSE(Bank->GetInstData(0)->Locked);
}

TEST_F(SaveTest, ASaveInProgressInTheSameFolderRaisesAnError)
{
    // Occupies the temporary name as another save would. The second save must neither overwrite
    // that file nor delete it on its way out, and it raises an exception instead of showing a box.
    const PendingFile Other(SaveTempName);
    EXPECT_THAT([&] { Save(*Bank, "target.sf2"); },
                testing::ThrowsMessage<EFCreateError>(
                    StartsWith("Cannot create file \"" + Folder / SaveTempName + "\". ")));
    EXPECT_EQ(User.Hourglasses, 0);
    EXPECT_TRUE(fs::exists(SaveTempName));
    EXPECT_EQ(ReadFile("target.sf2"), "old");
}

TEST_F(SaveTest, YesKeepsABackupOfTheBanksOwnFileOnly)
{
    const std::string Original = ReadFile("bank.sf2");
    // An older backup is replaced without a further question.
    WriteFile("bank.bak.sf2", "older");
    EXPECT_TRUE(SaveWithBackup("bank.sf2", Answer::Yes));
    EXPECT_THAT(User.LastBox.Buttons,
                ElementsAre(Answer::Yes, Answer::No, Answer::Cancel, Answer::NoToAll));
    EXPECT_THAT(User.LastBox.Position, testing::FieldsAre(30, 40));
    EXPECT_EQ(ReadFile("bank.bak.sf2"), Original);
    EXPECT_NE(ReadFile("bank.sf2"), Original);

    // Saving under another name leaves the bank's previous file in place, so Yes makes no backup
    // of target.sf2, although the question is asked.
    EXPECT_TRUE(SaveWithBackup("target.sf2", Answer::Yes));
    EXPECT_THAT(FilesIn(), ElementsAre("bank.bak.sf2", "bank.sf2", "target.sf2"));
}

TEST_F(SaveTest, TheBackupQuestionCanBeCancelledOrSilenced)
{
    // Cancel gives up the whole save, while No merely skips the backup.
    EXPECT_FALSE(SaveWithBackup("target.sf2", Answer::Cancel));
    EXPECT_EQ(ReadFile("target.sf2"), "old");
    EXPECT_TRUE(SaveWithBackup("bank.sf2", Answer::No));
    EXPECT_TRUE(SaveWithBackup("bank.sf2", Answer::NoToAll));
    std::string Name = "bank.sf2";
    // The backup question is requested again but no answer is queued for it, since NoToAll also
    // holds for later saves.
    EXPECT_TRUE(Bank->SaveToFile(Name, false, {}, true));
    EXPECT_THAT(FilesIn(), ElementsAre("bank.sf2", "target.sf2"));
}
