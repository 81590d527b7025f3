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
        : QFileDialog(QApplication::activeWindow(), DisplayText(Prompt.Title)),
          DefaultExt(Prompt.DefaultExt)
    {
        // The desktops' own dialogs do not open a file that is yet to be made. Without ReadOnly,
        // the Delete key would remove a bank for good.
        setOptions(DontUseNativeDialog | DontConfirmOverwrite | ReadOnly);
        setAcceptMode(Mode);
        setFileMode(AnyFile);
        setNameFilter(NameFilter(Prompt.Filter));
        selectFile(
            DisplayText(Mode == AcceptSave ? ExpandFileName(Prompt.FileName) : Prompt.FileName));
        NameField().selectAll();
    }

    std::optional<std::string> Chosen;

private:
    QLineEdit& NameField() const { return *findChild<QLineEdit*>("fileNameEdit"); }

    QString SelectedPath() const
    {
        // Qt would take a name with a quotation mark for a list of names.
        const QString Typed = NameField().text();
        return Typed.contains('"') ? directory().absoluteFilePath(Typed) : selectedFiles().value(0);
    }

    void accept() override
    {
        const QString Path = SelectedPath();
        if (QFileInfo(Path).isDir()) {
            // A typed folder name must not become the beginning of the file's name. It goes first:
            // clearing it selects the current folder, and only entering another undoes that.
            if (NameField().isModified())
                NameField().clear();
            setDirectory(Path);
            return;
        }

        const std::string Name = WithDefaultExt(Path.toStdString(), DefaultExt);
        if (!Path.isEmpty() && MayTake(Name)) {
            Chosen = Name;
            done(Accepted);
        } else {
            NameField().selectAll();
        }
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

    std::string DefaultExt;
};

std::optional<std::string> AskName(const FilePrompt& Prompt, QFileDialog::AcceptMode Mode)
{
    FileDialog Dialog(Prompt, Mode);
    Dialog.exec();
    return Dialog.Chosen;
}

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
    return AskName(Prompt, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtUser::AskSaveName(const FilePrompt& Prompt)
{
    return AskName(Prompt, QFileDialog::AcceptSave);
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
