/*
 * Lets the user settle where a preset goes. Choose loads the proposed position into the two spin
 * boxes, FormShow prepares the title and label, and the modal loop then decides between the chosen
 * position and nothing. Either spin box refreshes the same label, which warns but does not block
 * OK.
 */
#include "FindSlot.h"

#include "Desktop.h"
#include "DisplayText.h"

TOKBottomDlg::TOKBottomDlg(const std::unique_ptr<TSf2Riff>& Dest, QWidget* Parent)
    : QDialog(Parent), Dest(Dest)
{
    setupUi(this);
    UseDialogBorder(*this);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(spedBank, &TSpinEdit::Changed, this, &TOKBottomDlg::spedBankChange);
    connect(spedPreset, &TSpinEdit::Changed, this, &TOKBottomDlg::spedBankChange);
}

std::optional<PresetPosition> TOKBottomDlg::Choose(PresetPosition Original, PresetPosition Proposed)
{
    spedBank->SetValue(Proposed.Bank);
    spedPreset->SetValue(Proposed.Preset);
    PresetKey = Original.Key();
    FormShow();
    return exec() == Accepted ? std::optional(Chosen()) : std::nullopt;
}

void TOKBottomDlg::FormShow()
{
    setWindowTitle(DisplayText("Select position for " + PresetKey));
    // Needed even when the numbers equal those of the last showing, since the destination may have
    // gained presets in between.
    spedBankChange();
    CentreOnScreen(*this);
    // Left on Cancel from the last time, the focus would make Enter skip the preset.
    OKBtn->setFocus();
}

void TOKBottomDlg::spedBankChange()
{
    const auto [Bank, Preset] = Chosen();
    // Dest refers to the owner's pointer, which is null until a destination is opened.
    const bool Occupied = Dest && Dest->IsOccupied(Bank, Preset);
    stOccupied->setText(Occupied ? "This position is NOT free!" : "This position IS free!");
    QPalette Colours = stOccupied->palette();
    Colours.setColor(QPalette::WindowText, Occupied ? QColor(255, 0, 0) : QColor(0, 128, 0));
    stOccupied->setPalette(Colours);
}

PresetPosition TOKBottomDlg::Chosen() const
{
    return {static_cast<uint16_t>(spedBank->Value()), static_cast<uint16_t>(spedPreset->Value())};
}
