// The save as the user sees it: the questions before it, and what each way out leaves behind.
#include "Sf2File_IO_2.h"

#include "Common.h"
#include "Errors.h"
#include "FileNames.h"
#include "Tables.h"
#include "Write.h"

namespace {

constexpr const char* TempName = "¤¤¤.Lirna.¤¤¤";
constexpr const char* NotSaved = "File was NOT saved";

// The window's own text and filter are fixed here; only the proposed name differs from call to
// call.
FilePrompt SavePrompt(const std::string& Proposed)
{
    return {"New SoundFont file", "SF2 files (*.sf2)|*.sf2", std::string(BankExt), Proposed};
}

MessageBox BackupQuestion(TPoint Position)
{
    return {BoxType::Confirmation,
            "Create backup of original file?",
            {Answer::Yes, Answer::No, Answer::Cancel, Answer::NoToAll},
            Position};
}

/// Where each sample will lie once the file just written bears the name Target.
std::vector<TsampleFile> PlacesIn(const std::string& Target, const SampleLayout& Layout,
                                  const std::vector<RSampleData>& Samples)
{
    // Expanded once, outside the loop, because all samples now lie in the same file.
    const std::string FullName = ExpandFileName(Target);
    std::vector<TsampleFile> Places;
    // Starts counts points and SmplOffset bytes: with 1000 and a start of 132 the offset is 1000 +
    // 132 * 2 = 1264. Widening to 64 bits before the multiplication keeps it from wrapping.
    for (size_t I = 0; I < Samples.size(); ++I)
        Places.push_back({.Offset = Layout.SmplOffset + uint64_t{Layout.Starts[I]} * PointSize,
                          .Frames = Samples[I].Length,
                          .FileName = FullName});
    return Places;
}

} // namespace

bool TSf2Riff::SaveToFile(std::string& Name, bool Interactive, TPoint DlgPos, bool AskBackup)
{
    // An empty Name stands for the bank's own file. The caller's string is changed even if the
    // user then cancels.
    Name = WithBankExt(Name.empty() ? FileName : Name);

    std::string Target = Name;
    std::string BackupName;
    if (Interactive) {
        const std::optional<std::string> Chosen = User->AskSaveName(SavePrompt(Name));
        if (!Chosen) {
            User->Tell(BoxType::Information, NotSaved);
            return false;
        }
        Target = *Chosen;
    } else if (AskBackup && !DontAskBackup && FileExists(Target)) {
        // Reached only without the file dialog. Cancel ends the save without a further message.
        const Answer Choice = User->Ask(BackupQuestion(DlgPos));
        if (Choice == Answer::Cancel)
            return false;
        // No to All holds for every bank, as the flag is global.
        DontAskBackup = Choice == Answer::NoToAll;
        // Only the bank's own file gets a backup: "a.sf2" becomes "a.bak.sf2". In other cases
        // BackupName stays empty.
        if (Choice == Answer::Yes && IsSameFile(Target, FileName))
            BackupName = ChangeFileExt(Target, ".bak.sf2");
    }

    try {
        // Declared inside the try block, so that Out and Busy are destroyed before a handler shows
        // its box.
        PendingFile Out(WorkDir + TempName);
        const BusyCursor Busy(*User);
        const SampleLayout Layout = WriteBank(*this, Out);
        Name = Target;
        // Made beforehand: once the old file is gone, nothing may fail any more.
        std::vector<TsampleFile> Places = PlacesIn(Target, Layout, Samples);
        // With room reserved, the push_back after the commit needs no allocation and so cannot
        // throw.
        for (RSampleData& Sample : Samples)
            Sample.History.reserve(Sample.History.size() + 1);
        const FileStamp Stamp = Out.Commit(Target, BackupName);

        // Samples, Layout.Starts and Places run in parallel, one entry for each sample. From here
        // on the samples refer to the new file.
        for (size_t I = 0; I < SampleCount(); ++I) {
            Samples[I].Start = Layout.Starts[I];
            Samples[I].History.push_back({Stamp, Places[I].Offset});
            Samples[I].Source = std::move(Places[I]);
        }
        // Target can be given away because Name took its copy before the commit.
        FileName = std::move(Target);
        Modified = false;
        return true;
    } catch (const EFCreateError&) {
        // The first matching handler wins, so this one must stand before std::exception for the
        // caller to receive the error.
        throw;
    } catch (const EFOpenError& Error) {
        return AbortSave(CouldNotOpenText(Error.FileName));
    } catch (const EFileChanged& Error) {
        return AbortSave(NotSaved + ("\n" + ErrorText(Error)) +
                         " Please start over and make the merge again.");
    } catch (const EReplaceError&) {
        return AbortSave("File is locked! Could not save it.");
    } catch (const TooManyGenerators& Error) {
        // Its text already says that the file cannot be saved, so NotSaved is not put in front.
        return AbortSave(Error.what());
    } catch (const std::exception& Error) {
        return AbortSave(NotSaved + ("\n" + ErrorText(Error)));
    }
}

/// Ends a failed save, whose temporary file has vanished by now, with its one box.
bool TSf2Riff::AbortSave(const std::string& Message) const
{
    User->Tell(BoxType::Error, Message);
    return false;
}
