/*
 * Turns a MessageBox into a modal Qt dialog and gives back one answer. The type decides title and
 * icon, the text goes into a label that wraps when it is too wide, and the buttons stand in one
 * fixed order whatever order the box lists them in. FirstOffered picks the default button, the
 * answer to Escape and the buttons to make. A button or Escape stores its code through Choose, and
 * ShowMessageDialog reads it once the dialog has ended.
 */
#include "MessageDialog.h"

#include "Desktop.h"
#include "DisplayText.h"
#include "FileNames.h"

#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>

namespace {

constexpr int IconSize = 32;
constexpr int TextWidthLimit = 560;

/// In the order in which the buttons stand.
constexpr std::pair<Answer, const char*> Captions[] = {
    {Answer::Yes, "&Yes"},       {Answer::No, "&No"},
    {Answer::Ok, "OK"},          {Answer::Cancel, "Cancel"},
    {Answer::Abort, "&Abort"},   {Answer::Retry, "&Retry"},
    {Answer::Ignore, "&Ignore"}, {Answer::NoToAll, "N&o to All"},
};

struct BoxLook {
    std::string Title;
    std::optional<QStyle::StandardPixmap> Icon;
};

BoxLook LookOf(BoxType Type)
{
    switch (Type) {
    case BoxType::Warning:
        return {"Warning", QStyle::SP_MessageBoxWarning};
    case BoxType::Error:
        return {"Error", QStyle::SP_MessageBoxCritical};
    case BoxType::Information:
        return {"Information", QStyle::SP_MessageBoxInformation};
    case BoxType::Confirmation:
        return {"Confirm", QStyle::SP_MessageBoxQuestion};
    case BoxType::Plain:
        break;
    }
    return {ExtractFileName(ProgramFileName()), std::nullopt};
}

/// The first of the candidates that the box has a button for.
Answer FirstOffered(const MessageBox& Box, std::initializer_list<Answer> Candidates)
{
    // The order of the candidates decides, not that of the buttons: Cancel, No, OK against a box
    // with Yes and No gives No.
    const auto Found = std::ranges::find_first_of(Candidates, Box.Buttons);
    return Found == Candidates.end() ? Answer::None : *Found;
}

class MessageDialog : public QDialog {
public:
    MessageDialog(const MessageBox& Box, QWidget* Parent, Answer Preferred)
        : QDialog(Parent), OnEscape(FirstOffered(Box, {Answer::Cancel, Answer::No, Answer::Ok}))
    {
        const BoxLook Look = LookOf(Box.Type);
        setWindowTitle(DisplayText(Look.Title));

        auto* Grid = new QGridLayout(this);
        Grid->setSpacing(12);
        // Without an icon the first column stays empty, and the text keeps its place in the
        // second.
        if (Look.Icon) {
            auto* Icon = new QLabel(this);
            Icon->setPixmap(style()->standardIcon(*Look.Icon).pixmap(IconSize));
            Grid->addWidget(Icon, 0, 0, Qt::AlignTop);
        }
        Grid->addWidget(MakeText(Box.Text), 0, 1);
        Grid->addLayout(MakeButtons(Box, Preferred), 1, 0, 1, 2);
        Grid->setColumnStretch(1, 1);

        // The size must be settled first: UseDialogBorder fixes it, and centring reckons with it.
        adjustSize();
        UseDialogBorder(*this);
        CentreOnScreen(*this);
        if (Box.Position.X >= 0 || Box.Position.Y >= 0)
            move(Box.Position.X < 0 ? x() : Box.Position.X,
                 Box.Position.Y < 0 ? y() : Box.Position.Y);
    }

    // Closing by the title bar does not pass through Choose, so this value remains, even if the
    // box has no Cancel button.
    Answer Chosen = Answer::Cancel;

private:
    QLabel* MakeText(const std::string& Text)
    {
        auto* Label = new QLabel(this);
        Label->setObjectName("Message");
        // Left to guess, Qt would read a name such as "<i>x</i>" as markup.
        Label->setTextFormat(Qt::PlainText);
        Label->setText(DisplayText(Text));
        if (Label->sizeHint().width() > TextWidthLimit) {
            Label->setWordWrap(true);
            // A label breaks only between words, so a very long name gets zero-width spaces.
            if (Label->minimumSizeHint().width() > TextWidthLimit)
                Label->setText(Label->text().replace(QRegularExpression("(\\S{40})"), "\\1\u200B"));
            // A wrapped label would otherwise settle for a narrower, taller shape.
            Label->setMinimumWidth(TextWidthLimit);
        }
        return Label;
    }

    QLayout* MakeButtons(const MessageBox& Box, Answer Preferred)
    {
        const Answer Default =
            FirstOffered(Box, {Preferred, Answer::Ok, Answer::Yes, Answer::Retry});
        auto* Row = new QHBoxLayout;
        Row->setSpacing(6);
        Row->addStretch();
        for (const auto& [Code, Caption] : Captions) {
            if (FirstOffered(Box, {Code}) == Answer::None)
                continue;
            auto* Button = new QPushButton(Caption, this);
            connect(Button, &QPushButton::clicked, this, [this, Code = Code] { Choose(Code); });
            Row->addWidget(Button);
            if (Code == Default) {
                Button->setDefault(true);
                Button->setFocus();
            }
        }
        Row->addStretch();
        return Row;
    }

    void Choose(Answer Code)
    {
        Chosen = Code;
        accept();
    }

    void keyPressEvent(QKeyEvent* Event) override
    {
        // QDialog would close on Escape and leave Chosen at Cancel. Here Escape gives an answer
        // that the box offers, or does nothing, as with Abort, Retry and Ignore.
        if (!Event->matches(QKeySequence::Cancel))
            QDialog::keyPressEvent(Event);
        else if (OnEscape != Answer::None)
            Choose(OnEscape);
    }

    Answer OnEscape;
};

} // namespace

Answer ShowMessageDialog(const MessageBox& Box, QWidget* Parent, Answer Preferred)
{
    MessageDialog Dialog(Box, Parent, Preferred);
    // The result of exec is of no use, since accept gives the same one for every button.
    Dialog.exec();
    return Dialog.Chosen;
}
