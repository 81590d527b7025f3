#pragma once

#include <cstdint>

struct stat;

/// Tells one file, in one state, from all others without reading it. It changes when the file is
/// replaced or written to, but not with its name or its permissions.
struct FileStamp {
    uint64_t Volume = 0;
    uint64_t Node = 0;
    uint64_t Size = 0;
    int64_t WriteSeconds = 0;
    int64_t WriteNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& Status);
