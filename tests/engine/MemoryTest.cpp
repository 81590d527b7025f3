// Not built under AddressSanitizer, which ends the process when memory runs out.
#include "BankTest.h"

namespace {

class MemoryTest : public BankTest {
protected:
    static constexpr size_t Spare = 16 << 20;

    // The sample has 32 Mi points of two bytes, 64 MiB in all, four times what the tests leave
    // available.
    MemoryTest() { Builder.AddSample({.Name = "Large", .Seed = 0, .Length = 2 * Spare}); }

    BankBuilder Builder;
};

} // namespace

TEST_F(MemoryTest, ASampleThatCannotBeLoadedCanStillBeSaved)
{
    const BankPtr Bank = Open(Builder);
    const auto Tight = ScopedLimit::Memory(Spare);
    EXPECT_FALSE(Bank->LoadSampleData(0));
    // The save can succeed only by copying the points in pieces, since they do not fit in memory
    // at once.
    EXPECT_TRUE(Save(*Bank, "saved.sf2"));
}

TEST_F(MemoryTest, ASaveThatRunsOutOfMemorySaysSo)
{
    const BankPtr Bank = Open(Builder);
    // The comment must be filled before the limit is set, or this line itself would run out of
    // memory.
    Bank->Comment.assign(2 * Spare, 'x');
    const auto Tight = ScopedLimit::Memory(Spare);
    EXPECT_FALSE(Save(*Bank, "saved.sf2"));
    EXPECT_THAT(User.TakeBoxes(), ElementsAre("Error: File was NOT saved\nOut of memory"));
    // Neither the target nor a temporary file may be left behind.
    EXPECT_THAT(FilesIn(), ElementsAre("bank.sf2"));
}
