/*
 * Answers Qt dialogs from a queue of steps, so that a test can drive code that waits for a user.
 * Expect has to queue the steps before the action that opens the dialogs, as that action may not
 * return until they close. The event filter on the application sees a dialog appear and runs the
 * front step on it. The functions after it build such steps, and those that check hand over to
 * another step that closes the dialog.
 */
#include "DialogDriver.h"

#include "Desktop.h"

#include <QAbstractSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// A failed expectation is noted without stopping the step, so Then still runs and can close the
// dialog.
Step Checks(const std::function<QString(QDialog&)>& Describe,
            const testing::Matcher<std::string>& Expected, const Step& Then)
{
    return [=](QDialog& Dialog) {
        EXPECT_THAT((Dialog.windowTitle() + Describe(Dialog)).toStdString(), Expected);
        Then(Dialog);
    };
}

std::string CaptionOf(const QPushButton* Button)
{
    return Button->text().remove('&').toStdString();
}

} // namespace

DialogDriver::DialogDriver()
{
    // QApplication keeps references to the count and the array, so both have to outlive it.
    static int Count = 1;
    static char Name[] = "tests";
    static char* Arguments[] = {Name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application = std::make_unique<QApplication>(Count, Arguments);
    SetUpApplication();
    // Prompts begin where the last one ended, which may be an earlier test's folder.
    QFileDialog().setDirectory(QDir::current());
    Application->installEventFilter(this);
}

DialogDriver::~DialogDriver()
{
    EXPECT_TRUE(Done()) << Steps.size() << " dialogs did not open";
    Application->removeEventFilter(this);
}

void DialogDriver::Expect(const std::vector<Step>& More)
{
    Steps.insert(Steps.end(), More.begin(), More.end());
}

bool DialogDriver::eventFilter(QObject* Watched, QEvent* Event)
{
    auto* Dialog = qobject_cast<QDialog*>(Watched);
    if (!Dialog || Event->type() != QEvent::Show)
        return false;
    // The event has not reached the dialog yet, so the step waits for the event loop. With Dialog
    // as its context, the timer is dropped if the dialog goes first.
    QTimer::singleShot(1, Dialog, [this, Dialog] {
        try {
            if (Steps.empty())
                throw std::runtime_error("Unexpected: " + Dialog->windowTitle().toStdString());
            // The step leaves the queue before it runs, because it may open another dialog, which
            // then takes the next step.
            const Step Next = std::move(Steps.front());
            Steps.pop_front();
            Next(*Dialog);
            if (Dialog->isVisible())
                throw std::runtime_error("Still open: " + Dialog->windowTitle().toStdString());
        } catch (const std::runtime_error& Error) {
            // Exceptions must not pass through Qt's event loop. Rejecting the dialog lets the code
            // that waits for it go on.
            ADD_FAILURE() << Error.what();
            Dialog->reject();
        }
    });
    return false;
}

std::string ButtonsOf(const QDialog& Dialog)
{
    QList<QPushButton*> Buttons = Dialog.findChildren<QPushButton*>();
    std::ranges::sort(Buttons, {}, &QWidget::x);
    std::string Row;
    for (const QPushButton* Button : Buttons)
        Row += " " + (Button->isDefault() ? "[" + CaptionOf(Button) + "]" : CaptionOf(Button));
    // Drops the leading space: a default OK to the left of Cancel gives "[OK] Cancel".
    return Row.substr(1);
}

// If no caption matches, nothing is pressed, and eventFilter reports the dialog as still open.
Step Presses(const std::string& Caption)
{
    return [=](QDialog& Dialog) {
        for (QPushButton* Button : Dialog.findChildren<QPushButton*>())
            if (CaptionOf(Button) == Caption)
                return QTest::mouseClick(Button, Qt::LeftButton);
    };
}

Step Hits(Qt::Key Key)
{
    return [=](QDialog& Dialog) { QTest::keyClick(Dialog.focusWidget(), Key); };
}

Step Closes()
{
    return [](QDialog& Dialog) { Dialog.windowHandle()->close(); };
}

Step Chooses(const std::string& Name)
{
    return [=](QDialog& Dialog) {
        auto& Field = Child<QLineEdit>(Dialog, "fileNameEdit");
        Field.setText(QString::fromStdString(Name));
        QTest::keyClick(&Field, Qt::Key_Return);
    };
}

Step Box(const testing::Matcher<std::string>& Expected, const Step& Then)
{
    return Checks([](QDialog& Dialog) { return ": " + Child<QLabel>(Dialog, "Message").text(); },
                  Expected, Then);
}

Step Prompt(const testing::Matcher<std::string>& Expected, const Step& Then)
{
    // The text starts with a bar because Checks puts the window title directly before it.
    const auto Describe = [](QDialog& Dialog) {
        const QString Name = Child<QLineEdit>(Dialog, "fileNameEdit").text();
        return "|" + dynamic_cast<QFileDialog&>(Dialog).selectedNameFilter() + "|" + Name;
    };
    return Checks(Describe, Expected, Then);
}

Step Offers(const testing::Matcher<std::string>& Expected, const Step& Then)
{
    const auto Describe = [](QDialog& Dialog) {
        return "|" + Child<QAbstractSpinBox>(Dialog, "spedBank").text() + "|" +
               Child<QAbstractSpinBox>(Dialog, "spedPreset").text() + "|" +
               Child<QLabel>(Dialog, "stOccupied").text();
    };
    return Checks(Describe, Expected, Then);
}
