#include "ui/lang_text.h"

#include "engine/widget.h"
#include "lang/lang_utils.h"

eng::Label& LangText(eng::Widget& widget, LangID langID) {
  eng::Label& label = widget.label ? *widget.label : widget.AddLabel();
  label.text = LangUtils::localizedText(langID);
  return label;
}
