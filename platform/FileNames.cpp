/*
 * Translates names with either kind of separator into native paths, and takes names apart as plain
 * text. The functions that ask the file system go through NativePath first, while those for
 * extensions and folders look only at the characters.
 */
#include "FileNames.h"

#include <algorithm>

namespace fs = std::filesystem;

fs::path NativePath(std::string_view Name)
{
    // The system would end the name at a zero byte and so reach a different file.
    if (Name.starts_with('?') || Name.find('\0') != std::string_view::npos)
        return {};
    std::string Path;
    while (!Name.empty()) {
        // The search starts at 1 because a step keeps its leading slash: "a/b\c" gives "a" and
        // then "/b\c".
        std::string Step(Name.substr(0, Name.find('/', 1)));
        Name.remove_prefix(Step.size());
        // A file or folder that really has a backslash in its name can still be reached.
        std::error_code Ignored;
        if (Step.find('\\') != std::string::npos && !fs::exists(Path + Step, Ignored))
            std::ranges::replace(Step, '\\', '/');
        Path += Step;
    }
    return Path;
}

bool FileExists(std::string_view Name)
{
    std::error_code Ignored;
    const fs::file_status Status = fs::status(NativePath(Name), Ignored);
    return fs::exists(Status) && !fs::is_directory(Status);
}

bool IsSameFile(std::string_view First, std::string_view Second)
{
    std::error_code Ignored;
    // Equal names count as the same file even when it does not exist; a failed comparison counts
    // as different.
    return First == Second || fs::equivalent(NativePath(First), NativePath(Second), Ignored);
}

std::string ExpandFileName(std::string_view Name)
{
    std::error_code Error;
    const fs::path Absolute = fs::absolute(NativePath(Name), Error);
    if (Error)
        return std::string(Name);

    fs::path Full;
    for (const fs::path& Step : Absolute) {
        // ".." after a link leaves the folder that the link leads to, not the one that holds it.
        if (Step == ".." && fs::is_symlink(Full, Error))
            Full = fs::weakly_canonical(Full, Error);
        // "/a/./b/../c" grows to "/a", stays there, becomes "/a/b", falls back to "/a" and ends as
        // "/a/c".
        Full = Step == ".." ? Full.parent_path() : Step == "." ? Full : Full / Step;
    }
    return Full;
}

std::string ExtractFileName(std::string_view Name)
{
    const size_t Separator = Name.find_last_of("/\\");
    return std::string(Separator == std::string_view::npos ? Name : Name.substr(Separator + 1));
}

std::string ExtractFileExt(std::string_view Name)
{
    // Separators are searched for too, so that the dot in "my.folder/bank" is not taken for the
    // start of an extension.
    const size_t Last = Name.find_last_of("./\\:");
    if (Last == std::string_view::npos || Name[Last] != '.')
        return {};
    return std::string(Name.substr(Last));
}

std::string ChangeFileExt(std::string_view Name, std::string_view Ending)
{
    Name.remove_suffix(ExtractFileExt(Name).size());
    return std::string(Name).append(Ending);
}

std::string WithDefaultExt(std::string Name, std::string_view Ext)
{
    if (ExtractFileExt(Name).empty())
        Name += Ext;
    return Name;
}

std::string ProgramFileName()
{
    // Throws filesystem_error when the link cannot be read.
    return fs::read_symlink("/proc/self/exe");
}
