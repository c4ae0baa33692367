// Any bytes as a BMFont descriptor (both fonts), as a fonts list and as text styles; each
// font lays out and draws texts on the recording backend.
#include <cstdint>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>

#include "engine/graphics/ZC_FONT.h"
#include "engine/graphics/ZC_FONT_LIBRARY.h"
#include "engine/graphics/ZC_GUI_FONT.h"
#include "engine/graphics/ZS_TEXT_STYLE.h"
#include "engine/render/ZS_TEXTURE.h"
#include "engine/text/Utf8.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/ProcessScene.h"

namespace {

const char* const kFontNames[] = {"title", "button", "body", "small", "clue", "gui"};

// The files are written and mounted on the first call only; later calls return the same
// repository.
testkit::TestRepository& Resources() {
    static testkit::TestRepository& resources = []() -> testkit::TestRepository& {
        testkit::TestRepository& s = testkit::ProcessScene().resources;
        // The shipped descriptors over small textures of the shipped names.
        s.CopyShipped("data/share/font/fonts.xml");
        for (const char* name : kFontNames) {
            s.CopyShipped(std::string("data/share/font/font_") + name + ".xml");
            s.WritePng(std::string("data/share/font/font_") + name + ".png", 32, 16);
        }
        s.Mount("data/share/font");
        return s;
    }();
    return resources;
}

// Runs the drawing inside one frame of the recording device.
template <class Draw>
void Frame(Draw&& draw) {
    testkit::ProcessScene().device.Record(draw);
}

// The first text of the document, so that the fuzzer also picks what is drawn.
std::wstring DocumentText(const pugi::xml_document& document) {
    pugi::xpath_node found = document.select_node("//text()");
    std::string text = found ? found.node().value() : "";
    // This counts bytes, so it can cut a UTF-8 sequence in two; Utf8ToWide then ends the text with
    // U+FFFD.
    if (text.size() > 200) text.resize(200);
    return ZAR::Utf8ToWide(text);
}

// Measures and lays out before drawing. The fixed text mixes ASCII, two letters beyond ASCII,
// punctuation, a line break and a tab, so these are tried whatever the document's own text holds.
void DrawWith(ZAR::ZC_FONT& font, const std::wstring& text) {
    const std::wstring fixed = L"Aa\u00e9\u0416 09.,!|?\n\tZ";
    font.MeasureLine(text);
    font.LayoutRects(fixed);
    Frame([&] {
        // Takes the alignments 0, 4 and 8, and leaves the font at 8 for the formatted text below.
        for (int alignment = 0; alignment < 9; alignment += 4) {
            font.alignment = alignment;
            font.DrawText(10.0f, 20.0f, fixed);
            font.DrawText(-5.0f, 3.0f, text);
        }
        // The arguments follow the conversions in order and kind: a text, an integer and a double.
        font.DrawFormat(0.0f, 0.0f, L"%s %d %.2f", {text.c_str(), 42, 1.5});
    });
}

// Loads one descriptor three times over one texture: as a ZC_FONT with 600 and then 4 as the last
// argument, and as a ZC_GUI_FONT. A ZC_FONT that fails to load is not drawn, while the ZC_GUI_FONT
// reports no result and is always used.
void ReadDescriptor(const pugi::xml_document& document, const std::wstring& text) {
    ZAR::ZS_TEXTURE* texture = testkit::ProcessScene().device.Device().CreateTexture(64, 32);
    ZAR::ZC_FONT font;
    if (font.Load(document.document_element(), texture, 600)) DrawWith(font, text);
    ZAR::ZC_FONT small;
    if (small.Load(document.document_element(), texture, 4)) DrawWith(small, text);

    ZAR::ZC_GUI_FONT gui(document.document_element(), texture);
    gui.MeasureLine(text);
    gui.AlignOffsetX(text);
    gui.AlignOffsetY(text);
    Frame([&] {
        gui.DrawText(3, 4, text);
        gui.DrawText(0, 0, L"Aa\u00e9?\u0416");
        // Changed between draws, so the texts above use the spacing the font was built with and
        // the one below uses 2.5.
        gui.letterSpacing = 2.5f;
        gui.DrawFormat(1, 2, L"%s|%d", {text.c_str(), -7});
    });
    // The three fonts share this texture, so it is released after the last of them has drawn.
    testkit::ProcessScene().device.Device().ReleaseTexture(texture);
}

void ReadListAndStyles(const pugi::xml_document& document, const std::wstring& text) {
    ZAR::ZC_FONT_LIBRARY library;
    try {
        // The first fatal load error ends the loop, so later lists are skipped; the styles below
        // are still tried against the library as it then stands.
        for (pugi::xml_node fonts : document.children("fonts")) library.LoadFonts(fonts);
    } catch (const testkit::FatalLoad&) {
    }
    int styles = 0;
    for (pugi::xpath_node found : document.select_nodes("//*[@fntName]")) {
        // Styles that fail to load count as well, so at most 16 elements are tried however many
        // the document has.
        if (++styles > 16) break;
        ZAR::ZS_TEXT_STYLE style;
        // style.font is used only after a successful load.
        if (!style.Load(found.node(), &library)) continue;
        style.font->color = style.color;
        style.font->alignment = style.alignment;
        DrawWith(*style.font, text);
    }
    // Stands outside the try block, so it also runs after a caught load error, and after the last
    // style has drawn.
    library.ReleaseTextures();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Resources();
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    const std::wstring text = DocumentText(document);
    ReadDescriptor(document, text);
    ReadListAndStyles(document, text);
    // The fonts and the library are locals of the two calls above, so they are gone before the
    // collection runs.
    Resources().Repository().CollectResourceGarbage();
    return 0;
}
