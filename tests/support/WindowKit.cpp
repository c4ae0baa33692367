/*
 * Builds the windows that tests run against and turns their observer calls into log text.
 * CreateWindowForTesting picks a window class from the "_type" of a description's root element,
 * loads it and then computes its transforms. ShippedWindows hands that same function to its
 * manager, so the shipped scene list goes through it once the folders and the string table are
 * ready. WatchObservers stores the window's own address in its observers, so the window must
 * outlive them.
 */
#include "tests/support/WindowKit.h"

#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZCWindow_Simple.h"
#include "tests/support/ShippedArt.h"

namespace testkit {

namespace {

// The text is a template argument because the observers take plain function pointers, which cannot
// capture it.
template <const char* Name>
void LogObserver(void* window) {
    static_cast<RecordingWindow*>(window)->Log(std::string("obs ") + Name);
}

// Named arrays are needed here, since a string literal cannot be a template argument.
constexpr char kShowBegin[] = "showBegin", kShowStarted[] = "showStarted", kShowEnd[] = "showEnd",
               kHideBegin[] = "hideBegin", kHideEnd[] = "hideEnd", kDisable[] = "disable",
               kEnable[] = "enable";

}  // namespace

void RecordingWindow::WatchObservers() {
    observers.showBegin = {this, &LogObserver<kShowBegin>};
    observers.showStarted = {this, &LogObserver<kShowStarted>};
    observers.showEnd = {this, &LogObserver<kShowEnd>};
    observers.hideBegin = {this, &LogObserver<kHideBegin>};
    // This observer returns a number, so LogObserver does not fit. The 7 differs from the hook's
    // default result of 1, which lets a test tell whose answer was used.
    observers.hideStarted = {this, [](void* window) {
                                 static_cast<RecordingWindow*>(window)->Log("obs hideStarted");
                                 return int32_t(7);
                             }};
    observers.hideEnd = {this, &LogObserver<kHideEnd>};
    observers.disable = {this, &LogObserver<kDisable>};
    observers.enable = {this, &LogObserver<kEnable>};
    observers.click = {
        this, [](void* window, int32_t id) {
            static_cast<RecordingWindow*>(window)->Log("obs click " + std::to_string(id));
        }};
    observers.itemSound = {
        this, [](void* window, const std::string& sound) {
            static_cast<RecordingWindow*>(window)->Log("obs sound '" + sound + "'");
        }};
}

std::unique_ptr<ZAR::ZCWindow> CreateWindowForTesting(const pugi::xml_document& document) {
    const pugi::xml_node element = document.document_element();
    const pugi::xml_attribute type = element.attribute("_type");
    // An empty document has no root element and so no attribute either, and ends here too.
    if (!type) return nullptr;
    const std::string name = type.value();
    std::unique_ptr<ZAR::ZCWindow> window;
    if (name == ZAR::ZCWindow_Simple::kType)
        window = std::make_unique<ZAR::ZCWindow_Simple>();
    else if (name == ZAR::ZCWindow_Editbox::kType)
        window = std::make_unique<ZAR::ZCWindow_Editbox>();
    else
        window = std::make_unique<RecordingWindow>();
    window->Load(element);
    window->ComputeTransforms();
    return window;
}

ShippedWindows::ShippedWindows() {
    MountShippedFolders(resources, {"data/share/main/gui", "data/share/font",
                                    "data/share/main/windows", "data/share/main/other",
                                    "data/share/main/loading", "data/share/main/menus",
                                    "data/share/main/screens", "data/share/main/help"});
    resources.CopyShipped("data/en/strings.xml");
    language.baseFolder = "data/";
    language.defaultLanguage = language.fallbackLanguage = "en";
    // With no language document the string table stays empty and loading goes on. The selector's
    // folder and languages must be set before this call.
    if (pugi::xml_document* document = language.Select("")) strings.LoadFromDocument(*document);
    manager.LoadScenes(kShippedSceneList);
}

}  // namespace testkit
