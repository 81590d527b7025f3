/*
 * Drives the real Qt boxes and file prompts. Each test first tells the driver which dialogs to
 * expect and what to do in them, then makes the blocking call on User, during which those steps
 * run. The answer that comes back is checked against the buttons pressed or the path chosen in the
 * sandbox.
 */
#include "QtUser.h"
#include "DialogDriver.h"
#include "Sandbox.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

using enum Answer;

namespace {

class QtUserTest : public testing::Test {
protected:
    Sandbox Folder;
    DialogDriver Driver;
    QtUser User;
    const FilePrompt Banks{"Title", "SoundFonts|*.sf2", ".sf2", "*.sf2"};
};

} // namespace

TEST_F(QtUserTest, BoxesHaveAFixedTitleButtonOrderDefaultAndEscape)
{
    // Buttons are given out of order on purpose, since Row is the order expected on screen, with
    // the default in brackets. None in OnEscape means that Escape leaves the box open.
    const struct {
        BoxType Type;
        std::vector<Answer> Buttons;
        std::string Title, Row;
        Answer OnEscape;
    } Cases[] = {
        {BoxType::Plain, {Ok}, "app_tests", "[OK]", Ok},
        {BoxType::Information, {Ok, Yes}, "Information", "Yes [OK]", Ok},
        {BoxType::Warning, {No, Yes}, "Warning", "[Yes] No", No},
        {BoxType::Error, {Ignore, Retry, Abort}, "Error", "Abort [Retry] Ignore", None},
        {BoxType::Confirmation,
         {NoToAll, Cancel, No, Yes},
         "Confirm",
         "[Yes] No Cancel No to All",
         Cancel},
    };
    for (const auto& Case : Cases) {
        bool StayedOpen = false;
        const auto Escape = [&](QDialog& Dialog) {
            EXPECT_EQ(ButtonsOf(Dialog), Case.Row);
            const QPoint Off = Dialog.geometry().center() - Dialog.screen()->geometry().center();
            EXPECT_LT(Off.manhattanLength(), 10);
            Hits(Qt::Key_Escape)(Dialog);
            StayedOpen = Dialog.isVisible();
            // Ends the box where Escape did nothing, as otherwise Ask would never return.
            Dialog.close();
        };
        Driver.Expect({Box(Case.Title + ": Text", Escape), Closes()});
        const Answer Escaped = User.Ask({Case.Type, "Text", Case.Buttons});
        // When the box stayed open, the answer came from the close above and says nothing about
        // Escape, so None takes its place.
        EXPECT_EQ(StayedOpen ? None : Escaped, Case.OnEscape);
        // The second expected box is closed without a button, which gives Cancel even where no
        // such button was offered.
        EXPECT_EQ(User.Ask({Case.Type, "Text", Case.Buttons}), Cancel);
    }
}

TEST_F(QtUserTest, ABoxShowsPlainTextAndNoHourglass)
{
    const BusyCursor Busy(User);
    Driver.Expect({Box("Error: <b>Flûte</b> & co", [](QDialog& Dialog) {
        EXPECT_EQ(Child<QLabel>(Dialog, "Message").textFormat(), Qt::PlainText);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        Hits(Qt::Key_Return)(Dialog);
    })});
    User.Tell(BoxType::Error, "<b>Fl\xFBte</b> & co");
    // The box hid the hourglass only while it was open, and Busy is still alive here.
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtUserTest, TheOpenPromptListsAnyLetterCaseAndTakesANewNameButNoPattern)
{
    for (const char* Name : {"a.sf2", "B.SF2", "c.txt"})
        WriteFile(Name, "");
    Driver.Expect({Prompt("Title|SoundFonts (*.sf2)|*.sf2", [](QDialog& Dialog) {
        const auto& List = Child<QAbstractItemView>(Dialog, "listView");
        // The folder is listed in the background, so the rows must be waited for. Two of the three
        // files match, one of them in capitals.
        EXPECT_TRUE(QTest::qWaitFor([&] { return List.model()->rowCount(List.rootIndex()) == 2; }));
        // The name field still holds the pattern *.sf2, which must not be accepted as a file.
        Hits(Qt::Key_Return)(Dialog);
        EXPECT_TRUE(Dialog.isVisible());
        Chooses("Flûte")(Dialog);
    })});
    EXPECT_EQ(User.AskOpenName(Banks), Folder / "Flûte.sf2");
}

TEST_F(QtUserTest, APromptTakesTheNameAsItWasTyped)
{
    std::filesystem::create_directory("sub");
    Driver.Expect({[](QDialog& Dialog) {
        // The first sub enters the folder of that name. The second finds no such folder inside it,
        // so it is a new file and gets the extension.
        for (const char* Typed : {"sub", "sub"}) {
            QTest::keyClicks(&Child<QLineEdit>(Dialog, "fileNameEdit"), Typed);
            QTest::keyClick(&Child<QLineEdit>(Dialog, "fileNameEdit"), Qt::Key_Return);
        }
    }});
    EXPECT_EQ(User.AskOpenName(Banks), Folder / "sub/sub.sf2");

    // Return accepts the suggested name, whose double quote must survive as part of it.
    Driver.Expect({Hits(Qt::Key_Return)});
    EXPECT_EQ(User.AskSaveName({"Title", Banks.Filter, ".sf2", "12\" kit.sf2"}),
              Folder / "12\" kit.sf2");
}

TEST_F(QtUserTest, TheSavePromptAsksBeforeItTakesAnExistingFile)
{
    WriteFile("old.sf2", "");
    const std::string Question = "Warning: old.sf2 already exists.\nDo you want to replace it?";
    const auto Twice = [](QDialog& Dialog) {
        Chooses("old")(Dialog);
        EXPECT_TRUE(Dialog.isVisible());
        Chooses("old")(Dialog);
    };
    // Return takes the default answer, which refuses and leads back to the prompt. Only the second
    // round says Yes.
    Driver.Expect({Twice, Box(Question, Hits(Qt::Key_Return)), Box(Question, Presses("Yes"))});
    EXPECT_EQ(User.AskSaveName(Banks), Folder / "old.sf2");
}
