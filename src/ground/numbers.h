#pragma once
#include <optional>
#include <string_view>

// The whole text as a decimal double, read as std::from_chars reads it (no spaces, no
// '+', no hex prefix; "inf" and "nan" pass). Empty when the text is anything else.
// The browser's and the phone's C++ libraries have no from_chars for floats; this
// reads the same texts the same way there.
std::optional<double> ParseDouble(std::string_view text);
