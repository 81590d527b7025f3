/*
 * Works the main window as a user does, by its buttons and by scripts, and checks the log, the
 * enabled buttons and the files on disk. The constructor writes the two banks that most tests
 * merge. Steps given to Click and RunScript answer the dialogs in the order in which they appear.
 * ChooseScript leaves its run pending until AwaitRun, whereas RunScript sees it through. TakeLog
 * also empties the log, so each check covers what was added since the one before.
 */
#include "Common.h"
#include "PendingFile.h"
#include "WindowTest.h"

#include <QScrollBar>

namespace fs = std::filesystem;
using testing::Contains;
using testing::EndsWith;

namespace {

class VelmarTest : public WindowTest {
protected:
    VelmarTest()
    {
        BankBuilder Dest;
        // No preset uses this instrument, which is what the log's "Removed 1 unused instruments
        // and 1 samples" counts.
        Dest.AddInstrument("Unused", {{{PlaysSample(Dest.AddSample({"Unused"}))}}});
        Dest.AddSound(0, 0, {"Piano"}).Save("dest.sf2");
        BankBuilder().AddSound(0, 73, {"Flute"}).Save("source.sf2");
    }

    /// Which of the four file buttons are enabled.
    std::string Enabled() const
    {
        std::string Names;
        for (const std::string Name : {"OpenScript", "DestFile", "PatchFile", "Save"})
            if (Child<QPushButton>(Window, ("btn" + Name).c_str()).isEnabled())
                Names += Names.empty() ? Name : " " + Name;
        return Names;
    }

    void MergeByHand(const std::string& Dest = "dest")
    {
        // The names go without an extension, which the file dialog adds. Afterwards the log is
        // empty and the merge unsaved.
        Click("btnDestFile", {Chooses(Dest)});
        Click("btnPatchFile", {Chooses("source")});
        TakeLog();
    }

    void ExpectSaveTarget(const std::string& Name)
    {
        // The proposed name is read from the prompt and then refused, so no file is written and
        // the window says so.
        Click("btnSave", {Prompt(EndsWith("|" + Name), Presses("Cancel")), NotSaved});
    }

    static Step CloseQuestion(const Step& Then)
    {
        return Box("Warning: Destination file has changed! Want to save?", Then);
    }

    const Step NotSaved = Box("Information: File was NOT saved");
    const std::vector<std::string> Merged = {"000:000 Piano", "000:073 Flute"};
};

} // namespace

TEST_F(VelmarTest, MergesByHand)
{
    // The source's preset now sits at 000:000 like the piano, which forces the position dialog.
    // Its name holds both markup and a byte that is not UTF-8.
    BankBuilder().AddSound(0, 0, {"<i>Fl\xFBte</i>"}).Save("source.sf2");
    const std::string Original = ReadFile("dest.sf2");
    Click("btnDestFile", {Presses("Cancel")});
    EXPECT_EQ(Enabled(), "OpenScript DestFile");

    Click("btnDestFile", {Prompt("Open file to patch, or specify a new file name to create a new "
                                 "file!|SoundFonts (*.sf2)|*.sf2",
                                 Chooses("dest"))});
    Click("btnPatchFile", {Presses("Cancel")});
    // With a destination open, its button gives way to the one for sources; Save must wait for a
    // first merge.
    EXPECT_EQ(Enabled(), "OpenScript PatchFile");

    Click("btnPatchFile",
          {Prompt("Open source patch file|SoundFonts (*.sf2)|*.sf2", Chooses("source")),
           Offers(StartsWith("Select position for 000:000|0|1|"), Presses("OK"))});
    EXPECT_EQ(Enabled(), "OpenScript PatchFile Save");

    Click("btnSave",
          {Prompt("New SoundFont file|SF2 files (*.sf2)|dest-p.sf2", Hits(Qt::Key_Return))});
    // A second save proposes the same name again, not one with another "-p".
    ExpectSaveTarget("dest-p.sf2");
    EXPECT_THAT(TakeLog(),
                ElementsAre("Opened destination file \"" + Folder / "dest.sf2" +
                                "\" for patching with presets. Now you can open as many patch "
                                "files as you like.",
                            "Applying patch " + Folder / "source.sf2" + " with 1 presets:",
                            "Source 000:000 <i>Flûte</i> inserted at 000:001",
                            "Removed 1 unused instruments and 1 samples", "Done", "",
                            "File \"dest-p.sf2\" saved"));
    // The log shows the name as UTF-8, but the file keeps its original bytes.
    EXPECT_THAT(SoundsIn("dest-p.sf2"), ElementsAre("000:000 Piano", "000:001 <i>Fl\xFBte</i>"));
    EXPECT_EQ(ReadFile("dest.sf2"), Original);

    Click("btnClose");
    EXPECT_FALSE(Window.isVisible());
}

TEST_F(VelmarTest, ANewDestinationByHandIsSavedBesideItsNameToo)
{
    MergeByHand("new");
    // A script would save a new destination as new.sf2 itself; by hand the "-p" is added even
    // though there is no original to spare.
    ExpectSaveTarget("new-p.sf2");
}

TEST_F(VelmarTest, AScriptLogsItsRunAndLeavesTheSaveToTheUser)
{
    WriteFile("broken.sf2", "broken");
    ChooseScript(
        "Destination file=dest.sf2\nPatch1=gone.sf2\nPatch2=broken.sf2\nPatch3=source.sf2");
    EXPECT_EQ(Enabled(), "OpenScript");
    // A source that does not exist is only logged and a broken one brings up a box, but the run
    // goes on to the third in both cases.
    AwaitRun({Box("Error: Unknown file format: " + Folder / "broken.sf2")});
    EXPECT_THAT(
        TakeLog(),
        ElementsAre(
            "Opening destination file \"" + Folder / "dest.sf2" + "\" for patching with presets.",
            "File \"gone.sf2\" does not exist!", "Applying patch broken.sf2 with 0 presets:",
            "Applying patch source.sf2 with 1 presets:", "Source 000:073 Flute inserted at 000:073",
            "Removed 1 unused instruments and 1 samples"));
    EXPECT_EQ(Enabled(), "OpenScript Save");
    // Without Autosave the run ends with the merge in memory and the Save button enabled.
    EXPECT_FALSE(fs::exists("dest-p.sf2"));
}

TEST_F(VelmarTest, AScriptSavesWhereItsKeysSay)
{
    const std::string Common = "\nAutosave=1\nPatch1=source.sf2\n";
    // The three runs cover the choice of name: a new destination keeps its own, an existing one
    // gets "-p", and Replace original writes over the existing one.
    RunScript("Destination file=new" + Common);
    EXPECT_THAT(SoundsIn("new.sf2"), ElementsAre("000:073 Flute"));
    RunScript("Destination file=dest" + Common);
    EXPECT_EQ(SoundsIn("dest-p.sf2"), Merged);
    EXPECT_THAT(SoundsIn("dest.sf2"), ElementsAre("000:000 Piano"));
    RunScript("Destination file=dest" + Common + "Replace original=1");
    EXPECT_EQ(SoundsIn("dest.sf2"), Merged);
    EXPECT_EQ(Enabled(), "OpenScript");
}

TEST_F(VelmarTest, AScriptsRuleStaysInForceForSourcesAppliedByHand)
{
    // A run by script alone leaves the button for sources disabled; the merge by hand enables it
    // first. The source then meets its own preset in the script's destination, and the rule aborts
    // without a question.
    MergeByHand();
    RunScript("Destination file=source.sf2\nAutomatic replace=abort");
    Click("btnPatchFile", {Chooses("source")});
    EXPECT_THAT(TakeLog(), testing::IsSupersetOf({"Process aborted", "Done"}));
}

TEST_F(VelmarTest, AFileThatCannotBeReadDoesNotBecomeTheDestination)
{
    // The three refusals differ in cause: a bank cut short, a RIFF file of another kind, and a
    // file that may not be read.
    WriteFile("cut.sf2", ReadFile("dest.sf2").substr(0, 500));
    WriteFile("wave.sf2", "RIFF....WAVEfmt ");
    WriteFile("locked.sf2", "");
    fs::permissions("locked.sf2", fs::perms::none);
    const std::pair<std::string, Step> Cases[] = {
        {"cut", Box("Error: Unknown file format: " + Folder / "cut.sf2")},
        {"wave", Box("Error: Unknown file format: " + Folder / "wave.sf2")},
        {"locked", Box(StartsWith("Error: Cannot open file \"" + Folder / "locked.sf2"))},
    };
    // Root may read a file whatever its permissions, so the refusal shows only for an ordinary
    // user.
    const OrdinaryUser NotRoot;
    for (const auto& [Name, Refusal] : Cases)
        Click("btnDestFile", {Chooses(Name), Refusal});
    EXPECT_EQ(Enabled(), "OpenScript DestFile");
    EXPECT_THAT(TakeLog(), IsEmpty());

    // From here on an unsaved merge is open, and the scripts that fail must leave it as it is: the
    // save at the end still writes both presets.
    MergeByHand();
    for (const auto& [Name, Refusal] : Cases)
        RunScript("Autosave=1\nReplace original=1\nDestination file=" + Name, {Refusal});
    EXPECT_THAT(TakeLog(), IsEmpty());
    // Autosave and Replace original were both set, yet the refused file has kept its 500 bytes.
    EXPECT_EQ(fs::file_size("cut.sf2"), 500);
    Click("btnSave", {Hits(Qt::Key_Return)});
    EXPECT_EQ(SoundsIn("dest-p.sf2"), Merged);
}

TEST_F(VelmarTest, ASourceThatCannotBeOpenedEndsTheRun)
{
    fs::permissions("source.sf2", fs::perms::none);
    const OrdinaryUser NotRoot;
    // Unlike a missing or broken source, one that cannot be opened stops the whole run: nothing is
    // removed or saved after it, despite Autosave.
    RunScript("Destination file=dest\nAutosave=1\nPatch1=source.sf2",
              {Box(StartsWith("Error: Cannot open file"))});
    EXPECT_THAT(TakeLog(), ElementsAre(StartsWith("Opening destination file")));
}

TEST_F(VelmarTest, CloseWaitsUntilTheChangesAreSaved)
{
    MergeByHand();
    // Return presses the default button, which is Yes.
    const Step Yes = CloseQuestion(Hits(Qt::Key_Return));
    // Each of the three attempts fails in its own way, by a cancelled prompt, a full disk and a
    // temporary name in use, and each must leave the window open with its changes unsaved.
    Click("btnClose", {Yes, Presses("Cancel"), NotSaved});
    {
        // The limit ends with the block, so the later saves have room again.
        const auto Full = ScopedLimit::DiskSpace(100);
        Click("btnClose", {Yes, Presses("Save"), Box(StartsWith("Error: File was NOT saved\n"))});
    }
    {
        // Holds the name that a save needs for its temporary file.
        const PendingFile OtherSave(SaveTempName);
        Click("btnClose", {Yes, Presses("Save"), Box(StartsWith("Error: Cannot create file"))});
    }
    EXPECT_TRUE(Window.isVisible());
    EXPECT_THAT(TakeLog(), IsEmpty());

    Click("btnClose", {Yes, Presses("Save")});
    EXPECT_FALSE(Window.isVisible());
    EXPECT_EQ(SoundsIn("dest-p.sf2"), Merged);
}

TEST_F(VelmarTest, NoAndTheTitleBarCloseWithoutSaving)
{
    MergeByHand();
    // Escape counts as No here, since the box has no Cancel.
    Click("btnClose", {CloseQuestion(Hits(Qt::Key_Escape))});
    EXPECT_FALSE(Window.isVisible());
    Window.show();
    // No step is prepared, because the title bar closes the window without the question.
    Window.windowHandle()->close();
    EXPECT_FALSE(Window.isVisible());
    EXPECT_FALSE(fs::exists("dest-p.sf2"));
}

TEST_F(VelmarTest, ClosingTheWindowStopsARunBeforeItsSave)
{
    // The first line logged asks for the close. The queued connection delays it until the run next
    // lets events through, instead of closing the window in the middle of writing the log.
    QObject::connect(&Child<QPlainTextEdit>(Window, "Memo1"), &QPlainTextEdit::textChanged, &Window,
                     &QWidget::close, Qt::QueuedConnection);
    RunScript("Destination file=new\nAutosave=1\nPatch1=source.sf2");
    EXPECT_FALSE(Window.isVisible());
    EXPECT_FALSE(fs::exists("new.sf2"));
}

TEST_F(VelmarTest, ARunWaitsForTheCommandThatIsOpen)
{
    MergeByHand();
    const auto Lingers = [](const Step& Then) {
        return [=](QDialog& Dialog) {
            // The dialog stays open long enough for the pending run to begin, if an open dialog
            // did not hold it back.
            QTest::qWait(700);
            Then(Dialog);
        };
    };
    ChooseScript("Destination file=new\nAutosave=1");
    Click("btnSave", {Lingers(Presses("Save"))});
    Click("btnOpenScript", {Lingers(Presses("Cancel"))});
    // Had the run come in between, the save would have written the script's destination and not
    // the merge by hand.
    EXPECT_EQ(SoundsIn("dest-p.sf2"), Merged);
    // Cancelling the second script prompt does not drop the script chosen before: it runs at
    // AwaitRun.
    EXPECT_THAT(TakeLog(), ElementsAre("File \"dest-p.sf2\" saved"));
    AwaitRun();
    EXPECT_THAT(TakeLog(), Contains("File \"new.sf2\" saved"));
}

TEST_F(VelmarTest, TheLogIsPaintedDuringARunButNoOtherCommandStarts)
{
    struct Watcher : QObject {
        std::function<void()> OnPaint;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() == QEvent::Paint)
                OnPaint();
            // The event is only watched; giving true would keep the log from being painted.
            return false;
        }
    } Painting;
    auto& Memo = Child<QPlainTextEdit>(Window, "Memo1");
    bool PaintedBeforeTheSave = false;
    Painting.OnPaint = [&] {
        // The line that ends in " samples" is the last one before the save. The exchange lets the
        // click happen once, and the timer moves it out of the paint event. No step answers a
        // dialog, so the click must not open one.
        if (Memo.toPlainText().endsWith(" samples") && !std::exchange(PaintedBeforeTheSave, true))
            QTimer::singleShot(0, &Window, [&] { Click("btnOpenScript"); });
    };
    // A scroll area paints its contents on the viewport, so a filter on Memo1 itself would miss
    // them.
    Memo.viewport()->installEventFilter(&Painting);

    // A large source fills the log beyond its height, which the scroll bar checks below need.
    RunScript("Destination file=new\nAutosave=1\nPatch1=\"" + FluidR3_GS + "\"");
    EXPECT_TRUE(PaintedBeforeTheSave);
    EXPECT_GT(Memo.verticalScrollBar()->value(), 0);
    EXPECT_EQ(Memo.verticalScrollBar()->value(), Memo.verticalScrollBar()->maximum());
}

TEST_F(VelmarTest, TheArgumentCountsFromTheProgramsFolderAndAMissingScriptIsAskedFor)
{
    WriteFile("script.txt", "[Patches]\nDestination file=new\nAutosave=1");
    const auto Asked = [](const Step& Then) {
        return Prompt("Search for patch definition file|Patch files (*.txt)|*.txt", Then);
    };
    Window.hide();
    Driver.Expect({Asked(Presses("Cancel")), Asked(Chooses("absent"))});
    // The script lies in the current folder, but the argument counts from the program's, so the
    // prompt appears, and its Cancel makes FormCreate give false.
    EXPECT_FALSE(Window.FormCreate("script.txt"));
    // Even a full path is put after the program's folder and not found, which uses up the second
    // prompt. The name chosen there is accepted although no such file exists.
    EXPECT_TRUE(Window.FormCreate(Folder / "script.txt"));
    // The run does not begin before the window is shown.
    EXPECT_FALSE(RunIsPending());
    Window.show();
    AwaitRun();
    // A script that does not exist reads as one without keys: the destination's empty name becomes
    // ".sf2", and nothing is saved.
    EXPECT_THAT(TakeLog(),
                ElementsAre("Opening destination file \".sf2\" for patching with presets.",
                            "Removed 0 unused instruments and 0 samples"));

    Window.hide();
    EXPECT_TRUE(Window.FormCreate(fs::relative("script.txt", AppDir)));
    Window.show();
    AwaitRun();
    EXPECT_TRUE(fs::exists("new.sf2"));
}

TEST_F(VelmarTest, EveryCaptionFits)
{
    // The longer of the label's two texts is the one that has to fit.
    Child<QLabel>(Window, "stOccupied").setText("This position is NOT free!");
    for (const QPushButton* Button : Window.findChildren<QPushButton*>())
        EXPECT_LE(Button->fontMetrics().horizontalAdvance(Button->text()) + 6, Button->width());
    // Bounding cuts the wanted size down to the real one, so the two are equal only if the label
    // is large enough both ways: 120 by 13 in a label of 100 by 20 becomes 100 by 13 and fails.
    for (const QLabel* Label : Window.findChildren<QLabel*>())
        EXPECT_TRUE(Label->sizeHint().boundedTo(Label->size()) == Label->sizeHint());
}
