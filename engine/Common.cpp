/*
 * Normalizes bank file names: one helper for comparing extensions, one for supplying them.
 */
#include "Common.h"

#include "FileNames.h"
#include "Text.h"

std::string LowerFileExt(std::string_view Name)
{
    return LowerCase(ExtractFileExt(Name));
}

std::string WithBankExt(std::string Name)
{
    return WithDefaultExt(std::move(Name), BankExt);
}
