/*
 * Checks that ToUtf8 keeps valid UTF-8 as it is and reads other text byte by byte as Windows-1252,
 * including sequences that merely resemble UTF-8.
 */
#include "Text.h"

#include <gtest/gtest.h>

TEST(Text, WhatIsNotUtf8IsWindows1252)
{
    const std::pair<const char*, const char*> Cases[] = {
        {"Flûte ♪ 🎹", "Flûte ♪ 🎹"},   {"Fl\xFBte \x80\x92\x9F", "Flûte €’Ÿ"},
        {"cut \xC3", "cut Ã"},        {"\xC0\xAF", "À¯"}, // an overlong "/"
        {"\xED\xB0\xB1", "í°±"},                          // a surrogate
        {"\xF5\xB0\xB1\xB2", "õ°±²"},                     // past the end of Unicode
    };
    for (const auto& [Bytes, Shown] : Cases)
        EXPECT_EQ(ToUtf8(Bytes), Shown);
}
