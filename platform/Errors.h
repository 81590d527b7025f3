#pragma once

#include <stdexcept>
#include <string>

/// A file operation failed. The text is fit to show: it names the file and the system's reason.
class EStreamError : public std::runtime_error {
public:
    EStreamError(const std::string& Verb, const std::string& FileName, int ErrorCode);

    std::string FileName;
    int ErrorCode;
};

struct EFOpenError : EStreamError {
    EFOpenError(const std::string& Name, int Code) : EStreamError("open", Name, Code) {}
};

struct EFCreateError : EStreamError {
    EFCreateError(const std::string& Name, int Code) : EStreamError("create", Name, Code) {}
};

struct EReadError : EStreamError {
    EReadError(const std::string& Name, int Code) : EStreamError("read", Name, Code) {}
};

struct EWriteError : EStreamError {
    EWriteError(const std::string& Name, int Code) : EStreamError("write", Name, Code) {}
};

/// A finished file could not take its target's name.
struct EReplaceError : EStreamError {
    EReplaceError(const std::string& Name, int Code) : EStreamError("replace", Name, Code) {}
};

/// A file is no longer what it was when positions in it were noted. The text is fit to show.
struct EFileChanged : std::runtime_error {
    explicit EFileChanged(const std::string& Name)
        : runtime_error("The file \"" + Name + "\" has changed since it was opened or saved.")
    {
    }
};

/// What to tell the user about an error.
std::string ErrorText(const std::exception& Error);
