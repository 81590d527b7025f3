#pragma once

#include "Position.h"
#include "Sf2File_IO_2.h"
#include "ui_FindSlot.h"

/// The position dialog: the user confirms, changes or refuses the place proposed for a preset.
class TOKBottomDlg : public QDialog, private Ui::OKBottomDlg {
public:
    /// Dest is the main window's destination, whichever bank that is when the dialog is shown.
    TOKBottomDlg(const std::unique_ptr<TSf2Riff>& Dest, QWidget* Parent);

    /// The position chosen for the preset from Original, free or not; nothing after a cancel.
    std::optional<PresetPosition> Choose(PresetPosition Original, PresetPosition Proposed);

private:
    void FormShow();
    void spedBankChange();
    PresetPosition Chosen() const;

    const std::unique_ptr<TSf2Riff>& Dest;
    std::string PresetKey;
};
