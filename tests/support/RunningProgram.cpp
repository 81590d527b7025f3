/*
 * Starts a program as a child process and follows its progress through the files that it opens and
 * saves. FolderWatch queues the kernel's inotify events, and Await uses them up in order. A watch
 * therefore has to exist before the event it waits for.
 */
#include "RunningProgram.h"

#include "Sandbox.h"

#include <array>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Command is taken by value because posix_spawnp wants writable strings; Arguments only points
// into it.
pid_t Spawn(std::vector<std::string> Command)
{
    std::vector<char*> Arguments;
    for (std::string& Argument : Command)
        Arguments.push_back(Argument.data());
    Arguments.push_back(nullptr);
    pid_t Process = 0;
    if (posix_spawnp(&Process, Arguments[0], nullptr, nullptr, Arguments.data(), environ) != 0)
        throw std::runtime_error("Cannot start " + Command[0]);
    return Process;
}

RunningProgram::RunningProgram(const std::string& Script)
    : Process(Spawn({PROGRAM_FILE, fs::relative(Script, fs::path(PROGRAM_FILE).parent_path())}))
{
}

RunningProgram::~RunningProgram()
{
    kill(Process, SIGKILL);
    // Collects the killed process, so that no zombie stays behind.
    waitpid(Process, nullptr, 0);
}

uint64_t RunningProgram::PeakMemory() const
{
    return ProcessFigure("/proc/" + std::to_string(Process) + "/status", "VmHWM:");
}

FolderWatch::FolderWatch(const std::string& Folder) : Handle(inotify_init1(IN_CLOEXEC))
{
    if (inotify_add_watch(Handle.Get(), Folder.c_str(), IN_OPEN | IN_CLOSE_WRITE) < 0)
        throw std::runtime_error("Cannot watch " + Folder);
}

// Events before the match are dropped along with it, so waits have to follow the order in which
// things happen.
void FolderWatch::Await(uint32_t Kind, const std::string& Name)
{
    for (;;) {
        if (Events.empty())
            ReadEvents();
        const bool Found = Events.front() == std::pair(Kind, Name);
        Events.pop_front();
        if (Found)
            return;
    }
}

void FolderWatch::ReadEvents()
{
    constexpr int PatienceMs = 300'000;
    pollfd Waiting{Handle.Get(), POLLIN, 0};
    std::array<char, 4096> Buffer{};
    const ssize_t Size =
        poll(&Waiting, 1, PatienceMs) > 0 ? read(Handle.Get(), Buffer.data(), Buffer.size()) : 0;
    if (Size <= 0)
        throw std::runtime_error("The program does not get on");

    // One read can return several events, each a header followed by Len bytes of null-padded name.
    // The header is copied out because the buffer need not be aligned for it.
    for (const char* Next = Buffer.data(); Next < Buffer.data() + Size;) {
        inotify_event Event;
        std::memcpy(&Event, Next, sizeof Event);
        Next += sizeof Event;
        Events.emplace_back(Event.mask, Event.len > 0 ? Next : "");
        Next += Event.len;
    }
}
