/*
 * Builds a text line, a list box, a progress bar and two kinds of slider from their XML elements.
 * Each reader checks the required attributes, constructs the widget, applies the kind's own
 * settings and ends with ApplyCommonGuiAttributes, so size, position, children and the enabled and
 * visible states reach an already configured widget. Optional settings mostly use the widget's
 * present value as their default or are skipped when absent, which leaves the constructor's choice
 * in force.
 */
#include "engine/gui/InputWidgetReaders.h"

#include <string>

#include "engine/gui/GuiReader.h"
#include "engine/gui/GuiValues.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_LISTBOX.h"
#include "engine/gui/ZC_GUI_PROGRESS_BAR.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/ZC_GUI_SLIDER13.h"
#include "engine/math/Vector.h"

namespace ZAR {

namespace {

// The attribute's text as blank-separated numbers; true when it holds at least `count` of
// them. Fewer give one stderr line, and the missing ones read as 0.
bool GuiFloats(const pugi::xml_node& element, const char* name, float* out, size_t count) {
    const std::string text = GuiString(element, name);
    const auto pieces = NumberPieces(text);
    // Every slot of out is written even when the text is short: "12" with a count of 2 gives 12
    // and 0, then the message and false.
    for (size_t i = 0; i < count; ++i) out[i] = i < pieces.size() ? PieceFloat(pieces[i]) : 0.0f;
    if (pieces.size() >= count) return true;
    ReportGuiElement(element, std::string("\"") + name + "\" value \"" + text + "\" needs " +
                                  std::to_string(count) + " numbers");
    return false;
}

// Each character is one byte of the attribute's text, as it stands (no UTF-8 decoding).
std::wstring BytesAsCharacters(const std::string& text) {
    std::wstring wide;
    // The unsigned loop variable keeps bytes above 127 from being sign-extended: 0xE9 becomes
    // character 0xE9. The UTF-8 pair C3 A9 becomes two characters.
    for (unsigned char c : text) wide.push_back(static_cast<wchar_t>(c));
    return wide;
}

// The last "SCRIPTS" child whose "EVENT" is exactly "VALUE_CHANGED" (an empty text counts)
// gives the slider its value-changed record, with the slider as its user value.
void ReadValueChangedScript(ZC_GUI_SLIDER13& slider, const pugi::xml_node& e) {
    for (pugi::xml_node script : e.child("SCRIPTS").children()) {
        if (script.type() != pugi::node_element) continue;
        if (std::string(script.attribute("EVENT").value()) != "VALUE_CHANGED") continue;
        slider.valueChangedCallback = std::make_unique<ZS_CALLBACK>();
        slider.valueChangedCallback->name = script.text().as_string();
        // The address of the heap object, which stays the same when the reader returns its
        // unique_ptr.
        slider.valueChangedCallback->userValue = reinterpret_cast<intptr_t>(&slider);
    }
}

}  // namespace

std::unique_ptr<ZC_GUI_OBJECT> ReadLineBox(const pugi::xml_node& e) {
    if (!RequireGuiAttributes(e, {"ID", "TEXTURE", "FONT", "FONT_TEXTURE"})) return nullptr;
    auto box = std::make_unique<ZC_GUI_LINEBOX>(GuiInt(e, "ID"), GuiString(e, "TEXTURE"),
                                                GuiString(e, "FONT_TEXTURE"),
                                                GuiString(e, "FONT"));
    // 0 means no limit.
    if (const uint32_t most = GuiUnsigned(e, "MAXLEN", 0)) box->maxCharacters = most;
    // Zero skips the assignment, so an absent or zero limit leaves the value the box was
    // constructed with.
    if (const int32_t widest = GuiInt(e, "MAXLENPIX", 0)) box->maxPixels = widest;
    // The box has no font yet: it refuses the text and keeps left alignment. So a described
    // box starts empty and left-aligned; the owner fills it.
    if (e.attribute("TEXT")) box->SetText(BytesAsCharacters(GuiString(e, "TEXT")));
    // The present value is the default, so without the attribute it is assigned back unchanged;
    // the colour below works the same way.
    box->blinkHalfPeriod = GuiFloat(e, "CARRY_BLINK_TIME", box->blinkHalfPeriod);
    box->SetTextColor(GuiDecimalColor(e, "FONT_COLOR", box->TextColor()));
    // Compared exactly, so "right" in lower case, an unknown word and a missing attribute all
    // request left.
    const std::string alignment = GuiString(e, "ALIGNMENT");
    box->SetAlignment(alignment == "RIGHT"    ? ZC_GUI_LINEBOX::kAlignRight
                      : alignment == "CENTER" ? ZC_GUI_LINEBOX::kAlignCentre
                                              : ZC_GUI_LINEBOX::kAlignLeft);
    if (pugi::xml_node area = e.child("INPUT_AREA")) {
        const std::string text = area.text().as_string();
        const auto pieces = NumberPieces(text);
        // All four numbers or none; numbers after the fourth are ignored.
        if (pieces.size() >= 4)
            box->SetInputArea(PieceFloat(pieces[0]), PieceFloat(pieces[1]), PieceFloat(pieces[2]),
                              PieceFloat(pieces[3]));
        else
            ReportGuiElement(e, "\"INPUT_AREA\" text \"" + text +
                                    "\" needs four numbers; the margins stay");
    }
    ApplyCommonGuiAttributes(*box, e);
    return box;
}

std::unique_ptr<ZC_GUI_OBJECT> ReadListBox(const pugi::xml_node& e) {
    if (!RequireGuiAttributes(
            e, {"ID", "LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE", "FONT", "FONT_TEXTURE"}))
        return nullptr;
    auto list = std::make_unique<ZC_GUI_LISTBOX>(
        GuiInt(e, "ID"), GuiString(e, "LIST_TEXTURE"), GuiString(e, "PANEL_TEXTURE"),
        GuiString(e, "SLIDER12_TEXTURE"), GuiString(e, "FONT_TEXTURE"), GuiString(e, "FONT"));
    for (pugi::xml_node item : e.child("ITEMS").children())
        if (item.type() == pugi::node_element) list->AddItem(item.text().as_string());
    if (e.attribute("VISIBLE_COUNT")) list->SetVisibleCount(GuiUnsigned(e, "VISIBLE_COUNT"));
    list->leftMargin = GuiInt(e, "LEFT_MARGIN", 0);
    list->upperMargin = GuiInt(e, "UPPER_MARGIN", 0);
    // The guard keeps the list's own colour when the attribute is absent. Opaque black, the
    // default handed over, is used when the attribute is there but holds fewer than four numbers.
    if (e.attribute("FONT_COLOR")) list->SetFontColor(GuiDecimalColor(e, "FONT_COLOR", 0xFF000000u));
    list->selectedColor = GuiDecimalColor(e, "FONT_SELECTED_COLOR", list->selectedColor);
    // The row texture needs its count: with either attribute missing, neither is used and no
    // message is given.
    if (e.attribute("ROW_TEXTURE") && e.attribute("DRAW_COUNT"))
        list->SetRowTexture(GuiString(e, "ROW_TEXTURE"), GuiUnsigned(e, "DRAW_COUNT"));
    // From here on: the rows "ITEMS" gave stay.
    list->maxRows = GuiUnsigned(e, "MAX_ROW", list->maxRows);
    ApplyCommonGuiAttributes(*list, e);
    return list;
}

std::unique_ptr<ZC_GUI_OBJECT> ReadProgressBar(const pugi::xml_node& e) {
    auto bar = std::make_unique<ZC_GUI_PROGRESS_BAR>();
    if (!RequireGuiAttributes(e, {"ID"})) return nullptr;
    bar->event.id = GuiInt(e, "ID");
    // Load gets the whole element before the shared settings are read, so a "SIZE" or "POSITION"
    // child is applied after it.
    bar->Load(e);
    ApplyCommonGuiAttributes(*bar, e);
    return bar;
}

std::unique_ptr<ZC_GUI_OBJECT> ReadSlider13(const pugi::xml_node& e) {
    if (!RequireGuiAttributes(e, {"ID", "TEXTURE", "START", "END"})) return nullptr;
    float start[2], end[2];
    // The results are ignored: a short "START" or "END" is reported, and the slider is still built
    // with 0 for the missing number.
    GuiFloats(e, "START", start, 2);
    GuiFloats(e, "END", end, 2);
    // The defaults stand in for absent attributes only: without "MAX" the value is 100, but "abc"
    // there is reported and gives 0. C++ leaves the order of evaluating these arguments open, so
    // several messages may come in any order.
    auto slider = std::make_unique<ZC_GUI_SLIDER13>(
        GuiInt(e, "ID"), GuiString(e, "TEXTURE"), GuiFloat(e, "BTN_DISTANCE", 1.5f),
        GuiFloat(e, "MIN", 0.0f), GuiFloat(e, "MAX", 100.0f), GuiFloat(e, "STEP", 5.0f),
        GuiFloat(e, "VALUE", 0.0f), start[0], start[1], end[0], end[1],
        GuiFloat(e, "RADIUS", 20.0f));
    ReadValueChangedScript(*slider, e);
    ApplyCommonGuiAttributes(*slider, e);
    return slider;
}

std::unique_ptr<ZC_GUI_OBJECT> ReadSimpleSlider(const pugi::xml_node& e) {
    if (!RequireGuiAttributes(e, {"PROGRESS", "RUNNER", "ID"})) return nullptr;
    // No range, step or start value is read for this slider, only its id, the two names and the
    // shared settings.
    auto slider = std::make_unique<ZC_GUI_SIMPLE_SLIDER>(
        GuiInt(e, "ID"), GuiString(e, "PROGRESS"), GuiString(e, "RUNNER"));
    ApplyCommonGuiAttributes(*slider, e);
    return slider;
}

}  // namespace ZAR
