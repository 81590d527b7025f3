/*
 * Composes the text of a failed file operation and turns exceptions into words for the user.
 */
#include "Errors.h"

#include <new>
#include <system_error>

EStreamError::EStreamError(const std::string& Verb, const std::string& FileName, int ErrorCode)
    : std::runtime_error("Cannot " + Verb + " file \"" + FileName + "\". " +
                         std::generic_category().message(ErrorCode)),
      FileName(FileName), ErrorCode(ErrorCode)
{
}

std::string ErrorText(const std::exception& Error)
{
    // The library chooses the text of bad_alloc, so it gets a plain one here.
    return dynamic_cast<const std::bad_alloc*>(&Error) ? "Out of memory" : Error.what();
}
