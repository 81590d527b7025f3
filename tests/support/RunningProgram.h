// The built program as a process of its own, seen from outside.
#pragma once

#include "FileHandle.h"

#include <deque>
#include <string>
#include <sys/inotify.h>
#include <sys/types.h>
#include <vector>

/// Starts a command and gives its process number.
pid_t Spawn(std::vector<std::string> Command);

/// The program, started on a script in the current directory. It is killed when this goes away.
class RunningProgram {
public:
    explicit RunningProgram(const std::string& Script);
    RunningProgram(const RunningProgram&) = delete;
    ~RunningProgram();

    /// The most memory that it has held so far, in KiB.
    uint64_t PeakMemory() const;

private:
    pid_t Process;
};

/// Notes what happens to the files of a folder from now on.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& Folder = ".");

    // Both wait, and throw if nothing comes for minutes.
    void AwaitOpening(const std::string& Name) { Await(IN_OPEN, Name); }
    void AwaitSave(const std::string& Name) { Await(IN_CLOSE_WRITE, Name); }

private:
    void Await(uint32_t Kind, const std::string& Name);
    void ReadEvents();

    FileHandle Handle;
    std::deque<std::pair<uint32_t, std::string>> Events;
};
