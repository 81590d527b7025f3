// Other programs are at work on the files that hold a bank's points.
#include "BankTest.h"
#include "FileHandle.h"

#include <csignal>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Change = void (*)(const std::string& Name);

// Each leaves all but one of the file's marks as they were.

void Replace(const std::string& Name)
{
    WriteFile("other", std::string(fs::file_size(Name), 'x'));
    // Size and time now match the old file, so only the identity of the file on disk tells them
    // apart.
    fs::last_write_time("other", fs::last_write_time(Name));
    fs::rename("other", Name);
}

void Rewrite(const std::string& Name)
{
    const auto Time = fs::last_write_time(Name);
    WriteFile(Name, std::string(fs::file_size(Name), 'x'));
    // The file is written in place at its old size. One microsecond is the whole difference, so
    // times must be compared at least that finely.
    fs::last_write_time(Name, Time + 1us);
}

void Cut(const std::string& Name)
{
    const auto Time = fs::last_write_time(Name);
    fs::resize_file(Name, 0);
    // Cutting the file moved its time, so the old one is put back and only the size differs.
    fs::last_write_time(Name, Time);
}

constexpr Change Changes[] = {Replace, Rewrite, Cut};

/// Changes a file right after this thread's next read of it. The signal arrives as that read
/// returns, so there is no race.
class ChangeOnRead {
public:
    ChangeOnRead(const std::string& Name, Change How)
    {
        // The name is captured by value because callers may pass a temporary string that is gone
        // once the constructor returns.
        Pending = [=] { How(Name); };
        // A signal handler cannot capture anything, hence the static member. The exchange leaves
        // an empty function behind, so a further signal, such as the one for the expired watch,
        // changes nothing.
        std::signal(SIGIO, [](int) { std::exchange(Pending, [] {})(); });
        // The signal must go to the thread that reads; delivered to another one, it could run
        // while the reader had already moved on.
        const f_owner_ex Owner{F_OWNER_TID, gettid()};
        EXPECT_EQ(fcntl(Watch.Get(), F_SETFL, O_ASYNC), 0);
        EXPECT_EQ(fcntl(Watch.Get(), F_SETOWN_EX, &Owner), 0);
        EXPECT_GE(inotify_add_watch(Watch.Get(), Name.c_str(), IN_ACCESS | IN_ONESHOT), 0);
    }

private:
    static inline std::function<void()> Pending;
    // Closing this handle ends the watch, so the object must be a named variable that lives until
    // the read has happened.
    FileHandle Watch{inotify_init1(IN_CLOEXEC)};
};

class ChangedFileTest : public BankTest {
protected:
    /// Sample 0 of the bank lies in bank.sf2, and sample 1 in source.sf2.
    void Merge()
    {
        Bank = Open(BankBuilder().AddSound(0, 0, {"Own", 1}));
        // The source bank is gone after this line. The merged bank then still depends on both
        // files for its points.
        CopyAllPresets(*Open(BankBuilder().AddSound(0, 1, {"Copied", 2}), "source.sf2"), *Bank);
    }

    std::string ChangedText(const std::string& Name) const
    {
        return "The file \"" + Folder / Name + "\" has changed since it was opened or saved.";
    }

    void ExpectRefusal(const std::string& Name)
    {
        WriteFile("target.sf2", "old");
        // Listed after the target is written, so that a temporary file left by the failed save
        // would show up as a difference.
        const std::set<std::string> Files = FilesIn();
        // Set by hand, so that the last check proves a refused save does not clear it.
        Bank->Modified = true;
        EXPECT_FALSE(Save(*Bank, "target.sf2"));
        EXPECT_THAT(User.TakeBoxes(),
                    ElementsAre("Error: File was NOT saved\n" + ChangedText(Name) +
                                " Please start over and make the merge again."));
        EXPECT_TRUE(ReadFile("target.sf2") == "old");
        EXPECT_EQ(FilesIn(), Files);
        EXPECT_TRUE(Bank->Modified);
    }

    void ExpectRightPoints(const std::string& Target)
    {
        BankChunks File = Saved(*Bank, Target);
        EXPECT_EQ(File.Points(0), Tone(1, 64)) << Target;
        EXPECT_EQ(File.Points(1), Tone(2, 64)) << Target;
    }

    BankPtr Bank;
};

} // namespace

TEST_F(ChangedFileTest, AChangeBeforeTheSaveAbandonsIt)
{
    for (const Change How : Changes) {
        for (const std::string Name : {"bank.sf2", "source.sf2", "saved.sf2"}) {
            Merge();
            // After this save the bank takes its points from saved.sf2, which makes a later change
            // to that file matter too.
            if (Name == "saved.sf2")
                ExpectRightPoints(Name);
            How(Name);
            ExpectRefusal(Name);
        }
    }
}

TEST_F(ChangedFileTest, AChangeDuringTheSaveAbandonsIt)
{
    for (const Change How : Changes) {
        for (const char* Name : {"bank.sf2", "source.sf2"}) {
            Merge();
            // The watch starts after the merge, whose own reads would otherwise set it off. The
            // file is still intact when the save begins, so a check made only before reading would
            // miss the change.
            const ChangeOnRead Other(Name, How);
            ExpectRefusal(Name);
        }
    }
}

TEST_F(ChangedFileTest, TwoStatesOfOneFileAreNotMixedUp)
{
    Merge();
    fs::rename("source.sf2", "aside.sf2");
    CopyAllPresets(*Open(BankBuilder().AddSound(0, 2, {"Later", 3}), "source.sf2"), *Bank);
    // The first source is back under its name, but the sample "Later" came from the file it
    // displaced. No file holds both states, so the bank must not read one in place of the other.
    fs::rename("aside.sf2", "source.sf2");
    ExpectRefusal("source.sf2");
}

TEST_F(ChangedFileTest, NoPointsAreLoadedFromAChangedFile)
{
    for (const Change How : Changes) {
        Merge();
        How("bank.sf2");
        // One file is already changed before the load, the other changes during it. Both must
        // throw and leave Data empty.
        const ChangeOnRead Other("source.sf2", How);
        for (size_t I = 0; const char* Name : {"bank.sf2", "source.sf2"}) {
            EXPECT_THAT([&] { Bank->LoadSampleData(I); },
                        testing::ThrowsMessage<std::runtime_error>(ChangedText(Name)));
            EXPECT_TRUE(Bank->Samples[I++].Data.empty());
        }
    }
}

TEST_F(ChangedFileTest, TheBanksOwnSavesAreNoChange)
{
    const TempFolder Far(OtherVolume);
    // The link points at a file that does not exist until the first save through it.
    fs::create_symlink(Far / "far.sf2", "link.sf2");
    for (const char* Target : {"bank.sf2", "source.sf2", "link.sf2"}) {
        Merge();
        ExpectRightPoints(Target);
        // The first save overwrites a file the bank may still be reading from, the second reads
        // what the first wrote, and the third moves on to another file.
        ExpectRightPoints(Target);
        ExpectRightPoints("saved.sf2");
    }
}

TEST_F(ChangedFileTest, RenamesPermissionsAndFilesThatAreNotNeededAreNoObstacle)
{
    Merge();
    fs::rename("bank.sf2", "aside.sf2");
    fs::rename("aside.sf2", "bank.sf2");
    fs::permissions("source.sf2", fs::perms(0400));
    // The sample's header equals that of "Own", so the copy reuses sample 0 and needs nothing from
    // reused.sf2. Cutting that file is therefore harmless.
    CopyAllPresets(*Open(BankBuilder().AddSound(0, 2, {"Own", 1}), "reused.sf2"), *Bank);
    Cut("reused.sf2");
    ExpectRightPoints("saved.sf2");
}
