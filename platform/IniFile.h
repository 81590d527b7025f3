#pragma once

#include <map>
#include <string>
#include <string_view>

/// A text file of [sections] and key=value lines, as written on Windows or anywhere else. Letter
/// case does not matter in the names, and of two like sections or keys the first one counts.
class TIniFile {
public:
    /// A file that does not exist has no keys. Throws EStreamError for one that cannot be read.
    explicit TIniFile(const std::string& FileName);

    /// The value without the blanks around it, but with any quotation marks; empty when missing.
    std::string ReadString(std::string_view Section, std::string_view Key) const;

private:
    using Keys = std::map<std::string, std::string>;
    std::map<std::string, Keys> Sections;
};
