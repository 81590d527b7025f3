/*
 * Helpers for text held as bytes: letter case, blanks, numbers, encodings and the current time.
 * SequenceLength is the base of the encoding part: ToUtf8 uses it to decide whether text needs
 * converting at all, and CutToFit to avoid cutting a character in two.
 */
#include "Text.h"

#include <array>
#include <bit>
#include <charconv>
#include <ctime>
#include <filesystem>

namespace {

/// Where Windows-1252 differs from the first 256 characters of Unicode: the bytes 0x80 to 0x9F.
constexpr std::u16string_view Windows1252 = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
// ToUtf8 uses the byte minus 0x80 as index, so there must be one character for each of the 32
// bytes.
static_assert(Windows1252.size() == 32);

/// The length of the well-formed UTF-8 sequence that Bytes begins with, or 0.
size_t SequenceLength(std::string_view Bytes)
{
    // Bytes must not be empty. The number of leading one bits is the length, with none for ASCII;
    // a single one marks a continuation byte, which cannot come first.
    const auto First = static_cast<uint8_t>(Bytes.front());
    const auto Length = static_cast<size_t>(std::countl_one(First));
    if (Length == 0)
        return 1;
    if (Length == 1 || Length > 4 || Length > Bytes.size())
        return 0;

    // For 0xC3 0xA9 the mask 0x1F leaves 3, and 3 << 6 | 0x29 makes 0xE9.
    char32_t Code = First & (0x7FU >> Length);
    for (const char Next : Bytes.substr(1, Length - 1)) {
        if ((Next & 0xC0) != 0x80)
            return 0;
        Code = Code << 6 | (Next & 0x3F);
    }
    // A code below the lowest for its length has been written with too many bytes, as in 0xC0
    // 0x80.
    constexpr std::array<char32_t, 3> Lowest = {0x80, 0x800, 0x10000};
    const bool IsSurrogate = Code >= 0xD800 && Code <= 0xDFFF;
    return Code >= Lowest[Length - 2] && Code <= 0x10FFFF && !IsSurrogate ? Length : 0;
}

bool IsUtf8(std::string_view Bytes)
{
    while (!Bytes.empty()) {
        const size_t Length = SequenceLength(Bytes);
        if (Length == 0)
            return false;
        Bytes.remove_prefix(Length);
    }
    return true;
}

} // namespace

// Changes only the letters A to Z, so the bytes of UTF-8 sequences stay whole.
std::string LowerCase(std::string_view Text)
{
    std::string Lower(Text);
    for (char& Letter : Lower)
        if (Letter >= 'A' && Letter <= 'Z')
            Letter = static_cast<char>(Letter - 'A' + 'a');
    return Lower;
}

std::string_view Trim(std::string_view Text)
{
    constexpr std::string_view Blanks = " \t\r\n";
    Text.remove_prefix(std::min(Text.find_first_not_of(Blanks), Text.size()));
    // For nothing but blanks the search gives npos, and adding 1 wraps it to 0.
    return Text.substr(0, Text.find_last_not_of(Blanks) + 1);
}

std::optional<int64_t> ParseWholeNumber(std::string_view Text, int Base)
{
    const bool Negative = Text.starts_with('-');
    if (Negative || Text.starts_with('+'))
        Text.remove_prefix(1);

    uint64_t Magnitude = UINT64_MAX; // left as it is by a number too large to hold
    const char* const End = Text.data() + Text.size();
    // An unsigned from_chars takes no sign, so "--5" fails here, as does anything left after the
    // digits.
    if (Text.empty() || std::from_chars(Text.data(), End, Magnitude, Base).ptr != End)
        return std::nullopt;
    // Too large a number becomes INT64_MAX, or -INT64_MAX after a minus, so the negation cannot
    // overflow.
    const auto Number = static_cast<int64_t>(std::min<uint64_t>(Magnitude, INT64_MAX));
    return Negative ? -Number : Number;
}

std::string ToUtf8(std::string_view Bytes)
{
    if (IsUtf8(Bytes))
        return std::string(Bytes);
    std::u16string Wide;
    for (const char Each : Bytes) {
        const auto Byte = static_cast<uint8_t>(Each);
        Wide += Byte >= 0x80 && Byte <= 0x9F ? Windows1252[Byte - 0x80U] : char16_t{Byte};
    }
    // A path is the standard library's one converter that is not deprecated.
    return std::filesystem::path(Wide).string();
}

std::string_view CutToFit(std::string_view Text, size_t Limit)
{
    size_t Kept = 0;
    while (Kept < Text.size()) {
        // A malformed byte counts as a character of its own, or the loop would not advance. With a
        // limit of 2, "aé" is cut to "a", since é would end at 3.
        const size_t Next = Kept + std::max<size_t>(SequenceLength(Text.substr(Kept)), 1);
        if (Next > Limit)
            break;
        Kept = Next;
    }
    return Text.substr(0, Kept);
}

std::string NowAsText()
{
    const std::time_t Now = std::time(nullptr);
    std::tm Local{};
    localtime_r(&Now, &Local);
    std::array<char, 128> Text{};
    // strftime gives the length without the closing zero, or 0 if the text does not fit, which
    // makes an empty string.
    return {Text.data(), std::strftime(Text.data(), Text.size(), "%x %X", &Local)};
}
