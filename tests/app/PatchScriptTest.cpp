/*
 * Writes small script files and checks what ReadPatchScript makes of them: the destination, the
 * flags, the rule for collisions and the list of sources with their keys. WithKeys puts the
 * section header before the keys, and Read is for texts that bring their own. Each call replaces
 * script.txt, so the cases of a loop do not affect one another.
 */
#include "PatchScript.h"
#include "Sandbox.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using Sources = std::vector<PatchSource>;

namespace {

class PatchScriptTest : public testing::Test {
protected:
    static PatchScript Read(const std::string& Text)
    {
        WriteFile("script.txt", Text);
        return ReadPatchScript("script.txt");
    }

    static PatchScript WithKeys(const std::string& Keys) { return Read("[Patches]\n" + Keys); }

    Sandbox Folder;
};

} // namespace

TEST_F(PatchScriptTest, ReadsAScriptWrittenOnWindows)
{
    // The byte order mark, the blanks and the case of names do not matter. The line after ";" is
    // skipped, the first of two equal keys wins, and keys under [Other] do not count.
    const PatchScript Script = Read("\xEF\xBB\xBF[ PATCHES ]\r\n"
                                    "; Autosave=0\r\n"
                                    "  destination FILE =  banks\\my bank.sf2 \t\r\n"
                                    "AUTOSAVE=1\r\n"
                                    "Autosave=0\r\n"
                                    "patch1 = banks\\a.sf2/000:001\r\n"
                                    "[Other]\r\n"
                                    "Replace original=1\r\n"
                                    "Patch2=b.sf2");
    EXPECT_EQ(Script.DestFileName, "banks\\my bank.sf2");
    EXPECT_TRUE(Script.Autosave);
    EXPECT_FALSE(Script.ReplaceOriginal);
    EXPECT_EQ(Script.Sources, (Sources{{"banks\\a.sf2", {"000:001"}}}));
}

TEST_F(PatchScriptTest, CutsAPatchValueIntoAFileAndKeys)
{
    // Empty parts are dropped, and so are blanks before a part, but a blank after a key stays.
    // Quotation marks protect the slashes in a file name and then fall away, while a key keeps
    // them. A question mark stands for an apostrophe, and a value ends after 2047 characters.
    const std::pair<std::string, PatchSource> Cases[] = {
        {"a.sf2/", {"a.sf2", {}}},
        {"/ a.sf2// 128:000/000:001 /", {"a.sf2", {"128:000", "000:001 "}}},
        {"\"banks/a.sf2\"", {"banks/a.sf2", {}}},
        {"\"/banks/a.sf2\"/000:000/\"1/2\"", {"/banks/a.sf2", {"000:000", "\"1/2\""}}},
        {"Joe's.sf2/000:000/it's", {"Joe's.sf2", {"000:000", "it's"}}},
        {"Joe?s.sf2", {"Joe's.sf2", {}}},
        {std::string(3000, 'a'), {std::string(2047, 'a'), {}}},
    };
    for (const auto& [Value, Expected] : Cases)
        EXPECT_THAT(WithKeys("Patch1=" + Value).Sources, ElementsAre(Expected)) << Value;
}

TEST_F(PatchScriptTest, AGapEndsTheListButALineOfSeparatorsDoesNot)
{
    // Sources follow their numbers, not their lines. Patch2 holds only separators and yields no
    // source, yet the reading goes on to Patch3; the empty Patch4 ends it, so Patch5 is not
    // reached.
    EXPECT_EQ(WithKeys("Patch3=c\nPatch1=a\nPatch2=/ /\nPatch4=\nPatch5=e").Sources,
              (Sources{{"a", {}}, {"c", {}}}));
}

TEST_F(PatchScriptTest, AFlagIsAnyNumberButZero)
{
    for (const std::string Yes : {"1", "-1", "256", "0x1F", "0Xa", "\"1\""})
        EXPECT_TRUE(WithKeys("Replace original=" + Yes).ReplaceOriginal) << Yes;
    for (const std::string No : {"", "0", "yes", "1x", "0x", "0x0", "-", "1.5"})
        EXPECT_FALSE(WithKeys("Replace original=" + No).ReplaceOriginal) << No;
}

TEST_F(PatchScriptTest, AnUnknownRuleAsksTheUser)
{
    EXPECT_EQ(WithKeys("Automatic replace=ReTry").AutoReplace, Answer::Retry);
    // Answer::No stands for asking, and a script that does not exist gives it too.
    EXPECT_EQ(WithKeys("Automatic replace=skip").AutoReplace, Answer::No);
    EXPECT_EQ(ReadPatchScript("absent.txt").AutoReplace, Answer::No);
}

TEST_F(PatchScriptTest, ANameInWindows1252FindsItsFileInEitherSpelling)
{
    EXPECT_EQ(WithKeys("Destination file=\"./Fl\xFBte\"").DestFileName, "./Flûte");
    // Once a file bears the name in its raw bytes, those bytes are kept; before that, the name was
    // turned into UTF-8.
    WriteFile("Fl\xFBte.sf2", "");
    EXPECT_EQ(WithKeys("Destination file=Fl\xFBte").DestFileName, "Fl\xFBte");
}
