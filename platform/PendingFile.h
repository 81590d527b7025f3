#pragma once

#include "InputFile.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

/// A file being written under a temporary name. It either takes its target's name, whole, or
/// vanishes: whenever the program is killed or the power fails, the target holds the complete old
/// file or the complete new one.
class PendingFile {
public:
    /// Clears away what a killed run left under TempName. Throws EFCreateError, also while another
    /// PendingFile, of this program or of another, holds the name.
    explicit PendingFile(const std::string& TempName);
    ~PendingFile();

    /// Appends. Throws EWriteError.
    void Write(std::span<const std::byte> Bytes);

    /// Appends Size bytes of Source, with zeros for those past its end. Throws EReadError too.
    void WriteFrom(const InputFile& Source, uint64_t Offset, uint64_t Size);

    /// Flushes the file to disk (EWriteError) and puts it in Target's place (EReplaceError). An
    /// existing target must be writable and keeps its permissions, a link to it stays a link, and
    /// with a BackupName its old contents are kept under that name. Gives the new target's stamp.
    FileStamp Commit(const std::string& Target, const std::string& BackupName = {});

private:
    void RemoveLeftover() const;
    bool HoldsName() const;
    std::span<std::byte> Claim(uint64_t Wanted);
    void WriteBlock();
    FileStamp Flush(const std::filesystem::path& Model);
    bool RenameTo(const std::filesystem::path& Target);
    FileStamp CopySafely(const std::filesystem::path& From, const std::filesystem::path& Target,
                         const std::filesystem::path& Model) const;

    std::filesystem::path Path;
    std::string FullName;         ///< for error texts
    std::vector<std::byte> Block; ///< what is yet to be written
    size_t BlocksWritten = 0;
    FileHandle Handle;
    bool Committed = false;
};
