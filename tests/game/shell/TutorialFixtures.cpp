/*
 * Sets up a small tutorial for tests: it writes step windows and packs as XML, loads them through
 * the pack and tutorial managers, and plays the level's part. Steps and levels must be written
 * before Build, which works from the files present at that moment. From then on Frame drives the
 * windows and delivers queued events, while game commands arrive in Route. The command router and
 * the list of offered types are shared by the whole process, so two scenes alive together would
 * disturb each other.
 */
#include "tests/game/shell/TutorialFixtures.h"

#include "engine/gui/ZCWindow_Simple.h"
#include "engine/resources/DirectoryListing.h"
#include "game/gameplay/GameplayEvents.h"
#include "game/gameplay/gcBot_Message.h"
#include "tests/support/WindowKit.h"

namespace tutorial_testing {

namespace {

constexpr const char* kFade =
    "<window _type=\"G_WINDOW_SIMPLE\" _name=\"Fade_Transition\" _typeOpen=\"SH_FADE\" "
    "_typeClose=\"SH_FADE\" _timeShow=\"0.2\" _timeHide=\"1\" _modal=\"1\" _layer=\"1000\"/>";

}  // namespace

// An empty name leaves the _name attribute out altogether. Names, content and settings are
// inserted unescaped, so they must already be valid XML.
std::string StepXml(const std::string& name, const std::string& content,
                    const std::vector<std::pair<std::string, std::string>>& settings) {
    std::string xml = "<window _type=\"TWindow_TutorialStep\"";
    if (!name.empty()) xml += " _name=\"" + name + "\"";
    xml += " _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\">" + content + "<settings>";
    for (const auto& [key, value] : settings)
        xml += "<param key=\"" + key + "\" value=\"" + value + "\"/>";
    return xml + "</settings></window>";
}

std::string Messages(const char* element,
                     const std::vector<std::pair<std::string, std::string>>& messages) {
    std::string xml = std::string("<") + element + ">";
    for (const auto& [command, delay] : messages) {
        xml += "<message value=\"" + command + "\"";
        if (!delay.empty()) xml += " delay=\"" + delay + "\"";
        xml += "/>";
    }
    return xml + "</" + element + ">";
}

std::vector<std::string>& TutorialScene::OfferedTypes() {
    // CreateWindow is handed over as a plain function and knows no scene, so the list is static.
    // The constructor empties it to keep one test's types out of the next.
    static std::vector<std::string> types;
    return types;
}

std::unique_ptr<ZAR::ZCWindow> TutorialScene::CreateWindow(const pugi::xml_document& document) {
    OfferedTypes().push_back(document.document_element().attribute("_type").as_string());
    return testkit::CreateWindowForTesting(document);
}

TutorialScene::TutorialScene() {
    OfferedTypes().clear();
    // Cells are stored row by row, so a cell's index is row * 5 + column; Open relies on this
    // order.
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            cells.push_back(std::make_unique<gcElement>(GEElement::Square, row, column));
    windows.AddWindow(testkit::LoadTestWindow<ZAR::ZCWindow_Simple>(kFade));
    manager.hub = &hub;
    SetGameCommandRouter([this](const std::string& command) { Route(command); });
}

TutorialScene::~TutorialScene() {
    // The router goes first because its lambda holds this scene, and a command sent during the
    // steps below would still reach it.
    SetGameCommandRouter(nullptr);
    manager.Clear();
    windows.DestroyAllWindows();
}

void TutorialScene::Route(const std::string& command) {
    // Recorded before it is acted on, so commands that NextStep sets off in turn come later in the
    // log.
    commands.push_back(command);
    if (command == "gameplay::pause") hub.Fire(GEGame::kPaused, true);
    if (command == "gameplay::resume") hub.Fire(GEGame::kResumed, true);
    if (command == "gameplay::tutorial::next_step") manager.NextStep();
}

void TutorialScene::WriteStep(const std::string& level, const std::string& file,
                              const std::string& xml) {
    resources.Write("tutorial/tutorial/" + level + "/" + file, xml);
    // Build counts the files in the pack folder, so a step's level needs its own file there.
    // Writing several steps for one level just rewrites it.
    WriteLevel("tutorial", level);
}

void TutorialScene::WriteLevel(const std::string& pack, const std::string& level) {
    resources.Write(pack + "/" + level + ".xml", "<level/>");
}

void TutorialScene::Build(const std::string& postfix) {
    std::vector<std::string> folders;
    ZAR::ListDirectory(".", ZAR::kListFolders, "*", folders);
    for (const std::string& pack : folders) {
        if (pack.rfind("tutorial", 0) != 0 && pack.rfind("pack", 0) != 0) continue;
        std::string pages = "<pages>";
        // One layout item for each file in the pack's folder: with lvl01.xml and lvl02.xml the
        // page gets two.
        for (size_t i = ZAR::ListFiles(pack).size(); i > 0; --i) pages += "<item size=\"10 10\"/>";
        resources.Write(pack + "/main/pages.xml", pages + "</pages>");
        resources.Write(pack + "/main/pack.xml", "<pack size=\"10 10\"/>");
    }
    packs.LoadPacks(nullptr, "pack.xml");
    manager.Build(packs, &windows, postfix);
}

gcWindow_TutorialStep* TutorialScene::Step(const std::string& level, size_t index) const {
    const auto* steps = manager.Steps("tutorial." + level);
    // An unknown level and an index past the last step both give null.
    return steps && index < steps->size() ? (*steps)[index] : nullptr;
}

void TutorialScene::Frame(float seconds) {
    testkit::FrameDeltaScope frame(seconds);
    // Windows go first, so events they queue during the update are delivered in the same frame.
    windows.Update();
    hub.DispatchQueued();
}

void TutorialScene::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) Frame(seconds);
}

void TutorialScene::Open(const std::string& places, bool correct) {
    CellList opened;
    // The place "3 2" is column 3, row 2, and picks cell 2 * 5 + 3 = 13. Both numbers must lie
    // between 0 and 4, as the index isn't checked.
    for (const ZAR::ZS_VECTOR2i& place : ZAR::ParsePointList(places))
        opened.push_back(cells[size_t(place.y * 5 + place.x)].get());
    hub.FireElements(correct ? GEGame::kOpenDone : GEGame::kOpenDoneWithErrors, &opened);
}

void TutorialScene::Hint(const std::string& place) {
    hub.Fire(GEGame::kHintStarted, false);
    Frame();
    // This event is queued and goes out at the end of the following Frame, so listeners learn of
    // the hint before its cell opens.
    hub.Fire(GEGame::kHintApplied, true);
    Frame();
    Open(place);
}

std::vector<std::string> TutorialScene::TakeCommands() {
    std::vector<std::string> taken;
    // The swap leaves commands empty, so the next call returns only what came after this one.
    taken.swap(commands);
    return taken;
}

}  // namespace tutorial_testing
