#pragma once

#include <string>
#include <string_view>

/// The program's folder, with its trailing separator.
inline std::string AppDir;

/// The folder of a save's temporary file, with its trailing separator; empty for the current one.
inline std::string WorkDir;

inline constexpr std::string_view BankExt = ".sf2";

/// In front of a file name, asks for a new, empty bank of that name.
inline constexpr char NewBankMark = '?';

/// The name's extension, with its dot, in lower case.
std::string LowerFileExt(std::string_view Name);

/// The name that a bank is opened or saved under: ".sf2" is added when there is no extension.
std::string WithBankExt(std::string Name);
