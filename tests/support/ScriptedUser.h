#pragma once

#include "UserInterface.h"

#include <array>
#include <deque>

/// Gives prepared answers and notes what was shown.
class ScriptedUser : public UserInterface {
public:
    Answer Ask(const MessageBox& Box) override
    {
        constexpr std::array Types = {"Plain", "Warning", "Error", "Information", "Confirm"};
        Boxes.push_back(Types.at(static_cast<size_t>(Box.Type)) + (": " + Box.Text));
        LastBox = Box;
        return Box.Buttons.size() == 1 ? Box.Buttons[0] : Next(Answers, Answer::Cancel);
    }

    std::optional<std::string> AskOpenName(const FilePrompt& Prompt) override
    {
        Prompts.push_back(Prompt);
        return Next(Names, {});
    }

    std::optional<std::string> AskSaveName(const FilePrompt& Prompt) override
    {
        return AskOpenName(Prompt);
    }

    Cursor SetCursor(Cursor Shape) override
    {
        Hourglasses += Shape == Cursor::Hourglass;
        return std::exchange(CursorShown, Shape);
    }

    /// The boxes shown since the last call, each as its type, a colon and its text.
    std::vector<std::string> TakeBoxes() { return std::exchange(Boxes, {}); }

    // When these run out, the user cancels.
    std::deque<Answer> Answers;
    std::deque<std::optional<std::string>> Names;

    MessageBox LastBox;
    std::vector<FilePrompt> Prompts;
    Cursor CursorShown = Cursor::Default;
    int Hourglasses = 0;

private:
    template <class Value>
    static Value Next(std::deque<Value>& Queue, Value Otherwise)
    {
        if (Queue.empty())
            return Otherwise;
        Value First = std::move(Queue.front());
        Queue.pop_front();
        return First;
    }

    std::vector<std::string> Boxes;
};
