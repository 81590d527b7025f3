/*
 * Answers the program's questions through Qt windows, and keeps the cursor last set so that
 * SetCursor can return it.
 */
#pragma once

#include "UserInterface.h"

/// The user at a real screen.
class QtUser : public UserInterface {
public:
    Answer Ask(const MessageBox& Box) override;
    std::optional<std::string> AskOpenName(const FilePrompt& Prompt) override;
    std::optional<std::string> AskSaveName(const FilePrompt& Prompt) override;
    Cursor SetCursor(Cursor Shape) override;

private:
    Cursor Shown = Cursor::Default;
};
