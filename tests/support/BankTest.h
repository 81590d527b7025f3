/*
 * Gives engine tests a fixture and helpers that turn banks into values easy to compare. A test
 * typically builds a bank, opens it through the fixture, changes it, and then looks at the zones
 * and samples in memory or at the saved chunks. Every bank opened here reports to the same
 * scripted user, which is checked when the test ends.
 */
#pragma once

#include "BankBuilder.h"
#include "Banks.h"
#include "Sandbox.h"
#include "ScriptedUser.h"

#include <gmock/gmock.h>
#include <map>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

/// A zone's generators by operator.
using GenMap = std::map<int, int>;

template <class Zone>
GenMap GensOf(const Zone& From)
{
    GenMap Gens;
    // An operator that is present with amount 0 gets an entry, while an absent one gets none.
    for (uint16_t Operator = 0; Operator < Gen::Count; ++Operator)
        if (From.Gens[Operator].Present)
            Gens[Operator] = From.Gens[Operator].Amount;
    return Gens;
}

template <class Zone>
std::vector<GenMap> GensOf(const std::vector<Zone>& Zones)
{
    std::vector<GenMap> All;
    for (const Zone& Each : Zones)
        All.push_back(GensOf(Each));
    return All;
}

/// The samples' names in order; a link shows as ">" and the partner's name.
inline std::string SampleList(const TSf2Riff& Bank)
{
    std::string List;
    for (const RSampleData& Sample : Bank.Samples) {
        List += (List.empty() ? "" : " ") + Sample.Name;
        // A mono sample that still holds a link shows it too, and a link past the last sample
        // shows as a question mark.
        if (Sample.SampleType != SampleKind::Mono || Sample.Link != NoIndex)
            List += ">" + (Sample.Link < Bank.SampleCount() ? Bank.Samples[Sample.Link].Name : "?");
    }
    return List;
}

/// Runs in an empty folder, and fails when a box was shown that the test did not take.
class BankTest : public testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_THAT(User.TakeBoxes(), IsEmpty());
        EXPECT_EQ(User.CursorShown, Cursor::Default);
    }

    BankPtr Open(const std::string& Name) { return TSf2Riff::Create(Name, true, User); }
    // The question mark stands for a name without a file.
    BankPtr NewBank() { return Open("?new.sf2"); }

    BankPtr Open(const BankBuilder& Builder, const std::string& Name = "bank.sf2")
    {
        Builder.Save(Name);
        return Open(Name);
    }

    BankPtr OpenBytes(std::string_view Bytes)
    {
        WriteFile("bank.sf2", Bytes);
        return Open("bank.sf2");
    }

    // Name is a copy, so SaveToFile works on a variable of its own.
    static bool Save(TSf2Riff& Bank, std::string Name)
    {
        return Bank.SaveToFile(Name, false, {}, false);
    }

    static BankChunks Saved(TSf2Riff& Bank, const std::string& Name = "saved.sf2")
    {
        EXPECT_TRUE(Save(Bank, Name));
        // Parse throws on a wrong size, so this checks the layout of each saved file as well.
        return BankChunks::Parse(ReadFile(Name));
    }

    /// The numbers of instruments and of samples removed.
    static std::pair<int, int> Prune(TSf2Riff& Bank)
    {
        // Starting from -1 exposes a count that was never set.
        std::pair<int, int> Removed{-1, -1};
        Bank.RemoveUnused(Removed.first, Removed.second);
        return Removed;
    }

    Sandbox Folder;
    ScriptedUser User;
};
