#include "Text.h"

#include <array>
#include <ctime>

std::string LowerCase(std::string_view Text)
{
    std::string Lower(Text);
    for (char& Letter : Lower)
        if (Letter >= 'A' && Letter <= 'Z')
            Letter = static_cast<char>(Letter - 'A' + 'a');
    return Lower;
}

std::string NowAsText()
{
    const std::time_t Now = std::time(nullptr);
    std::tm Local{};
    localtime_r(&Now, &Local);
    std::array<char, 128> Text{};
    return {Text.data(), std::strftime(Text.data(), Text.size(), "%x %X", &Local)};
}
