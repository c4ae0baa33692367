/*
 * Supplies the common ground for the shell tests: file helpers, doubles that record calls, and
 * scenes that write a small resource folder and start an application on it. Several classes change
 * process-wide state, such as the current folder, the global repository or the wall clock, in
 * their constructor and put it back in their destructor, so nested ones must end in reverse order.
 * A game scene writes its startup data, lets the caller add files, and only then starts. Its
 * windows report into one log, which tests can filter.
 */
#include "tests/game/shell/ShellFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/ZS_ENGINE_SETTINGS.h"
#include "engine/loop/Engine.h"
#include "engine/platform/PlatformClock.h"
#include "engine/resources/ZS_PATHS.h"
#include "game/shell/ZCPlayer.h"

namespace shell_testing {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty string and no error, so a test that
// cares about the difference must check for existence itself. Binary mode keeps line endings as
// stored.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // A bare file name has no parent, so there is no folder to make. Existing content is replaced,
    // and the temporary stream closes at the end of its statement, so the file is complete on
    // return.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

fs::path ShippedResources() {
    return fs::path(SOURCE_DIR) / "Resources";
}

fs::path ShellTestFiles() {
    return fs::path(SOURCE_DIR) / "tests" / "game" / "shell";
}

FakeWallClock::FakeWallClock(int64_t start) : now_(start) {
    // The hook reads now_ at each call, so a later change to the member moves the clock. It
    // captures this object, which is why the destructor has to remove it.
    ZAR::SetPlatformWallClockForTesting([this] { return now_; });
}

FakeWallClock::~FakeWallClock() {
    ZAR::SetPlatformWallClockForTesting({});
}

void RecordingPlayerDelegate::OnPlayerSelected(ZCPlayerManager*, ZCPlayer* profile) {
    // The profile is used without a null check, so this expects a real selection.
    calls.push_back("selected " + profile->GetNameUtf8());
}

void RecordingPlayerDelegate::OnPlayersLoaded(ZCPlayerManager*) {
    calls.push_back("loaded");
}

RepositoryScope::RepositoryScope(const fs::path& startFolder)
    : previousFolder_(fs::current_path()) {
    fs::current_path(startFolder);
    ZAR::ResetPathsForTesting();
    // Called for its effect alone. It comes after the folder change and the reset, so that the
    // paths are worked out from startFolder.
    ZAR::GetPaths();
    previousRepository_ = ZAR::g_Repository;
    ZAR::g_Repository = &repository_;
}

RepositoryScope::~RepositoryScope() {
    // Resources are collected while the global pointer still names this repository. The pointer is
    // then restored, so it never refers to a destroyed member.
    repository_.CollectResourceGarbage();
    ZAR::g_Repository = previousRepository_;
    fs::current_path(previousFolder_);
    ZAR::ResetPathsForTesting();
}

bool RecordingAdWrapper::Init(const ZAR::ZCPropertyMap& settings) {
    Write("init");
    // A "refuse" setting makes the wrapper fail on demand; the attempt is logged either way.
    return !settings.GetBool("refuse");
}

void RecordingAdWrapper::Write(const std::string& call) {
    log_.push_back(std::to_string(id_) + " " + call);
}

void RecordingAdWrapper::Write(const std::string& call, AdKind kind, const std::string& text) {
    // With id 7, call "show", kind value 2 and text "menu", the log gets "7 show 2 menu". Empty
    // text leaves no trailing space.
    std::string line = call + " " + std::to_string(static_cast<int32_t>(kind));
    if (!text.empty()) line += " " + text;
    Write(line);
}

void UseRecordingWrappers(ZCAdWrapperRegistry& registry, std::vector<std::string>& log) {
    // All wrappers share one log, which keeps the order of calls between them. It is captured by
    // reference, so it must outlive the factory.
    registry.SetWrapperFactory([&log](int32_t id, ZCAdWrapperRegistry&) {
        return std::make_unique<RecordingAdWrapper>(id, log);
    });
}

ZAR::ZCPropertyMap NetworkSettings(const std::string& name) {
    ZAR::ZCPropertyMap settings;
    settings.SetString("name", name);
    return settings;
}

ApplicationScene::ApplicationScene() = default;

GameScene::GameScene(const std::function<void(ApplicationScene&)>& moreFiles) {
    WriteStartupData();
    // Runs before Startup, so the caller can add files or replace the ones just written. An empty
    // function is allowed.
    if (moreFiles) moreFiles(*this);
    // EXPECT is used because a constructor cannot hold a fatal gtest assertion; after a failed
    // start the lines below still run.
    EXPECT_TRUE(app.Startup());
    Game().SetSystemCursorForTesting([this](bool show) { systemCursor.push_back(show); });
    // As the game's loading leaves it.
    Runtime().playerManager.SetDelegate(&Game());
}

namespace {

std::string SlidingWindow(const std::string& name) {
    // The name goes into the markup unescaped, so it must not contain quotes or other XML special
    // characters.
    return "<w _name=\"" + name + "\" _timeShow=\"1\" _timeHide=\"1\"/>";
}

}  // namespace

testkit::RecordingWindow* GameScene::AddWindow(const std::string& name) {
    return static_cast<testkit::RecordingWindow*>(
        Windows().AddWindow(testkit::LoadTestWindow(SlidingWindow(name), &log)));
}

testkit::RecordingScreenWindow* GameScene::AddScreenWindow(const std::string& name) {
    // The cast is unchecked and relies on LoadTestWindow building exactly the type named in its
    // template argument; change both together.
    return static_cast<testkit::RecordingScreenWindow*>(Windows().AddWindow(
        testkit::LoadTestWindow<testkit::RecordingScreenWindow>(SlidingWindow(name), &log)));
}

void GameScene::Frames(int count) {
    // Fixes the step for this scope, so the result does not depend on real time: Frames(5)
    // advances by 0.5 in total. A count of zero or less runs no update.
    testkit::FrameDeltaScope delta(0.1f);
    for (int i = 0; i < count; ++i) Game().Update();
}

std::vector<std::string> GameScene::Only(const std::string& part) const {
    std::vector<std::string> kept;
    for (const std::string& entry : log)
        if (entry.find(part) != std::string::npos) kept.push_back(entry);
    return kept;
}

std::string OneRowStrings(const std::string& key, const std::string& text) {
    return "<Workbook><Worksheet><Table><Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" +
           text + "</Data></Cell></Row></Table></Worksheet></Workbook>";
}

void WritePackFolder(const testkit::ResourceFolder& resources, const std::string& folder,
                     const PackFolderFiles& files) {
    for (const std::string& level : files.levels) resources.Write(folder + "/" + level, "<level/>");
    resources.Write(folder + "/main/" + kPackSettings,
                    R"(<pack size="240 220"><GUI><WLABEL ID="11" FONT="f.xml" FONT_TEXTURE="f.png")"
                    R"( TEXT="title"/></GUI><property>)" +
                        files.settingsParams + "</property></pack>");
    std::string pages = R"(<pages cols="2" rows="2" interval_x="4" interval_y="4">)";
    // A negative count means one cell per level, so three levels give items 0, 1 and 2. Setting it
    // explicitly makes a page with more or fewer cells than there are levels.
    const int items = files.items < 0 ? static_cast<int>(files.levels.size()) : files.items;
    for (int k = 0; k < items; ++k)
        pages += R"(<item size="40 40"><GUI><WLABEL ID="4" FONT="f.xml" FONT_TEXTURE="f.png")"
                 R"( TEXT="cell )" +
                 std::to_string(k) + R"("/></GUI><property><p key="item" value=")" +
                 std::to_string(k) + R"("/>)" + files.itemParams + "</property></item>";
    resources.Write(folder + "/main/pages.xml", pages + "</pages>");
}

void ApplicationScene::WriteStartupData() {
    // These files refer to each other, so change them together: the edition "desk" here selects
    // the entry of that type in editions.xml, which in turn points to the gameplay file.
    Write("data/game.xml", R"(<options>
        <o key="company" value="maker"/><o key="product" value="puzzle"/>
        <o key="edition" value="desk"/><o key="lang" value="en"/><o key="fullscreen" value="0"/>
    </options>)");
    // Paths in this data are a folder and a file name parted by a space, so
    // "data/share/main/gameplay gameplay.xml" is the file written below as
    // data/share/main/gameplay/gameplay.xml.
    Write("data/share/main/other/editions.xml", R"(<editions><edition>
        <p key="type" value="desk"/><p key="platform" value="linux"/>
        <p key="gameplay" value="data/share/main/gameplay gameplay.xml"/>
    </edition></editions>)");
    Write("data/share/main/gameplay/gameplay.xml",
          R"(<gameplay><p key="numbers" value="numbers.xml"/></gameplay>)");
    Write("data/en/strings.xml", OneRowStrings("windowname_txt_premium", "Nonograms"));
    Write("data/data.xml", R"(<data><ear>
        <ear_tile><FILE>data/share/main/edge ear_tile.png</FILE></ear_tile>
        <ear_line><FILE>data/share/main/edge ear_line.png</FILE></ear_line>
    </ear></data>)");
    // The two images listed in data.xml; their paths must match its FILE entries.
    scene.resources.WritePng("data/share/main/edge/ear_tile.png", 64, 64, 0xff808080);
    scene.resources.WritePng("data/share/main/edge/ear_line.png", 8, 8, 0xff202020);
}

}  // namespace shell_testing
