/*
 * Turns XML widget descriptions into owned widget trees. LoadGuiObject matches an element's name
 * against the reader table and calls that kind's reader, which checks the required attributes,
 * constructs the widget and applies the kind's own settings and the shared ones.
 * ApplyCommonGuiAttributes reads "CONTEXT" and comes back into LoadGuiObject for its child
 * elements, so the tree grows by recursion, bounded by a per-thread depth counter. LoadGuiScene
 * starts the same path for a whole scene, and LocalizeLabels walks a built tree to swap its label
 * texts.
 */
#include "engine/gui/GuiReader.h"

#include <array>
#include <cstdio>
#include <string>

#include "engine/gui/GuiValues.h"
#include "engine/gui/InputWidgetReaders.h"
#include "engine/gui/ZCGUI_PageNumber.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_CHECKBOX5.h"
#include "engine/gui/ZC_GUI_CHECKBOX_IOS.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/gui/ZC_GUI_PANEL.h"
#include "engine/gui/ZC_GUI_PANEL9.h"
#include "engine/gui/ZC_GUI_SCENE.h"
#include "engine/gui/ZC_GUI_WLABEL.h"
#include "engine/resources/ZC_STRING_TABLE.h"
#include "engine/text/Utf8.h"

namespace ZAR {

namespace {

// Finishes a reader: the shared settings, then the widget goes to the caller.
template <class Widget>
std::unique_ptr<ZC_GUI_OBJECT> Finish(std::unique_ptr<Widget> widget, const pugi::xml_node& e) {
    ApplyCommonGuiAttributes(*widget, e);
    return widget;
}

std::unique_ptr<ZC_GUI_OBJECT> ReadLabel(const pugi::xml_node& e) {
    if (!RequireGuiAttributes(e, {"ID", "FONT_TEXTURE", "FONT"})) return nullptr;
    auto label = std::make_unique<ZC_GUI_WLABEL>(GuiInt(e, "ID"), GuiString(e, "FONT"),
                                                 GuiString(e, "FONT_TEXTURE"),
                                                 Utf8ToWide(GuiString(e, "TEXT")));
    label->lineHeight = GuiUnsigned(e, "LINE_HEIGHT", 0);
    label->font.alignment = GuiInt(e, "HOT_SPOT", 4);
    // Here "FONT_COLOR" is one hexadecimal number with alpha in the top byte: FFFF0000 is opaque
    // red, while FF0000 has alpha 0. The line box and the list box read the same attribute name as
    // four decimal numbers.
    label->font.color = GuiHexColor(e, "FONT_COLOR", 0xFFFFFFFFu);
    return Finish(std::move(label), e);
}

std::unique_ptr<ZC_GUI_OBJECT> ReadImage(const pugi::xml_node& e) {
    if (!RequireGuiAttributes(e, {"ID"})) return nullptr;
    auto image = std::make_unique<ZC_GUI_IMAGE>(e);
    image->event.id = GuiInt(e, "ID");
    return Finish(std::move(image), e);
}

std::unique_ptr<ZC_GUI_OBJECT> ReadButton(const pugi::xml_node& e) {
    if (!RequireGuiAttributes(e, {"ID", "TEXTURE"})) return nullptr;
    // A present "ENABLE" that is not true leaves it disabled (state 4) through the shared step.
    return Finish(std::make_unique<ZC_GUI_BUTTON5>(GuiInt(e, "ID"), GuiString(e, "TEXTURE")), e);
}

// The last "SCRIPTS" child whose "EVENT" is exactly "GRAB" and whose text names a script gives
// the panel its grab callback record (no function until the owner installs one).
void ReadGrabScript(ZC_GUI_PANEL& panel, const pugi::xml_node& e) {
    // Without a "SCRIPTS" child pugixml gives a null node, whose child range is empty, so the loop
    // does nothing.
    for (pugi::xml_node script : e.child("SCRIPTS").children()) {
        if (script.type() != pugi::node_element) continue;
        const pugi::xml_attribute kind = script.attribute("EVENT");
        const std::string text = script.text().as_string();
        if (!kind || text.empty() || std::string(kind.value()) != "GRAB") continue;
        // A later match replaces the record of an earlier one, which the unique_ptr frees.
        panel.grabCallback = std::make_unique<ZS_CALLBACK>();
        panel.grabCallback->name = text;
        // The raw address stays valid when the reader hands its unique_ptr on, because the panel
        // itself does not move. The panel owns the record, so the record cannot outlive it through
        // this pointer.
        panel.grabCallback->userValue = reinterpret_cast<intptr_t>(&panel);
    }
}

std::unique_ptr<ZC_GUI_OBJECT> ReadPanel(const pugi::xml_node& e) {
    if (!RequireGuiAttributes(e, {"ID", "TEXTURE"})) return nullptr;
    auto panel = std::make_unique<ZC_GUI_PANEL>(GuiInt(e, "ID"), GuiString(e, "TEXTURE"));
    // A plain panel is movable unless "MOVABLE" says otherwise; the nine-slice panel below has the
    // opposite default.
    panel->movable = GuiBool(e, "MOVABLE", true);
    ApplyCommonGuiAttributes(*panel, e);
    ReadGrabScript(*panel, e);
    return panel;
}

std::unique_ptr<ZC_GUI_OBJECT> ReadPanel9(const pugi::xml_node& e) {
    if (!RequireGuiAttributes(e, {"ID"})) return nullptr;
    static const char* const kParts[ZC_GUI_PANEL9::kParts] = {
        "TX_1_1", "TX_1_2", "TX_1_3", "TX_2_1", "TX_2_2", "TX_2_3", "TX_3_1", "TX_3_2", "TX_3_3"};
    std::array<std::string, ZC_GUI_PANEL9::kParts> names;
    // names[i] belongs to kParts[i], so the order of the list above is the order the constructor
    // receives. No part is required: a missing one is passed on as an empty name without a
    // message.
    for (int i = 0; i < ZC_GUI_PANEL9::kParts; ++i) names[i] = GuiString(e, kParts[i]);
    auto panel = std::make_unique<ZC_GUI_PANEL9>(GuiInt(e, "ID"), names);
    panel->movable = GuiBool(e, "MOVABLE", false);
    return Finish(std::move(panel), e);
}

std::unique_ptr<ZC_GUI_OBJECT> ReadCheckBox(const pugi::xml_node& e) {
    if (!RequireGuiAttributes(e, {"ID", "TEXTURE"})) return nullptr;
    return Finish(std::make_unique<ZC_GUI_CHECKBOX5>(GuiInt(e, "ID"), GuiString(e, "TEXTURE")), e);
}

std::unique_ptr<ZC_GUI_OBJECT> ReadSwitch(const pugi::xml_node& e) {
    if (!RequireGuiAttributes(e, {"ID", "TX_PANEL", "TX_BTN"})) return nullptr;
    return Finish(std::make_unique<ZC_GUI_CHECKBOX_IOS>(GuiInt(e, "ID"), GuiString(e, "TX_PANEL"),
                                                        GuiString(e, "TX_BTN")),
                  e);
}

// Compared in this order. The kinds without a reader are built by a later part of the
// toolkit; until then their elements are skipped with a message.
constexpr std::array<GuiReaderRow, 13> kReaders = {{
    {"WLABEL", &ReadLabel},
    {"IMAGE", &ReadImage},
    {"BUTTON5", &ReadButton},
    {"PANEL", &ReadPanel},
    {"PANEL9", &ReadPanel9},
    {"CHECKBOX", &ReadCheckBox},
    {"CHECKBOX_IOS", &ReadSwitch},
    {"LINEBOX", &ReadLineBox},
    {"LISTBOX", &ReadListBox},
    {"PROGRESS_BAR", &ReadProgressBar},
    {"SLIDER13", &ReadSlider13},
    {"SIMPLESLIDER", &ReadSimpleSlider},
    {"PAGE_NUMBER", &ZCGUI_PageNumber::Read},
}};

char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameNameIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (FoldCase(*a) != FoldCase(*b)) return false;
    // Equal only when both names ended together: "PANEL" against "PANEL9" leaves the terminator
    // against '9' and gives false, so a name that merely begins another is no match.
    return *a == *b;
}

const GuiReaderRow* FindRow(const char* name) {
    for (const GuiReaderRow& row : kReaders)
        if (SameNameIgnoringCase(row.element, name)) return &row;
    return nullptr;
}

// How deep "CONTEXT" elements nest on this thread's present read. Deeper trees than any
// screen needs are cut, so that a hostile description cannot exhaust the stack of the reader
// (or of the dispatches and the drawing later).
thread_local int t_contextDepth = 0;

void AttachContext(ZC_GUI_OBJECT& widget, const pugi::xml_node& element,
                   const pugi::xml_node& context) {
    // The counter holds the levels already open, so with kMaxGuiDepth at 64 the 64th nested
    // "CONTEXT" is still read (counter 63) and the 65th is refused. The widget that carries the
    // refused element is kept, without these children.
    if (t_contextDepth >= kMaxGuiDepth) {
        ReportGuiElement(element, "\"CONTEXT\" nested deeper than " + std::to_string(kMaxGuiDepth) +
                                      " levels; its widgets are skipped");
        return;
    }
    ++t_contextDepth;
    for (pugi::xml_node child : context.children()) {
        if (child.type() != pugi::node_element) continue;
        widget.AttachChild(LoadGuiObject(child));
    }
    --t_contextDepth;
}

}  // namespace

std::span<const GuiReaderRow> GuiReaderTable() {
    return kReaders;
}

std::unique_ptr<ZC_GUI_OBJECT> LoadGuiObject(const pugi::xml_node& element) {
    if (element.type() != pugi::node_element) return nullptr;
    const GuiReaderRow* row = FindRow(element.name());
    if (!row) {
        ReportGuiElement(element, "not a widget kind; skipped");
        return nullptr;
    }
    if (!row->read) {
        ReportGuiElement(element, "this kind of widget is not built yet; skipped");
        return nullptr;
    }
    return row->read(element);
}

void ApplyCommonGuiAttributes(ZC_GUI_OBJECT& widget, const pugi::xml_node& element) {
    GuiTransform(element, "TRANSFORM", widget.transform);
    ZS_VECTOR2i pair;
    // GuiPair returns true for a malformed child too, with 0 0, so a "SIZE" of "100" calls
    // SetSize(0, 0). An absent child returns false, so a pair left over from "SIZE" is not taken
    // for a position.
    if (GuiPair(element, "SIZE", pair)) widget.SetSize(pair.x, pair.y);
    if (GuiPair(element, "POSITION", pair))
        widget.SetPosition(static_cast<float>(pair.x), static_cast<float>(pair.y), 0.0f);
    if (pugi::xml_node context = element.child("CONTEXT")) AttachContext(widget, element, context);
    // Tested for presence first, because GuiBool would read a missing attribute as false and so
    // disable the widget.
    if (element.attribute("ENABLE")) widget.SetEnabled(GuiBool(element, "ENABLE"));
    if (element.attribute("VISIBLE")) widget.SetVisible(GuiBool(element, "VISIBLE"));
}

void LoadGuiScene(ZC_GUI_SCENE& scene, const pugi::xml_node& element) {
    if (!scene.root) scene.root = std::make_unique<ZC_GUI_OBJECT>(0);
    scene.root->ClearChildren();
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        scene.root->AttachChild(LoadGuiObject(child));
    }
    scene.RebuildLevels();
}

void LocalizeLabels(ZC_GUI_OBJECT* widget, const ZC_STRING_TABLE* table) {
    if (!widget || !table) return;
    // The cast also accepts classes derived from the label, so the type test narrows it to objects
    // marked GUI_TYPE_WLABEL; others are not retexted here, but their children are still visited.
    // The present text, converted to UTF-8, is the lookup key, so a second pass looks up the
    // already translated text.
    if (auto* label = dynamic_cast<ZC_GUI_WLABEL*>(widget);
        label && widget->type == GUI_TYPE_WLABEL)
        label->SetText(table->Lookup(WideToUtf8(label->Text())));
    for (ZC_GUI_OBJECT* child : widget->Children()) LocalizeLabels(child, table);
}

}  // namespace ZAR
