#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Lowers the letters A to Z only, so the result does not depend on the locale.
std::string LowerCase(std::string_view Text);

/// The text without the blanks, tabs and line ends around it.
std::string_view Trim(std::string_view Text);

/// The number that the whole text spells, with or without a sign. One too large to hold gives the
/// largest of its sign.
std::optional<int64_t> ParseWholeNumber(std::string_view Text, int Base = 10);

/// Names in banks and scripts declare no encoding: what is not UTF-8 is taken for Windows-1252.
std::string ToUtf8(std::string_view Bytes);

/// As much of the text's beginning as fits in Limit bytes without splitting a UTF-8 character.
std::string_view CutToFit(std::string_view Text, size_t Limit);

/// The local date and time, as the user's locale writes them.
std::string NowAsText();
