// From the model back to the record tables of the "pdta" list.
#pragma once

#include "Sf2File_IO_2.h"

#include <stdexcept>

/// The four tables that describe all presets, or all instruments, each with its terminal record.
template <class Header>
struct RecordTables {
    std::vector<Header> Headers;
    std::vector<sfBag> Bags;
    std::vector<sfModList> Mods;
    std::vector<sfGenList> Gens;
};

/// More generators than a file can index. The text is the whole message for the user.
struct TooManyGenerators : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Both throw TooManyGenerators, or std::runtime_error with another reason why the tables cannot
/// be written.
RecordTables<sfPresetHeader> BuildPresetTables(TSf2Riff& Bank);
RecordTables<sfInst> BuildInstrumentTables(TSf2Riff& Bank);

/// Silent points after each sample.
inline constexpr uint32_t GapPoints = 32;

/// Fills Bank.ShdrRecs, with the samples laid out one after another, and gives the size of their
/// data in bytes. The positions are of use only if that size fits in a file.
uint64_t BuildSampleHeaders(TSf2Riff& Bank);
