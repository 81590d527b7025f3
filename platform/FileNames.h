// File names are bytes. Both "/" and "\" separate folders, so that scripts written on Windows keep
// working, and a name that begins with "?" names no file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The name as the operating system wants it; empty for a name that can name no file.
std::filesystem::path NativePath(std::string_view Name);

/// True for an existing file, false for a folder.
bool FileExists(std::string_view Name);

/// True when both names lead to one file, whatever links lie on the way.
bool IsSameFile(std::string_view First, std::string_view Second);

/// The full path, taken from the current directory.
std::string ExpandFileName(std::string_view Name);

/// The name without its folder.
std::string ExtractFileName(std::string_view Name);

/// The extension with its dot, or nothing.
std::string ExtractFileExt(std::string_view Name);

/// The name with Ending in place of its extension, or appended when it has none.
std::string ChangeFileExt(std::string_view Name, std::string_view Ending);

/// The name as it is when it has an extension, else with Ext appended.
std::string WithDefaultExt(std::string Name, std::string_view Ext);

/// The full path of the running program.
std::string ProgramFileName();
