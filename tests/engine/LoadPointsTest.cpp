/*
 * Checks how a sample's points are fetched from disk on demand: past the end of the file, after
 * the file has gone, and close to 4 GiB. Each test opens a bank made by BankBuilder and then asks
 * for points through GetSample or LoadSampleData.
 */
#include "BankTest.h"
#include "Errors.h"

namespace fs = std::filesystem;
using LoadPointsTest = BankTest;

TEST_F(LoadPointsTest, PointsPastTheEndOfTheFileAreSilence)
{
    BankBuilder Builder;
    Builder.AddSample({"A", 3});
    Builder.Shdr[0].dwEnd = 1000;
    const BankPtr Bank = Open(Builder);
    // The 1000 points claimed take 2000 bytes, so the read runs on from the sample into the tables
    // behind it. Zeros start where the file ends, not where the sample chunk does.
    std::string Expected = ReadFile("bank.sf2").substr(Bank->SmplOffset);
    Expected.resize(2000);
    EXPECT_EQ(BytesOf(Bank->GetSample(0, true)->Data), Expected);
}

TEST_F(LoadPointsTest, AMissingOwnFileIsReportedForEachLoadThatNeedsIt)
{
    const BankPtr Bank = Open(BankBuilder().AddSound(0, 0, {"A"}).AddSound(0, 1, {"B"}));
    EXPECT_TRUE(Bank->LoadSampleData(0));
    fs::remove("bank.sf2");
    EXPECT_TRUE(Bank->LoadSampleData(0));
    // The second load of sample 0 finds its points in memory, so it needs neither the file nor
    // another hourglass.
    EXPECT_EQ(User.Hourglasses, 1);

    EXPECT_FALSE(Bank->LoadSampleData(1));
    EXPECT_TRUE(Bank->GetSample(1, true)->Data.empty());
    const std::string Box =
        "Error: Could not open the file \"" + Folder / "bank.sf2" + "\". Any idea why?";
    EXPECT_THAT(User.TakeBoxes(), ElementsAre(Box, Box));
}

TEST_F(LoadPointsTest, AMissingSourceFileIsLeftToTheCaller)
{
    const BankPtr Bank = Open(BankBuilder().AddSound(0, 0, {"A"}));
    // After a save the points are read from saved.sf2. Its absence raises EFOpenError, where a
    // missing bank.sf2 gives a box and false.
    ASSERT_TRUE(Save(*Bank, "saved.sf2"));
    fs::remove("saved.sf2");
    EXPECT_THROW(Bank->LoadSampleData(0), EFOpenError);
    EXPECT_TRUE(Bank->Samples[0].Data.empty());
}

TEST_F(LoadPointsTest, ReachesTheEndOfAFileOfNearly4GiB)
{
    BankBuilder Builder;
    // Takes 4,294,000,000 bytes, which puts the next sample less than 1 MB below 4 GiB, beyond the
    // reach of a signed 32-bit offset.
    Builder.AddSample({.Name = "Hole", .Seed = 0, .Length = 2'147'000'000});
    Builder.AddSample({"Last", 9});
    const BankPtr Bank = Open(Builder);
    EXPECT_EQ(Bank->GetSample(1, true)->Data, Tone(9, 64));
}
