/*
 * Opens one position dialog again and again over a bank whose only preset is at 000:005, and
 * checks the line about the position and the key that comes back. Choose hands the driver its step
 * before it opens the dialog, because the modal call returns only when that step has ended it. A
 * refusal comes back as "none".
 */
#include "FindSlot.h"
#include "BankTest.h"
#include "DialogDriver.h"

namespace {

class FindSlotTest : public BankTest {
protected:
    std::string Choose(PresetPosition Proposed, const Step& Action)
    {
        Driver.Expect({Action});
        const auto Chosen = Dialog.Choose({0, 5}, Proposed);
        return Chosen ? Chosen->Key() : "none";
    }

    void Type(const char* Field, const char* Text)
    {
        // With the old text selected, the typed text replaces it instead of joining it.
        Child<TSpinEdit>(Dialog, Field).selectAll();
        QTest::keyClicks(&Child<TSpinEdit>(Dialog, Field), Text);
    }

    QColor LineColour() const
    {
        return Child<QLabel>(Dialog, "stOccupied").palette().windowText().color();
    }

    BankPtr Dest = Open(BankBuilder().AddSound(0, 5, {"Taken"}));
    DialogDriver Driver;
    TOKBottomDlg Dialog{Dest, nullptr};
};

} // namespace

TEST_F(FindSlotTest, TheLineFollowsEveryChangeAndATakenPositionCanBeChosen)
{
    const Step StepDown = [&](QDialog&) {
        EXPECT_EQ(LineColour(), QColor(0, 128, 0));
        QTest::keyClick(&Child<TSpinEdit>(Dialog, "spedPreset"), Qt::Key_Down);
        // The bank is already 0 and stays there, so the preset's step from 6 to 5 alone makes the
        // position a taken one.
        QTest::keyClick(&Child<TSpinEdit>(Dialog, "spedBank"), Qt::Key_Down);
        EXPECT_EQ(LineColour(), QColor(255, 0, 0));
        Offers("Select position for 000:005|0|5|This position is NOT free!", Presses("OK"))(Dialog);
    };
    EXPECT_EQ(
        Choose({0, 6}, Offers("Select position for 000:005|0|6|This position IS free!", StepDown)),
        "000:005");
}

TEST_F(FindSlotTest, AnythingCanBeTypedAndCountsAsTheNearestNumber)
{
    const std::pair<const char*, std::string> Cases[] = {
        {"12", "012"}, {"300", "127"}, {"99999999999999999999999", "127"},
        {"-5", "000"}, {"abc", "000"}, {"-", "000"},
        {"12x", "000"}};
    for (const auto& [Typed, Bank] : Cases) {
        const Step TypeAndEnter = [&, Typed = Typed](QDialog&) {
            Type("spedBank", Typed);
            auto& Field = Child<TSpinEdit>(Dialog, "spedBank");
            // The field keeps the text even where it counts as another number, as "300" does for
            // 127.
            EXPECT_EQ(Field.text().toStdString(), Typed);
            QTest::keyClick(&Field, Qt::Key_Return);
        };
        EXPECT_EQ(Choose({7, 5}, TypeAndEnter), Bank + ":005");
        // The preset stays 5, so only bank 0 meets the taken position.
        EXPECT_EQ(LineColour() == Qt::red, Bank == "000");
    }
}

TEST_F(FindSlotTest, OnlyOkAndEnterConfirm)
{
    for (const Step& Refuse : {Hits(Qt::Key_Escape), Closes(), Presses("Cancel")})
        EXPECT_EQ(Choose({0, 6}, Refuse), "none");
    // Bank 128 is beyond the field's range and is shown, and given back, as 127.
    EXPECT_EQ(Choose({128, 6}, Offers(HasSubstr("|127|6|"), Hits(Qt::Key_Return))), "127:006");
}
