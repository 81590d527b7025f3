/*
 * Passes a descriptor from owner to owner and closes it with the last one.
 */
#include "FileHandle.h"

#include <unistd.h>
#include <utility>

FileHandle::FileHandle(FileHandle&& Other) noexcept
    : Descriptor(std::exchange(Other.Descriptor, -1))
{
}

FileHandle& FileHandle::operator=(FileHandle&& Other) noexcept
{
    // Other takes the old descriptor and closes it when it is destroyed.
    std::swap(Descriptor, Other.Descriptor);
    return *this;
}

FileHandle::~FileHandle()
{
    if (Descriptor >= 0)
        close(Descriptor);
}
