// Works the real dialogs as a user would, without a screen.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <deque>
#include <functional>
#include <gmock/gmock.h>

/// What to check and to do in one dialog. It has to close the dialog.
using Step = std::function<void(QDialog&)>;

/// The application, with a step for each dialog that opens. One too many or too few fails the test.
class DialogDriver : public QObject {
public:
    DialogDriver();
    ~DialogDriver() override;

    void Expect(const std::vector<Step>& More);
    bool Done() const { return Steps.empty(); }

private:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    std::unique_ptr<QApplication> Application;
    std::deque<Step> Steps;
};

template <class Widget>
Widget& Child(const QWidget& Parent, const char* Name)
{
    auto* Found = Parent.findChild<Widget*>(Name);
    if (!Found)
        throw std::runtime_error(Name + (" is not in " + Parent.windowTitle().toStdString()));
    return *Found;
}

/// The captions from left to right, the default one between brackets.
std::string ButtonsOf(const QDialog& Dialog);

Step Presses(const std::string& Caption);
Step Hits(Qt::Key Key);
Step Closes();

/// Types a name into a file prompt and hits Enter.
Step Chooses(const std::string& Name);

/// Checks a message box, given as its title, a colon and its text, and then goes on with Then.
Step Box(const testing::Matcher<std::string>& Expected, const Step& Then = Presses("OK"));

/// Checks a file prompt, given as "title|filter|name field", and then goes on with Then.
Step Prompt(const testing::Matcher<std::string>& Expected, const Step& Then);

/// Checks the position dialog, given as "title|bank|preset|line", and then goes on with Then.
Step Offers(const testing::Matcher<std::string>& Expected, const Step& Then);
