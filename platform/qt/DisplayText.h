#pragma once

#include "Text.h"

#include <QString>

/// Bytes from a bank, a script or a file name, as they are shown.
inline QString DisplayText(std::string_view Bytes)
{
    return QString::fromStdString(ToUtf8(Bytes));
}
