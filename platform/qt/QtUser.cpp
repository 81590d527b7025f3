#include "QtUser.h"

#include "DisplayText.h"
#include "FileNames.h"
#include "MessageDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

namespace {

/// "Banks|*.sf2" as Qt wants it: "Banks (*.sf2)".
QString NameFilter(const std::string& Filter)
{
    const QString Description = DisplayText(Filter).section('|', 0, 0);
    const QString Pattern = "(" + DisplayText(Filter).section('|', 1) + ")";
    return Description.endsWith(Pattern) ? Description : Description + " " + Pattern;
}

class FileDialog : public QFileDialog {
public:
    FileDialog(const FilePrompt& Prompt, AcceptMode Mode)
        : QFileDialog(QApplication::activeWindow(), DisplayText(Prompt.Title))
    {
        // The desktops' own dialogs do not open a file that is yet to be made.
        setOptions(DontUseNativeDialog | DontConfirmOverwrite);
        setAcceptMode(Mode);
        setFileMode(AnyFile);
        setNameFilter(NameFilter(Prompt.Filter));
        setDefaultSuffix(DisplayText(Prompt.DefaultExt));
        selectFile(
            DisplayText(Mode == AcceptSave ? ExpandFileName(Prompt.FileName) : Prompt.FileName));
        SelectName();
    }

    std::optional<std::string> Run()
    {
        return exec() == Accepted ? std::optional(ChosenName()) : std::nullopt;
    }

private:
    std::string ChosenName() const { return selectedFiles().value(0).toStdString(); }

    /// So that typing replaces the name.
    void SelectName() { findChild<QLineEdit*>("fileNameEdit")->selectAll(); }

    void accept() override
    {
        if (MayTake(ChosenName()))
            QFileDialog::accept();
        else
            SelectName();
    }

    bool MayTake(const std::string& Name)
    {
        // A pattern, such as the one that the dialog starts with, is not the name of a new file.
        if (!FileExists(Name))
            return ExtractFileName(Name).find('*') == std::string::npos;
        if (acceptMode() == AcceptOpen)
            return true;
        // Asked here, because Qt's own question would read the name as markup.
        const MessageBox Question{BoxType::Warning,
                                  ExtractFileName(Name) +
                                      " already exists.\nDo you want to replace it?",
                                  {Answer::Yes, Answer::No}};
        return ShowMessageDialog(Question, this, Answer::No) == Answer::Yes;
    }
};

} // namespace

Answer QtUser::Ask(const MessageBox& Box)
{
    const Cursor Before = SetCursor(Cursor::Default);
    const Answer Chosen = ShowMessageDialog(Box, QApplication::activeWindow());
    SetCursor(Before);
    return Chosen;
}

std::optional<std::string> QtUser::AskOpenName(const FilePrompt& Prompt)
{
    return FileDialog(Prompt, QFileDialog::AcceptOpen).Run();
}

std::optional<std::string> QtUser::AskSaveName(const FilePrompt& Prompt)
{
    return FileDialog(Prompt, QFileDialog::AcceptSave).Run();
}

Cursor QtUser::SetCursor(Cursor Shape)
{
    if (Shape == Shown)
        return Shown;
    if (Shape == Cursor::Hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    return std::exchange(Shown, Shape);
}
