/*
 * Converts between strings and fixed name fields, zeroing the whole field before each copy.
 */
#include "Sf2Format.h"

#include <algorithm>

void SetName20(Name20& Field, std::string_view Text)
{
    Field.fill('\0');
    Text.substr(0, Text.find('\0')).copy(Field.data(), Field.size());
}

std::string GetName20(const Name20& Field)
{
    return {Field.begin(), std::ranges::find(Field, '\0')};
}
