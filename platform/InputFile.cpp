/*
 * Opens a regular file, notes its stamp and reads from any position in it. The stamp ties the
 * reads to one state of the file: it can be demanded on opening and checked again when the reading
 * is done.
 */
#include "InputFile.h"

#include "Errors.h"
#include "FileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

InputFile::InputFile(std::string FileName) : Name(std::move(FileName))
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer for ever.
    const std::filesystem::path Path = NativePath(Name);
    Handle = FileHandle(open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat Status {};
    // The status comes from the open handle, not from the name, which may lead to another file by
    // now.
    if (!Handle || fstat(Handle.Get(), &Status) != 0)
        throw EFOpenError(Name, errno);
    if (!S_ISREG(Status.st_mode))
        throw EFOpenError(Name, S_ISDIR(Status.st_mode) ? EISDIR : ENOTSUP);
    AsOpened = StampOf(Status);
}

InputFile::InputFile(std::string FileName, const FileStamp& Expected)
    : InputFile(std::move(FileName))
{
    if (AsOpened != Expected)
        throw EFileChanged(Name);
}

void InputFile::CheckUnchanged() const
{
    // Opening the name anew does the whole check: the constructor compares the stamps and throws
    // if they differ.
    const InputFile Again(Name, AsOpened);
}

size_t InputFile::ReadAt(uint64_t Offset, std::span<std::byte> Buffer) const
{
    size_t Done = 0;
    while (Done < Buffer.size()) {
        // The offset goes with each call, so reads share no file position. An interrupted call is
        // simply repeated.
        const ssize_t Count = pread(Handle.Get(), Buffer.data() + Done, Buffer.size() - Done,
                                    static_cast<off_t>(Offset + Done));
        if (Count == 0)
            break;
        if (Count > 0)
            Done += static_cast<size_t>(Count);
        else if (errno != EINTR)
            throw EReadError(Name, errno);
    }
    return Done;
}
