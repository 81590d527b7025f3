/*
 * Checks how file names are split, tested, made native and expanded. The first test works on
 * strings alone, while the others build real folders and links in a sandbox, because there the
 * answer depends on what is on disk.
 */
#include "FileNames.h"
#include "Sandbox.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(FileNames, BothSlashesSeparateFolders)
{
    const struct {
        const char *Name, *File, *Ext, *Changed;
    } Cases[] = {
        {"C:\\A.B\\FILE.SF2", "FILE.SF2", ".SF2", "C:\\A.B\\FILE-p.sf2"},
        {"C:\\A.B\\FILE", "FILE", "", "C:\\A.B\\FILE-p.sf2"},
        {"a.b/file", "file", "", "a.b/file-p.sf2"},
        {"a\\b/c.d.e", "c.d.e", ".e", "a\\b/c.d-p.sf2"},
        {"X.", "X.", ".", "X-p.sf2"},
    };
    // A dot in a folder's name starts no extension, so for a.b/file the new ending is appended.
    for (const auto& Case : Cases) {
        EXPECT_EQ(ExtractFileName(Case.Name), Case.File);
        EXPECT_EQ(ExtractFileExt(Case.Name), Case.Ext);
        EXPECT_EQ(ChangeFileExt(Case.Name, "-p.sf2"), Case.Changed);
    }
}

TEST(FileNames, FoldersAndQuestionMarksNameNoFile)
{
    const Sandbox Folder;
    fs::create_directory("banks");
    WriteFile("banks/a", "");
    WriteFile("?a", "");
    EXPECT_TRUE(FileExists("banks\\a"));
    EXPECT_FALSE(FileExists("banks"));
    EXPECT_FALSE(FileExists("?a"));
    // The nine bytes include a NUL after banks/a, which does exist, so a check that stopped at the
    // NUL would say true.
    EXPECT_FALSE(FileExists(std::string("banks/a\0b", 9)));
}

TEST(FileNames, ABackslashThatIsPartOfARealNameStays)
{
    const Sandbox Folder;
    fs::create_directories("a\\b/c");
    EXPECT_EQ(NativePath(Folder / "a\\b/c\\new.sf2"), Folder / "a\\b/c/new.sf2");
}

TEST(FileNames, TheFullPathLeadsToTheSameFile)
{
    const Sandbox Folder;
    fs::create_directories("deep/down");
    fs::create_directory_symlink("deep/down", "link");
    EXPECT_EQ(ExpandFileName(".\\deep\\..\\a.sf2"), Folder / "a.sf2");
    // The link leads to deep/down, whose parent is deep. Folding the dots as text would lose that
    // folder.
    EXPECT_EQ(ExpandFileName("link/../a.sf2"), Folder / "deep/a.sf2");
    EXPECT_EQ(ExpandFileName("link/a.sf2"), Folder / "link/a.sf2");
}
