#pragma once

#include "Records.h"

/// Reads one sample's points; those past the end of the file are silence. Throws EFOpenError,
/// EReadError or std::bad_alloc.
TWave ReadPoints(const PointsPlace& Place);

/// What the user is told when the file that holds a sample's points cannot be opened.
std::string CouldNotOpenText(const std::string& FileName);
