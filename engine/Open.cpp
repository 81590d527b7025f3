/*
 * Opens a bank in a local object and hands it out on the heap. Create loads the file, builds the
 * model if the tables are usable, and otherwise swaps in an empty bank and tells the user. Failure
 * shows in FileType, not as a null pointer.
 */
#include "Sf2File_IO_2.h"

#include "Common.h"

TSf2Riff::TSf2Riff(std::string FileName, bool WarnROM, UserInterface& User)
    : FileName(std::move(FileName)), WarnROM(WarnROM), User(&User)
{
}

std::unique_ptr<TSf2Riff> TSf2Riff::Create(const std::string& FileName, bool WarnROM,
                                           UserInterface& User)
{
    const std::string Name = WithBankExt(FileName);
    TSf2Riff Bank(Name, WarnROM, User);
    if (LowerFileExt(Name) == BankExt)
        Bank.LoadFromFile(Name);
    else
        Bank.FileType = FileKind::Unknown;

    if (Bank.FileType == FileKind::SoundFont && Bank.TablesAreUsable()) {
        Bank.BuildModel();
    } else if (Bank.FileType != FileKind::OtherRiff) {
        // Nothing that was read from a damaged file is kept.
        Bank = TSf2Riff(Bank.FileName, WarnROM, User);
        // The fresh bank does not carry the kind over, so it is set again.
        Bank.FileType = FileKind::Unknown;
        Bank.ReportUnknownFormat();
    }
    return std::make_unique<TSf2Riff>(std::move(Bank));
}

void TSf2Riff::ReportUnknownFormat() const
{
    User->Tell(BoxType::Error, "Unknown file format: " + FileName);
}
