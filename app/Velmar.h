#pragma once

#include "FindSlot.h"
#include "ui_Velmar.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <functional>

/// The main window. It owns the destination bank, and runs one command at a time.
class TVelmarForm : public QWidget, private Ui::VelmarForm {
public:
    explicit TVelmarForm(UserInterface& User);

    /// Takes up the script named on the command line, if any. False when the program is to end: the
    /// script does not exist, and the user chose no other.
    bool FormCreate(const std::optional<std::string>& Argument);

private:
    // Commands and the log (Velmar.cpp)
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void RunCommand(const std::function<void()>& Handler);
    void Log(const std::string& Line);
    void LogOneOfMany(const std::string& Line);
    void ShowLog();

    void FormShow();
    void Timer1Timer();
    void btnCloseClick();
    void btnDestFileClick();
    void btnPatchFileClick();
    bool btnSaveClick(const QObject* Sender);
    void btnOpenScriptClick();

    bool AskScriptName();
    std::optional<std::string> AskBankName(const std::string& Title);
    void RunScript();
    bool OpenDestination(const std::string& Name);
    void PruneDestination();

    // Copying a source's presets (ApplyPatch.cpp)
    struct Placement;
    void ApplyPatch(const std::string& SourceName, const std::vector<std::string>& Keys);
    Placement Place(PresetPosition Own);

    UserInterface& User;
    QTimer Timer1{this};

    std::string DestFileName; ///< as handed to the bank: with "?" in front if it was made new
    std::string ScriptFileName;
    bool ReplaceOriginal = false;
    bool NewDestFile = false;          ///< the destination was made new by a script
    Answer AutoReplace = Answer::None; ///< the last script's answer to every collision
    std::unique_ptr<TSf2Riff> Dest;

    TOKBottomDlg OKBottomDlg{Dest, this};
    QDeadlineTimer NextFrame;
    bool InCommand = false;
    bool CloseWanted = false;
};
