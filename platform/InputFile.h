#pragma once

#include "FileHandle.h"

#include <cstdint>
#include <span>
#include <string>

/// A file open for reading. Other programs may read and write it meanwhile.
class InputFile {
public:
    /// Throws EFOpenError.
    explicit InputFile(std::string FileName);

    const std::string& FileName() const { return Name; }
    uint64_t Size() const { return Length; }

    /// Fills Buffer from Offset on and gives the number of bytes read, which falls short only at
    /// the end of the file. Throws EReadError.
    size_t ReadAt(uint64_t Offset, std::span<std::byte> Buffer) const;

private:
    std::string Name;
    FileHandle Handle;
    uint64_t Length = 0;
};
