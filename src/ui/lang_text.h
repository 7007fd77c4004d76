#pragma once
#include "lang/lang_id.h"

namespace eng {
class Widget;
struct Label;
}  // namespace eng

// A caption that shows one text of the text table in the device language (which is
// fixed for the life of the process, so the text is set once).
eng::Label& LangText(eng::Widget& widget, LangID langID);
