// fontbake: bakes BMFont XML descriptors and PNG pages from TrueType fonts.
//
//   fontbake bake LIST.xml OUTDIR [--ttf-dir DIR]
//       bakes every font of the bake list into OUTDIR and writes OUTDIR/fonts.xml
//   fontbake one --ttf FILE --size PX --name NAME --out OUTDIR [--chars SPEC] [--hinting MODE]
//                [--kerning on|off]
//       bakes one font (no fonts list)
//   fontbake preview FONTDIR OUT.png [--text TEXT] [--kerning engine|carried|none] [--zoom N]
//       draws TEXT with every font of FONTDIR/fonts.xml, one line each, white and tinted;
//       --zoom magnifies the picture N times, pixel by pixel
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/fontbake/BakeList.h"
#include "tools/fontbake/BitmapFont.h"
#include "tools/fontbake/CharacterSet.h"
#include "tools/fontbake/FontBaker.h"
#include "tools/fontbake/FontsList.h"
#include "tools/fontbake/RgbaImage.h"
#include "tools/fontbake/TextPreview.h"

namespace fs = std::filesystem;
using namespace fontbake;

namespace {

// Mixes digits, punctuation, Cyrillic and accented Latin, so a gap in a font's character set shows
// up as "?" in the preview. The bytes must stay UTF-8, because Preview passes them to DecodeUtf8.
const char* kDefaultSample =
    "Nonogram 0123456789 | ? AVATAR Type — «Привет, ёжик!» Ça été Łódź ŽŠČ ÅÄÖ ñß…";

// Takes the stream as a parameter because requested help goes to standard output, while a usage
// error goes to standard error.
void PrintUsage(std::ostream& out) {
    out << "usage: fontbake bake LIST.xml OUTDIR [--ttf-dir DIR]\n"
           "       fontbake one --ttf FILE --size PX --name NAME --out OUTDIR [--chars SPEC]"
           " [--hinting none|light|full] [--kerning on|off]\n"
           "       fontbake preview FONTDIR OUT.png [--text TEXT] [--kerning engine|carried|none]"
           " [--zoom N]\n";
}

// Exit code 2 marks a wrong command line; Fail returns 1 for work that went wrong.
int Usage() {
    PrintUsage(std::cerr);
    return 2;
}

// Options after the positional arguments, as --key value pairs; a key not in known is refused.
bool ReadOptions(int argc, char** argv, int first, std::initializer_list<const char*> known,
                 std::map<std::string, std::string>& options) {
    for (int i = first; i < argc; i += 2) {
        std::string key = argv[i];
        // The rfind call tests for the "--" prefix. A key without a value ends the parse with
        // false; any following word counts as the value, even one that starts with "--".
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return false;
        key = key.substr(2);
        bool isKnown = false;
        for (const char* name : known) isKnown = isKnown || key == name;
        if (!isKnown) {
            std::cerr << "fontbake: unknown option --" << key << "\n";
            return false;
        }
        // A repeated option overwrites the earlier value.
        options[key] = argv[i + 1];
    }
    return true;
}

int Fail(const std::string& error) {
    std::cerr << "fontbake: " << error << "\n";
    return 1;
}

int Bake(int argc, char** argv) {
    std::map<std::string, std::string> options;
    // The argc test comes first, so argv[2] and argv[3] exist by the time they are used below.
    // Options start after these two positional arguments.
    if (argc < 4 || !ReadOptions(argc, argv, 4, {"ttf-dir"}, options)) return Usage();
    BakeList list;
    std::string error;
    if (!ReadBakeList(argv[2], list, error)) return Fail(error);
    // Without --ttf-dir the map lookup yields an empty string, which is what BakeAll receives.
    if (!BakeAll(list, argv[3], options["ttf-dir"], std::cout, error)) return Fail(error);
    return 0;
}

// Bakes a single font from options alone, which therefore start at argv[2]. All options are
// checked before the face is opened or the output folder is created.
int BakeOne(int argc, char** argv) {
    std::map<std::string, std::string> options;
    if (!ReadOptions(argc, argv, 2, {"ttf", "size", "name", "out", "chars", "hinting", "kerning"},
                     options)) {
        return Usage();
    }
    BakeList list;
    BakeEntry entry;
    entry.name = options["name"];
    entry.ttf = options["ttf"];
    // atoi gives 0 for text that is not a number, and the size check below turns that into a usage
    // error.
    entry.size = std::atoi(options["size"].c_str());
    // The optional settings replace the BakeEntry defaults only when given, so leaving one out
    // differs from passing an empty value.
    if (options.count("chars")) entry.chars = options["chars"];
    if (options.count("hinting") && !ParseHinting(options["hinting"], entry.hinting))
        return Usage();
    if (options.count("kerning")) {
        if (options["kerning"] != "on" && options["kerning"] != "off") return Usage();
        entry.kerning = options["kerning"] == "on";
    }
    if (entry.name.empty() || entry.ttf.empty() || entry.size <= 0 || options["out"].empty()) {
        return Usage();
    }
    // Padding, spacing and the page limit keep their BakeRequest defaults of 1, 1 and 2048.
    BakeRequest request;
    request.ttfPath = entry.ttf;
    request.pixelSize = entry.size;
    request.hinting = entry.hinting;
    request.kerning = entry.kerning;
    // The descriptor refers to the page by this name, so the PNG saved below must use the same
    // PageFileName result.
    request.pageFile = PageFileName(entry.name);
    std::string error;
    if (!ParseCharacterSet(entry.chars, request.codes, error)) return Fail(error);
    BakeResult result;
    if (!BakeFont(request, result, error)) return Fail(error);
    // Missing glyphs are reported but do not fail the bake. std::dec undoes std::hex, which would
    // otherwise stay set on the stream.
    for (char32_t code : result.missing) {
        std::cerr << "fontbake: no glyph for U+" << std::hex << static_cast<uint32_t>(code)
                  << std::dec << "\n";
    }
    fs::path out(options["out"]);
    std::error_code ec;
    // An existing folder is no error here; ec is set only when the folder cannot be created.
    fs::create_directories(out, ec);
    if (ec) return Fail(out.string() + ": " + ec.message());
    if (!result.font.WriteXml((out / DescriptorFileName(entry.name)).string(), error) ||
        !result.page.SavePng((out / PageFileName(entry.name)).string(), error)) {
        return Fail(error);
    }
    return 0;
}

// Loads every listed font with its page, builds a plain and a tinted line for each, and saves one
// picture. The first font that fails to load or check ends the run before anything is written.
int Preview(int argc, char** argv) {
    std::map<std::string, std::string> options;
    if (argc < 4 || !ReadOptions(argc, argv, 4, {"text", "kerning", "zoom"}, options)) return Usage();
    fs::path dir(argv[2]);
    std::string sample = options.count("text") ? options["text"] : kDefaultSample;
    KerningMode kerning = KerningMode::Engine;
    if (options.count("kerning")) {
        const std::string& mode = options["kerning"];
        if (mode == "carried") {
            kerning = KerningMode::Carried;
        } else if (mode == "none") {
            kerning = KerningMode::None;
        } else if (mode != "engine") {
            return Usage();
        }
    }
    std::string error;
    std::vector<FontsListEntry> entries;
    if (!ReadFontsList((dir / "fonts.xml").string(), entries, error)) return Fail(error);

    // PreviewLine holds raw pointers, so these vectors own the objects and must outlive
    // RenderPreview. Through unique_ptr each object keeps its address when a vector grows.
    std::vector<std::unique_ptr<BitmapFont>> fonts;
    std::vector<std::unique_ptr<RgbaImage>> pages;
    std::vector<PreviewLine> lines;
    for (const FontsListEntry& entry : entries) {
        auto font = std::make_unique<BitmapFont>();
        auto page = std::make_unique<RgbaImage>();
        // The folder part of the resource names is dropped; both files are looked for directly in
        // FONTDIR.
        if (!font->ReadXml((dir / EntryFileName(entry.xml)).string(), error) ||
            !page->LoadPng((dir / EntryFileName(entry.texture)).string(), error)) {
            return Fail(error);
        }
        std::vector<std::string> problems = font->Check();
        if (!problems.empty()) return Fail(entry.name + ": " + problems.front());
        // Glyph cells are given in pixels of a scaleW x scaleH page and are read without a bounds
        // check, so a page of another size must not reach RenderPreview.
        if (page->width != font->scaleW || page->height != font->scaleH) {
            return Fail(entry.name + ": the page is not scaleW x scaleH");
        }
        lines.push_back(
            {font.get(), page.get(), DecodeUtf8(entry.name + ": " + sample), 0xFFFFFF, kerning});
        fonts.push_back(std::move(font));
        pages.push_back(std::move(page));
    }
    // A tinted copy of each line shows that the glyphs take the vertex colour.
    size_t plain = lines.size();
    for (size_t i = 0; i < plain; ++i) {
        PreviewLine tinted = lines[i];
        tinted.rgb = 0xFFCC00;
        lines.push_back(tinted);
    }
    RgbaImage image = RenderPreview(lines, 0x444444, 8);
    int zoom = options.count("zoom") ? std::atoi(options["zoom"].c_str()) : 1;
    // Text that is not a number becomes 0 and is refused. The upper limit bounds the memory, as
    // the pixel count grows with the square of the zoom: 16 means 256 times as many.
    if (zoom < 1 || zoom > 16) return Usage();
    if (zoom > 1) image = Magnify(image, zoom);
    if (!image.SavePng(argv[3], error)) return Fail(error);
    return 0;
}

}  // namespace

// Picks the handler by the first argument and returns its exit code: 0 for success, 1 for a failed
// run, 2 for a wrong command line. A missing or unknown command prints the usage text.
int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        PrintUsage(std::cout);
        return 0;
    }
    if (command == "bake") return Bake(argc, argv);
    if (command == "one") return BakeOne(argc, argv);
    if (command == "preview") return Preview(argc, argv);
    return Usage();
}
