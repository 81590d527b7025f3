/*
 * Reads the whole file at once and sorts its lines into a map of sections, each a map of keys.
 * Names are stored in lower case and looked up in lower case, and later lookups do not touch the
 * file again.
 */
#include "IniFile.h"

#include "FileNames.h"
#include "InputFile.h"
#include "Text.h"

namespace {

constexpr size_t ValueLimit = 2047;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string ReadWhole(const std::string& FileName)
{
    const InputFile File(FileName);
    std::string Text(File.Size(), '\0');
    // The file may have shrunk since its size was taken, so the text is cut to what was read.
    Text.resize(File.ReadAt(0, std::as_writable_bytes(std::span(Text))));
    return Text;
}

} // namespace

TIniFile::TIniFile(const std::string& FileName)
{
    const std::string Text = FileExists(FileName) ? ReadWhole(FileName) : "";
    std::string_view Rest = Text;
    if (Rest.starts_with(ByteOrderMark))
        Rest.remove_prefix(ByteOrderMark.size());

    Keys* Current = nullptr;
    while (!Rest.empty()) {
        // Without a line end the rest of the text is the line. "\r\n" ends a line at "\r" and
        // leaves an empty one, which is ignored.
        const size_t End = std::min(Rest.find_first_of("\r\n"), Rest.size() - 1);
        const std::string_view Line = Trim(Rest.substr(0, End + 1));
        Rest.remove_prefix(End + 1);

        const size_t Equals = Line.find('=');
        if (Line.starts_with('[')) {
            // A missing "]" gives a huge count, so the name runs to the end of the line.
            const std::string_view Name = Trim(Line.substr(1, Line.find(']') - 1));
            const auto [Section, IsFirst] = Sections.try_emplace(LowerCase(Name));
            // Null makes the lines of a repeated section fall away, like those before the first
            // section.
            Current = IsFirst ? &Section->second : nullptr;
        } else if (Current && !Line.starts_with(';') && Equals != std::string_view::npos) {
            Current->try_emplace(LowerCase(Trim(Line.substr(0, Equals))),
                                 Trim(Line.substr(Equals + 1)).substr(0, ValueLimit));
        }
    }
}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Key) const
{
    const auto Found = Sections.find(LowerCase(Section));
    if (Found == Sections.end())
        return {};
    const auto Entry = Found->second.find(LowerCase(Key));
    return Entry == Found->second.end() ? "" : Entry->second;
}
