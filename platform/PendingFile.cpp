// Who may touch the temporary name is settled by an advisory lock on the file that bears it: only
// the holder of that lock renames or deletes the file, and the lock dies with its process.
#include "PendingFile.h"

#include "Errors.h"
#include "FileNames.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// The system takes whole, aligned blocks much faster than pieces of odd sizes.
constexpr size_t BlockSize = 1 << 20;

/// The disk is set to work this often, so that less is left for the final flush.
constexpr size_t BlocksPerWriteBack = 8;

/// False when somebody else holds the lock. A volume that knows no locks is no reason not to save.
bool TryLock(const FileHandle& File)
{
    return flock(File.Get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

bool LiesAt(const FileHandle& File, const fs::path& Path)
{
    struct stat Held {};
    struct stat Named {};
    return fstat(File.Get(), &Held) == 0 && lstat(Path.c_str(), &Named) == 0 &&
           Held.st_dev == Named.st_dev && Held.st_ino == Named.st_ino;
}

/// Gives File the owner, mode and access list of Model, as far as Model exists, the volume has
/// such things and the user may give them.
void CopyPermissions(const fs::path& Model, const FileHandle& File)
{
    struct stat Status {};
    if (stat(Model.c_str(), &Status) != 0)
        return;
    if (fchown(File.Get(), Status.st_uid, Status.st_gid) != 0)
        std::ignore = fchown(File.Get(), static_cast<uid_t>(-1), Status.st_gid);
    fchmod(File.Get(), Status.st_mode & ALLPERMS);

    const char* const AccessList = "system.posix_acl_access";
    std::vector<char> Entries(XATTR_SIZE_MAX);
    const ssize_t Size = getxattr(Model.c_str(), AccessList, Entries.data(), Entries.size());
    if (Size > 0)
        fsetxattr(File.Get(), AccessList, Entries.data(), static_cast<size_t>(Size), 0);
    else
        fremovexattr(File.Get(), AccessList);
}

/// Makes a rename in the file's folder durable. If that fails, a power cut may bring back the old
/// file, but still a whole one.
void FlushFolderOf(const fs::path& File)
{
    const fs::path Name = File.parent_path() / ".";
    if (const FileHandle Folder{open(Name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)})
        fsync(Folder.Get());
}

/// The file that a save under this name is to replace or create.
fs::path FileBehind(const std::string& Name)
{
    fs::path Path = NativePath(Name);
    std::error_code Error;
    const fs::file_type Type = fs::status(Path, Error).type();
    if (Path.empty() || (Type != fs::file_type::regular && Type != fs::file_type::not_found))
        throw EReplaceError(Name, Error ? Error.value() : EINVAL);
    // A rename asks only for the folder's permissions, not for those of the file that it replaces.
    if (Type == fs::file_type::regular && faccessat(AT_FDCWD, Path.c_str(), W_OK, AT_EACCESS) != 0)
        throw EReplaceError(Name, errno);
    while (fs::is_symlink(Path, Error))
        Path = Path.parent_path() / fs::read_symlink(Path);
    return Path;
}

} // namespace

PendingFile::PendingFile(const std::string& TempName)
    : Path(NativePath(TempName)), FullName(ExpandFileName(TempName))
{
    // A limit on file sizes is to fail the write, like a full disk, and not to end the program.
    std::signal(SIGXFSZ, SIG_IGN);

    RemoveLeftover();
    Handle = FileHandle(open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE));
    if (!Handle)
        throw EFCreateError(FullName, errno);
    // Until it is locked, another program may take the new file for a leftover.
    if (!TryLock(Handle) || !HoldsName())
        throw EFCreateError(FullName, EBUSY);
}

PendingFile::~PendingFile()
{
    if (HoldsName())
        unlink(Path.c_str());
}

void PendingFile::RemoveLeftover() const
{
    // A network volume locks only files open for writing, but a leftover may be read-only.
    constexpr int Carefully = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    FileHandle Old(open(Path.c_str(), O_WRONLY | Carefully));
    if (!Old)
        Old = FileHandle(open(Path.c_str(), O_RDONLY | Carefully));
    const bool IsLink = !Old && errno == ELOOP;
    if (Old && !TryLock(Old))
        throw EFCreateError(FullName, EBUSY);
    if (IsLink || LiesAt(Old, Path))
        unlink(Path.c_str());
}

bool PendingFile::HoldsName() const
{
    return !Committed && LiesAt(Handle, Path);
}

void PendingFile::Write(std::span<const std::byte> Bytes)
{
    while (!Bytes.empty()) {
        const std::span Room = Claim(Bytes.size());
        std::ranges::copy(Bytes.first(Room.size()), Room.begin());
        Bytes = Bytes.subspan(Room.size());
    }
}

void PendingFile::WriteFrom(const InputFile& Source, uint64_t Offset, uint64_t Size)
{
    for (uint64_t Done = 0; Done < Size;) {
        const std::span Room = Claim(Size - Done);
        Source.ReadAt(Offset + Done, Room);
        Done += Room.size();
    }
}

/// Zeros for the caller to overwrite: the next Wanted bytes of the file, or as many as still fit in
/// the block.
std::span<std::byte> PendingFile::Claim(uint64_t Wanted)
{
    if (Block.size() == BlockSize)
        WriteBlock();
    const size_t Filled = Block.size();
    Block.resize(std::min<uint64_t>(Filled + Wanted, BlockSize));
    return std::span(Block).subspan(Filled);
}

void PendingFile::WriteBlock()
{
    for (std::span Rest(Block); !Rest.empty();) {
        const ssize_t Count = write(Handle.Get(), Rest.data(), Rest.size());
        if (Count > 0)
            Rest = Rest.subspan(static_cast<size_t>(Count));
        else if (Count == 0 || errno != EINTR)
            throw EWriteError(FullName, Count == 0 ? ENOSPC : errno);
    }
    Block.clear();
    // Only a hint: what goes wrong with it, the flush reports.
    if (++BlocksWritten % BlocksPerWriteBack == 0)
        sync_file_range(Handle.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

FileStamp PendingFile::Commit(const std::string& Target, const std::string& BackupName)
{
    const fs::path File = FileBehind(Target);
    const FileStamp Stamp = Flush(File);
    if (!BackupName.empty())
        CopySafely(File, NativePath(BackupName), File);
    return RenameTo(File) ? Stamp : CopySafely(Path, File, File);
}

/// Puts the data on disk, under the permissions of the file Model. The stamp is taken here,
/// before the rename lets other programs at the file.
FileStamp PendingFile::Flush(const fs::path& Model)
{
    WriteBlock();
    CopyPermissions(Model, Handle);
    struct stat Status {};
    if (fsync(Handle.Get()) != 0 || fstat(Handle.Get(), &Status) != 0)
        throw EWriteError(FullName, errno);
    return StampOf(Status);
}

/// False when Target is on another volume.
bool PendingFile::RenameTo(const fs::path& Target)
{
    if (!HoldsName())
        throw EReplaceError(Target, ENOENT);
    if (rename(Path.c_str(), Target.c_str()) != 0) {
        if (errno == EXDEV)
            return false;
        throw EReplaceError(Target, errno);
    }
    Committed = true;
    FlushFolderOf(Target);
    return true;
}

/// Copies From beside Target and renames the copy there.
FileStamp PendingFile::CopySafely(const fs::path& From, const fs::path& Target,
                                  const fs::path& Model) const
{
    // One name for each target: saves of other targets are not in the way, and the next copy to
    // this one clears away what a killed run left.
    fs::path Beside = Target.parent_path() / Path.filename();
    Beside += std::to_string(fs::hash_value(Target.filename()));
    try {
        const InputFile Original(From);
        PendingFile Copy(Beside);
        Copy.WriteFrom(Original, 0, Original.Size());
        const FileStamp Stamp = Copy.Flush(Model);
        if (!Copy.RenameTo(Target))
            throw EReplaceError(Target, EXDEV);
        return Stamp;
    } catch (const EStreamError& Error) {
        throw EReplaceError(Target, Error.ErrorCode);
    }
}
