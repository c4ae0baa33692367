/*
 * Keeps a level's state in the property map of its page cell and copies it to and from a
 * LevelProgress. The setters here go through Writable, which gives nothing for the shared empty
 * level, so callers may use the result of a failed lookup without a test. LoadTutorial mounts a
 * folder and remembers it for Unmount.
 */
#include "game/shell/ZCLevel.h"

#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"

ZCLevel::ZCLevel() {
    SetDefaults();
}

ZCLevel::ZCLevel(const pugi::xml_node& element, int32_t index)
    : ZCPagesItem(element, index, nullptr) {
    SetDefaults();
}

ZCLevel::~ZCLevel() = default;

ZCLevel& ZCLevel::Empty() {
    static ZCLevel empty;
    return empty;
}

// Writes straight to the map: Writable would call Empty while the empty level is still being built
// there, entering that static's initialisation again.
void ZCLevel::SetDefaults() {
    properties.SetString("name", "empty");
    properties.SetString("path", "");
    properties.SetBool("is_open", false);
    properties.SetUnsigned("score", 0);
    properties.SetUnsigned("stars", 0);
    properties.SetInt("number", 0);
    properties.SetFloat("time", LevelProgress::kNoTime);
    properties.SetUnsigned("play_count", 0);
}

void ZCLevel::LoadTutorial(const std::string& folder, const ResourceLister& lister) {
    if (IsEmpty()) return;
    const std::vector<std::string> files = lister(folder, ZAR::kListFiles);
    for (const std::string& file : files) tutorialResources_.push_back(folder + " " + file);
    // An empty listing returns before the mount, so tutorialFolder_ is set only when a folder was
    // mounted.
    if (files.empty()) return;
    ZAR::MountRepository(folder.c_str());
    tutorialFolder_ = folder;
}

void ZCLevel::Unmount() {
    if (!tutorialFolder_.empty()) ZAR::UnmountRepository(tutorialFolder_.c_str());
}

void ZCLevel::SetOpen(bool open) {
    if (ZAR::ZCPropertyMap* writable = Writable()) writable->SetBool("is_open", open);
}

LevelProgress ZCLevel::Progress() const {
    LevelProgress progress;
    progress.isOpen = IsOpen();
    progress.stars = Stars();
    progress.score = properties.GetUnsigned("score");
    progress.time = properties.GetFloat("time");
    return progress;
}

void ZCLevel::ApplyProgress(const LevelProgress& progress) {
    ZAR::ZCPropertyMap* writable = Writable();
    if (!writable) return;
    writable->SetBool("is_open", progress.isOpen);
    writable->SetUnsigned("stars", progress.stars);
    writable->SetUnsigned("score", progress.score);
    writable->SetFloat("time", progress.time);
}
