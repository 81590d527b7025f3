#pragma once

#include "UserInterface.h"

class QWidget;

/// Shows a box and waits for the answer. QMessageBox would not do: it orders the buttons to suit
/// the desktop, and it cannot be closed without giving one of their answers.
/// The default button is Preferred if the box has it, else OK, else Yes, else Retry.
Answer ShowMessageDialog(const MessageBox& Box, QWidget* Parent, Answer Preferred = Answer::None);
