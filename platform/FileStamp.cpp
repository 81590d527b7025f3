/*
 * Picks the fields of a file's status that identify the file and its present state.
 */
#include "FileStamp.h"

#include <sys/stat.h>

FileStamp StampOf(const struct stat& Status)
{
    return {Status.st_dev, Status.st_ino, static_cast<uint64_t>(Status.st_size),
            Status.st_mtim.tv_sec, Status.st_mtim.tv_nsec};
}
