#pragma once

#include <string>
#include <string_view>

/// Lowers the letters A to Z only, so the result does not depend on the locale.
std::string LowerCase(std::string_view Text);

/// The local date and time, as the user's locale writes them.
std::string NowAsText();
