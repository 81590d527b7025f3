/*
 * Exercises a file that is written under a temporary name and then committed over its target. Most
 * tests go through Replace, which does the whole cycle, and then list the folder to show that no
 * temporary file stays behind. The rest hold a PendingFile open to disturb it between creation and
 * commit. The fixture's sandbox is the current folder, so bare names such as temp land there.
 */
#include "PendingFile.h"
#include "Errors.h"
#include "Sandbox.h"

#include <csignal>
#include <gmock/gmock.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

void Write(PendingFile& File, std::string_view Text)
{
    File.Write(std::as_bytes(std::span(Text)));
}

void Replace(const std::string& Target, std::string_view Text)
{
    PendingFile File("temp");
    Write(File, Text);
    File.Commit(Target);
}

dev_t VolumeOf(const fs::path& Path)
{
    struct stat Status {};
    EXPECT_EQ(stat(Path.c_str(), &Status), 0);
    return Status.st_dev;
}

class PendingFileTest : public testing::Test {
protected:
    Sandbox Folder;
};

} // namespace

TEST_F(PendingFileTest, ReplacesTheTargetAndKeepsItsPermissionsOnAnyVolume)
{
    const TempFolder Near;
    const TempFolder Far(OtherVolume);
    // If both folders were on one volume, the second pass would only repeat the first.
    ASSERT_NE(VolumeOf(Far.Path), VolumeOf("."));
    // The mark at the end shows that the last bytes of a long file arrive too.
    const std::string Large = std::string(5'000'000, 'x') + "end";

    for (const TempFolder* Place : {&Near, &Far}) {
        const std::string Target = *Place / "target";
        WriteFile(Target, "old");
        fs::permissions(Target, fs::perms(0640));
        Replace(Target, Large);
        EXPECT_TRUE(ReadFile(Target) == Large);
        EXPECT_EQ(fs::status(Target).permissions(), fs::perms(0640));
        EXPECT_THAT(FilesIn(Place->Path), ElementsAre("target"));
        EXPECT_THAT(FilesIn(), IsEmpty());
    }
}

TEST_F(PendingFileTest, AFileOnAnotherVolumeIsNeverWrittenInPlace)
{
    const TempFolder Far(OtherVolume);
    WriteFile(Far / "target", "old");
    fs::permissions(Far / "target", fs::perms::all);
    // The target stays writable but its folder takes no new entries, so only writing in place
    // could succeed, and that must not happen.
    fs::permissions(Far.Path, fs::perms(0555));
    {
        // Root ignores permission bits, so the write has to run as somebody else.
        const OrdinaryUser NotRoot;
        EXPECT_THROW(Replace(Far / "target", "new"), EReplaceError);
    }
    fs::permissions(Far.Path, fs::perms::all);
    EXPECT_EQ(ReadFile(Far / "target"), "old");
    EXPECT_THAT(FilesIn(), IsEmpty());
}

TEST_F(PendingFileTest, ASecondWriterLeavesTheFirstAlone)
{
    PendingFile First("temp");
    Write(First, "first");
    // The name is taken while First lives, and the failed attempt must neither empty nor delete
    // its file.
    EXPECT_THROW(PendingFile("temp"), EFCreateError);
    First.Commit("target");
    EXPECT_EQ(ReadFile("target"), "first");
}

TEST_F(PendingFileTest, AFileThatLostItsNameNeitherCommitsNorDeletesTheNewOwner)
{
    {
        PendingFile File("temp");
        // File still has its data open, but the name now belongs to another file. The listing
        // after the block also covers what the destructor does.
        fs::remove("temp");
        WriteFile("temp", "somebody else's");
        EXPECT_THROW(File.Commit("target"), EReplaceError);
    }
    EXPECT_THAT(FilesIn(), ElementsAre("temp"));
}

TEST_F(PendingFileTest, WhatAKilledRunLeftIsNoObstacle)
{
    const auto KilledRun = [] {
        PendingFile File("temp");
        Write(File, "half of a long file");
        // SIGKILL cannot be caught, so no destructor runs and temp stays behind. The death test
        // does this in a child process.
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(KilledRun(), testing::KilledBySignal(SIGKILL), "");
    ASSERT_THAT(FilesIn(), ElementsAre("temp"));
    Replace("target", "new");
    EXPECT_EQ(ReadFile("target"), "new");
    EXPECT_THAT(FilesIn(), ElementsAre("target"));
}

TEST_F(PendingFileTest, NoLinkUnderTheTemporaryNameIsWrittenThrough)
{
    WriteFile("precious", "keep");
    fs::create_symlink("precious", "temp");
    Replace("target", "new");
    fs::create_hard_link("precious", "temp");
    Replace("target", "new");
    // Writing through this dangling link would create absent, which the final listing would show.
    // Each Replace before it has used up temp, so the name is free for the next link.
    fs::create_symlink("absent", "temp");
    Replace("target", "new");
    EXPECT_EQ(ReadFile("precious"), "keep");
    EXPECT_THAT(FilesIn(), ElementsAre("precious", "target"));
}

TEST_F(PendingFileTest, ATargetThatIsALinkStaysOne)
{
    fs::create_directory("banks");
    WriteFile("banks/real", "old");
    // The link's text is relative to banks, so resolving it from the current folder would miss the
    // file.
    fs::create_symlink("real", "banks/link");
    Replace("banks/link", "new");
    EXPECT_TRUE(fs::is_symlink("banks/link"));
    EXPECT_EQ(ReadFile("banks/real"), "new");
}

TEST_F(PendingFileTest, OnlyAFileIsReplaced)
{
    fs::create_directory("folder");
    // This link points to itself and can never be resolved.
    fs::create_symlink("circle", "circle");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    for (const char* Target : {"folder", "circle", "pipe", "absent/target", "?target"})
        EXPECT_THROW(Replace(Target, "new"), EReplaceError) << Target;
    EXPECT_THAT(FilesIn(), ElementsAre("circle", "folder", "pipe"));
}
