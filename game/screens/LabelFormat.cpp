/*
 * Takes a format from the label on the first fill and reuses it, since SetText then overwrites the
 * label's own text.
 */
#include "game/screens/LabelFormat.h"

#include <vector>

#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/text/Utf8.h"

void LabelFormat::Fill(ZAR::ZC_GUI_WLABEL* label, std::initializer_list<ZAR::FormatArg> args) {
    if (!label || capacity_ == 0) return;
    if (!kept_) {
        format_ = label->Text();
        kept_ = true;
    }
    std::vector<wchar_t> buffer(capacity_, L'\0');
    // The size passed includes the terminator.
    ZAR::FormatWideV(buffer.data(), buffer.size(), format_.c_str(), args.begin(), args.size());
    label->SetText(ZAR::WideToUtf8(buffer.data()));
}
