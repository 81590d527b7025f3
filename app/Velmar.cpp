#include "Velmar.h"

#include "Common.h"
#include "Desktop.h"
#include "DisplayText.h"
#include "Errors.h"
#include "FileNames.h"
#include "PatchScript.h"

#include <QCloseEvent>
#include <QScrollBar>

namespace {

/// Long enough for the window to be on the screen before a script's work begins.
constexpr std::chrono::milliseconds ScriptDelay(500);

constexpr std::chrono::milliseconds FrameTime(20);

/// Ends the running command, because the user has closed the window.
struct WindowClosed {};

std::string Quoted(const std::string& FileName)
{
    return '"' + FileName + '"';
}

} // namespace

TVelmarForm::TVelmarForm(UserInterface& User) : User(User)
{
    setupUi(this);
    UseDialogBorder(*this);
    move(255, 206);

    const auto OnClick = [this](QPushButton* Button, const std::function<void()>& Handler) {
        connect(Button, &QPushButton::clicked, this, [this, Handler] { RunCommand(Handler); });
    };
    OnClick(btnOpenScript, [this] { btnOpenScriptClick(); });
    OnClick(btnDestFile, [this] { btnDestFileClick(); });
    OnClick(btnPatchFile, [this] { btnPatchFileClick(); });
    OnClick(btnSave, [this] { btnSaveClick(btnSave); });
    OnClick(btnClose, [this] { btnCloseClick(); });

    // The timer repeats until its handler stops it, so a run waits for another command to end.
    Timer1.setInterval(ScriptDelay);
    connect(&Timer1, &QTimer::timeout, this, [this] { RunCommand([this] { Timer1Timer(); }); });
}

bool TVelmarForm::FormCreate(const std::optional<std::string>& Argument)
{
    AppDir = NativePath(ProgramFileName()).remove_filename();
    if (!Argument)
        return true;
    ScriptFileName = AppDir + *Argument;
    return FileExists(ScriptFileName) || AskScriptName();
}

void TVelmarForm::showEvent(QShowEvent* Event)
{
    // A spontaneous one only brings the window back after it was minimised.
    if (!Event->spontaneous())
        FormShow();
}

void TVelmarForm::closeEvent(QCloseEvent* Event)
{
    // The window stays until the running command has let go of its banks.
    if (InCommand) {
        CloseWanted = true;
        Event->ignore();
    } else {
        Timer1.stop();
    }
}

/// Events are handled during a command too, for its dialogs and its log. They start no other.
void TVelmarForm::RunCommand(const std::function<void()>& Handler)
{
    if (std::exchange(InCommand, true))
        return;
    try {
        Handler();
    } catch (const WindowClosed&) {
        // Closed below.
    } catch (const std::exception& Error) {
        User.Tell(BoxType::Error, ErrorText(Error));
    }
    InCommand = false;
    if (std::exchange(CloseWanted, false))
        close();
}

void TVelmarForm::Log(const std::string& Line)
{
    Memo1->appendPlainText(DisplayText(Line));
    ShowLog();
}

/// For lines that may come by the thousand, faster than they can be painted or read.
void TVelmarForm::LogOneOfMany(const std::string& Line)
{
    Memo1->appendPlainText(DisplayText(Line));
    if (NextFrame.hasExpired())
        ShowLog();
}

void TVelmarForm::ShowLog()
{
    Memo1->verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    QCoreApplication::processEvents();
    NextFrame.setRemainingTime(FrameTime);
    if (CloseWanted)
        throw WindowClosed();
}

void TVelmarForm::FormShow()
{
    if (!ScriptFileName.empty())
        Timer1.start();
}

void TVelmarForm::Timer1Timer()
{
    Timer1.stop();
    RunScript();
}

void TVelmarForm::btnCloseClick()
{
    const MessageBox Question{
        BoxType::Warning, "Destination file has changed! Want to save?", {Answer::Yes, Answer::No}};
    const bool MustSave = Dest && Dest->Modified && User.Ask(Question) == Answer::Yes;
    if (!MustSave || btnSaveClick(btnClose))
        close();
}

void TVelmarForm::btnDestFileClick()
{
    const auto Name =
        AskBankName("Open file to patch, or specify a new file name to create a new file!");
    if (!Name || !OpenDestination(*Name))
        return;
    NewDestFile = false;
    btnPatchFile->setEnabled(true);
    btnDestFile->setEnabled(false);
    Log("Opened destination file " + Quoted(*Name) +
        " for patching with presets. Now you can open as many patch files as you like.");
}

void TVelmarForm::btnPatchFileClick()
{
    const auto Name = AskBankName("Open source patch file");
    if (!Name)
        return;
    ApplyPatch(*Name, {});
    PruneDestination();
    Log("Done");
    Log("");
    btnSave->setEnabled(true);
}

/// A script's save has no sender, and shows no prompt.
bool TVelmarForm::btnSaveClick(const QObject* Sender)
{
    const std::string OwnName = Dest->FileName;
    std::string Target =
        NewDestFile || ReplaceOriginal ? OwnName : ChangeFileExt(OwnName, "-p.sf2");
    const bool Saved = Dest->SaveToFile(Target, Sender != nullptr, {-1, -1}, false);
    // Or the next save would propose "-p-p.sf2".
    Dest->FileName = OwnName;
    if (Saved)
        Log("File " + Quoted(ExtractFileName(Target)) + " saved");
    return Saved;
}

void TVelmarForm::btnOpenScriptClick()
{
    if (!AskScriptName())
        return;
    btnDestFile->setEnabled(false);
    Timer1.start();
}

/// A cancel leaves ScriptFileName alone, since a run may be waiting to use it.
bool TVelmarForm::AskScriptName()
{
    const auto Name = User.AskOpenName(
        {"Search for patch definition file", "Patch files|*.txt", ".txt", "*.txt"});
    if (Name)
        ScriptFileName = *Name;
    return Name.has_value();
}

std::optional<std::string> TVelmarForm::AskBankName(const std::string& Title)
{
    return User.AskOpenName({Title, "SoundFonts|*.sf2", ".sf2", "*.sf2"});
}

void TVelmarForm::RunScript()
{
    btnDestFile->setEnabled(false);
    const PatchScript Script = ReadPatchScript(ScriptFileName);
    AutoReplace = Script.AutoReplace;
    if (!OpenDestination(Script.DestFileName))
        return;
    ReplaceOriginal = Script.ReplaceOriginal;
    NewDestFile = DestFileName.starts_with(NewBankMark);
    Log("Opening destination file " + Quoted(Dest->FileName) + " for patching with presets.");

    for (const auto& [Name, Keys] : Script.Sources) {
        if (FileExists(Name))
            ApplyPatch(Name, Keys);
        else
            Log("File " + Quoted(Name) + " does not exist!");
    }
    PruneDestination();
    if (Script.Autosave)
        btnSaveClick(nullptr);
    else
        btnSave->setEnabled(true);
}

/// Reads the bank, or makes it new. A file that cannot be read changes nothing: as an empty
/// destination it could be saved over.
bool TVelmarForm::OpenDestination(const std::string& Name)
{
    const std::string BankName = FileExists(WithBankExt(Name)) ? Name : NewBankMark + Name;
    std::unique_ptr<TSf2Riff> Bank = TSf2Riff::Create(BankName, true, User);
    if (Bank->FileType == FileKind::OtherRiff)
        Bank->ReportUnknownFormat();
    if (Bank->FileType != FileKind::SoundFont)
        return false;
    DestFileName = BankName;
    Dest = std::move(Bank);
    return true;
}

void TVelmarForm::PruneDestination()
{
    int32_t Instruments = 0;
    int32_t Samples = 0;
    Dest->RemoveUnused(Instruments, Samples);
    Log("Removed " + std::to_string(Instruments) + " unused instruments and " +
        std::to_string(Samples) + " samples");
}
