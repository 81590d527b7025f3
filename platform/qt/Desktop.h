#pragma once

class QWidget;

/// Gives the application the font that the forms are laid out for, and keeps Qt from writing a
/// settings file. Call it before the first window is made.
void SetUpApplication();

/// Fixes a window at its present size, and asks for nothing but a close button in its title bar.
void UseDialogBorder(QWidget& Window);

void CentreOnScreen(QWidget& Window);
