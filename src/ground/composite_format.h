#pragma once
#include <span>
#include <string>
#include <string_view>

// Texts in this game are written as .NET-style composite formats: "{0}", "{0,2:d}",
// "{1,-3}", "{0:f4}", "{0:d2}". fmt speaks a close dialect; this turns one into the other
// so the texts can stay as they are written everywhere else.
// .NET ignores a numeric format on an argument that is text ("{1,3:d}" with a string
// still aligns it); `textArgs[i]` says argument i is text, so its format is dropped.
// Returns false (and leaves `out` unspecified) for a malformed format.
bool toFmtFormat(std::string_view composite, std::string& out, std::span<const bool> textArgs = {});
