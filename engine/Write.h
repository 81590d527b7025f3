#pragma once

#include "PendingFile.h"
#include "Sf2File_IO_2.h"

/// Where the samples lie in a file just written.
struct SampleLayout {
    uint64_t SmplOffset;          ///< of the sample data in the file, in bytes
    std::vector<uint32_t> Starts; ///< of each sample within the sample data, in points
};

/// Writes the whole bank in one pass. Whatever makes it too large for the format is thrown before
/// anything is written; the errors of the samples' files and of Out pass through.
SampleLayout WriteBank(TSf2Riff& Bank, PendingFile& Out);
