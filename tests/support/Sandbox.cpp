/*
 * Gives tests temporary folders, simple file access, and process limits or user rights that are
 * restored when their objects go away. Failed system calls become exceptions through Check.
 * Destructors do not throw.
 */
#include "Sandbox.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uid_t Nobody = 65534;

// Reads errno, so the condition has to come straight from the call that sets it.
void Check(bool Succeeded)
{
    if (!Succeeded)
        throw std::system_error(errno, std::generic_category());
}

fs::path MakeFolder(const fs::path& Parent)
{
    std::string Name = Parent / "bankmender-XXXXXX";
    Check(mkdtemp(Name.data()) != nullptr);
    fs::permissions(Name, fs::perms::all); // for OrdinaryUser
    return fs::canonical(Name);
}

} // namespace

TempFolder::TempFolder(const fs::path& Parent) : Path(MakeFolder(Parent)) {}

TempFolder::~TempFolder()
{
    std::error_code Ignored;
    fs::remove_all(Path, Ignored);
}

Sandbox::Sandbox(const fs::path& Parent) : TempFolder(Parent)
{
    fs::current_path(Path);
}

Sandbox::~Sandbox()
{
    // Runs before the TempFolder destructor, so the folder is no longer the current one when it is
    // deleted.
    fs::current_path(Before);
}

std::string ReadFile(const std::string& Name)
{
    const std::ifstream File(Name, std::ios::binary);
    Check(File.is_open());
    std::ostringstream Bytes;
    Bytes << File.rdbuf();
    return std::move(Bytes).str();
}

void WriteFile(const std::string& Name, std::string_view Bytes)
{
    std::ofstream File(Name, std::ios::binary);
    // Flushing first brings out write errors that would otherwise only occur on closing,
    // unnoticed.
    Check((File << Bytes).flush().good());
}

std::set<std::string> FilesIn(const fs::path& Folder)
{
    std::set<std::string> Names;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Folder))
        Names.insert(Entry.path().filename());
    return Names;
}

uint64_t ProcessFigure(const std::string& FileName, const std::string& Label)
{
    const std::string Text = ReadFile(FileName);
    // The conversion skips blanks and stops at the unit, so "VmSize:  1234 kB" gives 1234. A
    // missing label throws.
    return std::stoull(Text.substr(Text.find(Label)).substr(Label.size()));
}

ScopedLimit::ScopedLimit(int Resource, rlim_t Value) : Resource(Resource)
{
    Check(getrlimit(Resource, &Before) == 0);
    // Only the soft limit changes. Lowering the hard one could not be undone without privileges.
    const rlimit Lowered{Value, Before.rlim_max};
    Check(setrlimit(Resource, &Lowered) == 0);
}

ScopedLimit::~ScopedLimit()
{
    setrlimit(Resource, &Before);
}

ScopedLimit ScopedLimit::Memory(rlim_t Bytes)
{
    return {RLIMIT_AS, ProcessFigure("/proc/self/status", "VmSize:") * 1024 + Bytes};
}

OrdinaryUser::OrdinaryUser() : WasRoot(geteuid() == 0)
{
    // Only the effective user changes, so the destructor can still return to root.
    Check(!WasRoot || seteuid(Nobody) == 0);
}

OrdinaryUser::~OrdinaryUser()
{
    if (WasRoot && seteuid(0) != 0)
        std::abort();
}
