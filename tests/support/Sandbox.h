// Files, folders and limits for a test to work with.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>

/// Where Debian installs the real banks.
inline const std::string TimGM6mb = "/usr/share/sounds/sf2/TimGM6mb.sf2";
inline const std::string FluidR3_GS = "/usr/share/sounds/sf2/FluidR3_GS.sf2";
inline const std::string FluidR3_GM = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

inline const std::string SaveTempName = "\xC2\xA4\xC2\xA4\xC2\xA4.Lirna.\xC2\xA4\xC2\xA4\xC2\xA4";

/// A folder in memory, and so on another volume than the temporary folder.
inline const std::filesystem::path OtherVolume = "/dev/shm";

/// A new folder that goes away with all it holds.
class TempFolder {
public:
    explicit TempFolder(
        const std::filesystem::path& Parent = std::filesystem::temp_directory_path());
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    std::string operator/(const std::string& Name) const { return Path / Name; }

    const std::filesystem::path Path;
};

/// A TempFolder that is the current directory while it lives.
class Sandbox : public TempFolder {
public:
    explicit Sandbox(const std::filesystem::path& Parent = std::filesystem::temp_directory_path());
    ~Sandbox();

private:
    std::filesystem::path Before = std::filesystem::current_path();
};

std::string ReadFile(const std::string& Name);
void WriteFile(const std::string& Name, std::string_view Bytes);
std::set<std::string> FilesIn(const std::filesystem::path& Folder = ".");

/// A figure from a file such as /proc/self/status.
uint64_t ProcessFigure(const std::string& FileName, const std::string& Label);

/// Lowers one of the process's limits while it lives.
class ScopedLimit {
public:
    ScopedLimit(int Resource, rlim_t Value);
    ScopedLimit(const ScopedLimit&) = delete;
    ~ScopedLimit();

    /// No file grows past this size, as on a full disk.
    static ScopedLimit DiskSpace(rlim_t Bytes) { return {RLIMIT_FSIZE, Bytes}; }

    /// The process gets no more than this on top of what it has.
    static ScopedLimit Memory(rlim_t Bytes);

private:
    int Resource;
    rlimit Before{};
};

/// Makes file permissions count while it lives, also when the tests run as root.
class OrdinaryUser {
public:
    OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    ~OrdinaryUser();

private:
    bool WasRoot;
};
