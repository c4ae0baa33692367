#include "tools/art/ArtCheck.h"

#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace arttool {

namespace fs = std::filesystem;

namespace {

const char kMain[] = "data/share/main";

bool Load(pugi::xml_document& doc, const fs::path& path) {
    return static_cast<bool>(doc.load_file(path.c_str()));
}

pugi::xml_node FirstElement(const pugi::xml_document& doc) {
    for (pugi::xml_node n : doc.children()) {
        if (n.type() == pugi::node_element) return n;
    }
    return {};
}

}  // namespace

ArtCheck::ArtCheck(const fs::path& resources, std::ostream& report)
    : resources_(resources), report_(report) {}

bool ArtCheck::Run() {
    CheckEdges();
    CheckCursor();
    CheckLoadingScreen();
    CheckAllPictures();
    CheckPackPictures();
    report_ << "art: " << checked_ << " pictures checked" << (ok_ ? "" : ", with failures") << "\n";
    return ok_;
}

void ArtCheck::Fail(const std::string& what) {
    report_ << "FAIL: " << what << "\n";
    ok_ = false;
}

fs::path ArtCheck::ResourceFile(const std::string& name) const {
    const auto blank = name.find(' ');
    if (blank == std::string::npos) return resources_ / name;
    return resources_ / name.substr(0, blank) / name.substr(blank + 1);
}

bool ArtCheck::PngSize(const fs::path& path, unsigned& width, unsigned& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) {
        Fail(path.string() + ": missing or too short");
        return false;
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
        Fail(path.string() + ": not a PNG");
        return false;
    }
    auto be32 = [&](int at) {
        return (unsigned(head[at]) << 24) | (unsigned(head[at + 1]) << 16) |
               (unsigned(head[at + 2]) << 8) | unsigned(head[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    ++checked_;
    return true;
}

void ArtCheck::CheckSprite(const std::string& where, const pugi::xml_node& node) {
    if (!node) {
        Fail(where + ": missing");
        return;
    }
    const std::string file = node.child_value("FILE");
    if (file.empty()) {
        Fail(where + ": no FILE");
        return;
    }
    unsigned w = 0, h = 0;
    if (!PngSize(ResourceFile(file), w, h)) return;
    const pugi::xml_node anim = node.child("ANIMATION");
    if (!anim) return;
    int columns = 1, rows = 1;
    std::istringstream grid(anim.attribute("grid").as_string("1 1"));
    grid >> columns >> rows;
    const int frames = anim.attribute("frames").as_int(1);
    if (columns < 1 || rows < 1 || w % columns || h % rows) {
        Fail(where + ": " + std::to_string(w) + "x" + std::to_string(h) +
             " does not split into its grid");
    }
    if (frames < 1 || frames > columns * rows) Fail(where + ": frame count outside its grid");
}

void ArtCheck::CheckEdges() {
    pugi::xml_document doc;
    if (!Load(doc, resources_ / "data/data.xml")) return Fail("data/data.xml: cannot read");
    const pugi::xml_node ear = FirstElement(doc).child("ear");
    CheckSprite("data.xml ear_tile", ear.child("ear_tile"));
    CheckSprite("data.xml ear_line", ear.child("ear_line"));
}

void ArtCheck::CheckCursor() {
    pugi::xml_document doc;
    const fs::path path = resources_ / kMain / "other/gCursor.xml";
    if (!Load(doc, path)) return Fail("gCursor.xml: cannot read");
    const std::string file = FirstElement(doc).child_value("file");
    unsigned w = 0, h = 0;
    if (file.empty()) return Fail("gCursor.xml: no file");
    PngSize(ResourceFile(file), w, h);
}

void ArtCheck::CheckLoadingScreen() {
    pugi::xml_document doc;
    if (!Load(doc, resources_ / kMain / "other/screen_loading.xml")) {
        return Fail("screen_loading.xml: cannot read");
    }
    const pugi::xml_node root = FirstElement(doc);
    for (const char* part : {"background", "logo", "animation"}) {
        CheckSprite(std::string("screen_loading.xml ") + part, root.child(part));
    }
    // Splash files are plain paths under the Resources folder.
    for (pugi::xml_node splash : root.child("splashes").children()) {
        if (splash.type() != pugi::node_element) continue;
        unsigned w = 0, h = 0;
        PngSize(resources_ / splash.child_value("FILE"), w, h);
    }
}

void ArtCheck::CheckAllPictures() {
    const fs::path main = resources_ / kMain;
    if (!fs::is_directory(main)) return Fail(main.string() + ": missing");
    for (const auto& entry : fs::recursive_directory_iterator(main)) {
        const std::string name = entry.path().filename().string();
        if (name.find(' ') != std::string::npos)
            Fail(entry.path().string() + ": blank in the name");
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            unsigned w = 0, h = 0;
            PngSize(entry.path(), w, h);
        }
    }
}

void ArtCheck::CheckNamedPicture(const std::string& where, const std::string& name) {
    if (name.empty()) return Fail(where + ": an empty picture name");
    const bool found = name.find(' ') == std::string::npos
                           ? plainNames_.count(name) > 0
                           : fs::is_regular_file(ResourceFile(name));
    if (!found) Fail(where + ": names " + name + ", which is not in Resources");
}

void ArtCheck::CheckPackPictures() {
    if (!fs::is_directory(resources_)) return;
    for (const auto& entry : fs::recursive_directory_iterator(resources_)) {
        if (entry.is_regular_file()) plainNames_.insert(entry.path().filename().string());
    }
    for (const auto& folder : fs::directory_iterator(resources_)) {
        const std::string top = folder.path().filename().string();
        if (!folder.is_directory() ||
            (top.rfind("pack", 0) != 0 && top.rfind("tutorial", 0) != 0)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
            pugi::xml_document doc;
            const std::string where = fs::relative(entry.path(), resources_).string();
            if (!Load(doc, entry.path())) {
                Fail(where + ": cannot read");
                continue;
            }
            for (const pugi::xpath_node& file : doc.select_nodes("//FILE")) {
                CheckNamedPicture(where, file.node().child_value());
            }
            for (const pugi::xpath_node& param : doc.select_nodes("//param[@key='background']")) {
                CheckNamedPicture(where, param.node().attribute("value").value());
            }
        }
    }
}

}  // namespace arttool
