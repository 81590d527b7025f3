#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// A button of a message box, and the code that pressing it gives.
enum class Answer {
    None = 0,
    Ok = 1,
    Cancel = 2, ///< also given when a box is closed without a choice
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    NoToAll = 9,
};

/// Decides a box's title and icon. A plain box has the program's name and no icon.
enum class BoxType { Plain, Warning, Error, Information, Confirmation };

/// A place on the screen. A negative coordinate stands for the middle.
struct TPoint {
    int X = -1;
    int Y = -1;
};

struct MessageBox {
    BoxType Type = BoxType::Plain;
    std::string Text;
    std::vector<Answer> Buttons = {Answer::Ok};
    TPoint Position = {};
};

struct FilePrompt {
    std::string Title;
    std::string Filter;     ///< a description, "|" and a pattern
    std::string DefaultExt; ///< with its dot; added to a name that has no extension
    std::string FileName;   ///< what the name field holds at first
};

enum class Cursor { Default, Hourglass };

/// The person at the screen. Every call is modal.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    virtual Answer Ask(const MessageBox& Box) = 0;

    /// The chosen name, which need not name an existing file, or nothing after a cancel.
    virtual std::optional<std::string> AskOpenName(const FilePrompt& Prompt) = 0;

    /// Like AskOpenName, but the user has agreed to replace the file if it exists.
    virtual std::optional<std::string> AskSaveName(const FilePrompt& Prompt) = 0;

    /// Gives the cursor that was shown before.
    virtual Cursor SetCursor(Cursor Shape) = 0;

    /// A box with nothing but OK.
    void Tell(BoxType Type, std::string Text) { Ask({Type, std::move(Text)}); }
};

/// Shows the hourglass for as long as it lives.
class BusyCursor {
public:
    explicit BusyCursor(UserInterface& User) : User(User), Before(User.SetCursor(Cursor::Hourglass))
    {
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { User.SetCursor(Before); }

private:
    UserInterface& User;
    Cursor Before;
};
