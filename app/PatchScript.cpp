/*
 * Turns the "Patches" section of an ini file into a PatchScript. Single settings are read first,
 * then the numbered patch lines, each cut into a source name and the preset positions to take from
 * it. Missing or unknown settings fall back to off, or to asking the user.
 */
#include "PatchScript.h"

#include "Common.h"
#include "FileNames.h"
#include "IniFile.h"
#include "Text.h"

#include <algorithm>

namespace {

constexpr std::string_view Section = "Patches";

std::string Unquoted(std::string Text)
{
    std::erase(Text, '"');
    return Text;
}

std::string FileNameIn(const std::string& Text)
{
    // A script in Windows-1252 spells an accented name with other bytes than the file system does.
    const std::string Name = Unquoted(Text);
    return FileExists(WithBankExt(Name)) ? Name : ToUtf8(Name);
}

// "0x10" is read as hexadecimal 16 and so is on; zero, or text that gives no number, is off.
bool IsSet(const std::string& Flag)
{
    const bool IsHex = LowerCase(Flag).starts_with("0x");
    return (IsHex ? ParseWholeNumber(Flag.substr(2), 16) : ParseWholeNumber(Flag)).value_or(0) != 0;
}

Answer CollisionRule(const std::string& Word)
{
    constexpr std::pair<std::string_view, Answer> Rules[] = {{"yes", Answer::Yes},
                                                             {"abort", Answer::Abort},
                                                             {"retry", Answer::Retry},
                                                             {"ignore", Answer::Ignore}};
    for (const auto& [Name, Rule] : Rules)
        if (LowerCase(Word) == Name)
            return Rule;
    // No stands for a missing or unknown word, and makes Place ask at each collision.
    return Answer::No;
}

/// Cuts at every "/" outside double quotes. Blanks in front of a piece and empty pieces go.
std::vector<std::string> SplitPieces(std::string_view Value)
{
    // Starts with one empty piece, so back() is valid from the first letter. "a/b.sf2"/000:005/
    // 001:002 gives three pieces, the first with its quotes still on.
    std::vector<std::string> Pieces(1);
    bool Quoted = false;
    for (const char Letter : Value) {
        if (Letter == '"')
            Quoted = !Quoted;
        if (Letter == '/' && !Quoted)
            Pieces.emplace_back();
        else if (!Pieces.back().empty() || (Letter != ' ' && Letter != '\t'))
            Pieces.back() += Letter;
    }
    std::erase(Pieces, "");
    return Pieces;
}

} // namespace

PatchScript ReadPatchScript(const std::string& FileName)
{
    const TIniFile Ini(FileName);
    const auto Read = [&](const std::string& Key) { return Ini.ReadString(Section, Key); };

    PatchScript Script;
    Script.DestFileName = FileNameIn(Read("Destination file"));
    Script.Autosave = IsSet(Unquoted(Read("Autosave")));
    Script.ReplaceOriginal = IsSet(Unquoted(Read("Replace original")));
    Script.AutoReplace = CollisionRule(Unquoted(Read("Automatic replace")));

    // Numbers must run on from 1 without a gap: after Patch1, a missing Patch2 ends the reading
    // even if Patch3 exists.
    for (int Number = 1;; ++Number) {
        const std::string Value = Read("Patch" + std::to_string(Number));
        if (Value.empty())
            return Script;
        std::vector<std::string> Pieces = SplitPieces(Value);
        // A value of slashes and blanks alone leaves no front() to use, but does not end the list.
        if (Pieces.empty())
            continue;
        // In a source's name, "?" is another way to write an apostrophe.
        std::ranges::replace(Pieces.front(), '?', '\'');
        Script.Sources.push_back({FileNameIn(Pieces.front()), {Pieces.begin() + 1, Pieces.end()}});
    }
}
