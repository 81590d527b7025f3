#pragma once

/// Owns one of the operating system's file descriptors; false when opening it failed.
class FileHandle {
public:
    explicit FileHandle(int Descriptor = -1) : Descriptor(Descriptor) {}
    FileHandle(FileHandle&& Other) noexcept;
    FileHandle& operator=(FileHandle&& Other) noexcept;
    ~FileHandle();

    explicit operator bool() const { return Descriptor >= 0; }
    int Get() const { return Descriptor; }

private:
    int Descriptor;
};
