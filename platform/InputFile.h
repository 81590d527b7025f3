#pragma once

#include "FileHandle.h"
#include "FileStamp.h"

#include <cstdint>
#include <span>
#include <string>

/// A file open for reading. Other programs may read and write it meanwhile.
class InputFile {
public:
    /// Throws EFOpenError.
    explicit InputFile(std::string FileName);

    /// Throws EFileChanged too, unless the file has the Expected stamp.
    InputFile(std::string FileName, const FileStamp& Expected);

    const std::string& FileName() const { return Name; }
    const FileStamp& Stamp() const { return AsOpened; }
    uint64_t Size() const { return AsOpened.Size; }

    /// Fills Buffer from Offset on and gives the number of bytes read, which falls short only at
    /// the end of the file. Throws EReadError.
    size_t ReadAt(uint64_t Offset, std::span<std::byte> Buffer) const;

    /// Vouches for all that has been read: throws EFileChanged or EFOpenError unless the name still
    /// leads to this file as it was opened.
    void CheckUnchanged() const;

private:
    std::string Name;
    FileHandle Handle;
    FileStamp AsOpened;
};
