/*
 * Starts the desktop program with an optional script name, and ends before showing the window when
 * the form turns the start down.
 */
#include "Desktop.h"
#include "QtUser.h"
#include "Velmar.h"

#include <QApplication>

int main(int ArgumentCount, char** Arguments)
{
    QApplication Application(ArgumentCount, Arguments);
    SetUpApplication();

    QtUser User;
    TVelmarForm VelmarForm(User);
    if (!VelmarForm.FormCreate(ArgumentCount > 1 ? std::optional(Arguments[1]) : std::nullopt))
        return 0;
    VelmarForm.show();
    return QApplication::exec();
}
