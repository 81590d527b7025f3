#include "Desktop.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QWidget>

void SetUpApplication()
{
    // The second family is as narrow as the first, which few machines have.
    QFont Font(QStringList{"MS Sans Serif", "Liberation Sans"});
    Font.setPixelSize(11);
    QApplication::setFont(Font);

    // Qt's file dialog would store its history there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, "/dev/null");
}

void UseDialogBorder(QWidget& Window)
{
    Window.setWindowFlags(Window.windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Window.setFixedSize(Window.size());
}

void CentreOnScreen(QWidget& Window)
{
    Window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, Window.size(),
                                           Window.screen()->geometry()));
}
