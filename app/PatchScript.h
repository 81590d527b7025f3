#pragma once

#include "UserInterface.h"

/// One "Patch" line.
struct PatchSource {
    std::string FileName;
    std::vector<std::string> Keys; ///< the positions to take; none for all

    bool operator==(const PatchSource&) const = default;
};

/// A whole merge, as a patch-definition script describes it.
struct PatchScript {
    std::string DestFileName;
    bool Autosave = false;
    bool ReplaceOriginal = false;
    Answer AutoReplace = Answer::No; ///< to every collision; No asks the user
    std::vector<PatchSource> Sources;
};

/// A file that does not exist is a script without keys. Throws EStreamError for one that cannot be
/// read.
PatchScript ReadPatchScript(const std::string& FileName);
