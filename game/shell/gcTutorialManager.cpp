/*
 * Turns the tutorial packs into loaded step windows and keeps track of the one in front of the
 * player. Build gathers the level names and step resources, LoadStep loads those that pass the
 * postfix filter, and a map from level name to ordered windows holds the result. NextStep and
 * RestartTutorial only pick an index; ShowStep does the switch and updates current window,
 * tutorial name and index together. The windows are borrowed from the window manager, so Clear
 * must drop the pointers before they are destroyed.
 */
#include "game/shell/gcTutorialManager.h"

#include <iostream>
#include <pugixml.hpp>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/ZCWindowManager.h"
#include "game/shell/ZCPackManager.h"
#include "game/shell/gcWindow_TutorialStep.h"

namespace {

void RefuseStep(const std::string& resource, const std::string& why) {
    std::cerr << "tutorial: \"" << resource << "\": " << why << "; the step is not loaded\n";
}

}  // namespace

bool PassesPostfixFilter(const std::string& resourceName, const std::string& postfix) {
    // "folder entry", or a plain path: the file's own name is what follows the last separator.
    const size_t cut = resourceName.find_last_of(" /\\");
    const std::string file = cut == std::string::npos ? resourceName : resourceName.substr(cut + 1);
    const size_t underscore = file.find('_');
    if (underscore == std::string::npos) return true;
    const size_t dot = file.find('.', underscore);
    const size_t end = dot == std::string::npos ? file.size() : dot;
    // With the postfix "_hd", "intro step1_hd.xml" is cut to "step1_hd.xml" and its "_hd" passes,
    // while "step_1_hd.xml" compares "_1_hd" and is left out.
    return file.compare(underscore, end - underscore, postfix) == 0;
}

std::vector<TutorialLevel> TutorialLevelsOf(const ZCPackManager& packs) {
    std::vector<TutorialLevel> levels;
    for (const ZCPack& pack : packs.GetGroup(ZCPack::kTutorialGroup))
        for (const ZCLevel* level : pack.Levels())
            levels.push_back({level->Name(), level->TutorialResources()});
    return levels;
}

gcTutorialManager& gcTutorialManager::Instance() {
    // C++ guarantees a single construction even when the loader and main threads race for the
    // first call.
    static gcTutorialManager manager;
    return manager;
}

gcWindow_TutorialStep* gcTutorialManager::LoadStep(const std::string& resource) {
    if (pugi::xml_document* document = ZAR::AcquireSceneXml(resource)) {
        // Copied into a string, since the attribute's text belongs to the document, which is
        // released next.
        const std::string name = document->document_element().attribute("_name").as_string();
        ZAR::ReleaseSceneXml(document);
        if (name.empty()) {
            RefuseStep(resource, "it has no \"_name\"");
            return nullptr;
        }
        if (windows_->FindWindow(name)) {
            RefuseStep(resource, "another window is named \"" + name + "\"");
            return nullptr;
        }
    }
    // A missing or unknown window is the manager's fatal load error.
    auto* step = dynamic_cast<gcWindow_TutorialStep*>(windows_->LoadWindow(resource));
    // A window of another type gives null here and is left out of the steps. The step reaches the
    // hub only through its owner, so this must be set before it is shown.
    if (step) step->owner = this;
    return step;
}

bool gcTutorialManager::Build(const ZCPackManager& packs, ZAR::ZCWindowManager* windows,
                              const std::string& postfix) {
    packs_ = &packs;
    return Build(TutorialLevelsOf(packs), windows, postfix);
}

std::string gcTutorialManager::FirstRegularLevel() const {
    if (!packs_) return "";
    const ZCPackManager::Group& regular = packs_->GetGroup(ZCPack::kRegularGroup);
    if (regular.empty() || regular.front().Levels().empty()) return "";
    return regular.front().Levels().front()->Name();
}

bool gcTutorialManager::Build(const std::vector<TutorialLevel>& levels,
                              ZAR::ZCWindowManager* windows, const std::string& postfix) {
    windows_ = windows;
    if (!windows_) return true;
    for (const TutorialLevel& level : levels) {
        std::vector<gcWindow_TutorialStep*> steps;
        for (const std::string& resource : level.stepResources) {
            // Steps are numbered after filtering: of three resources with the second left out, the
            // windows get the indices 0 and 1.
            if (!PassesPostfixFilter(resource, postfix)) continue;
            if (gcWindow_TutorialStep* step = LoadStep(resource)) steps.push_back(step);
        }
        if (!steps.empty()) tutorials_.emplace(level.name, std::move(steps));
    }
    return true;
}

const std::vector<gcWindow_TutorialStep*>* gcTutorialManager::Steps(
    const std::string& tutorial) const {
    const auto found = tutorials_.find(tutorial);
    return found == tutorials_.end() ? nullptr : &found->second;
}

void gcTutorialManager::HideCurrent() {
    if (!current_) return;
    // A step still waiting in the show queue must not come up later.
    if (windows_) windows_->Unqueue(current_);
    if (current_->IsShown()) current_->Hide(true);
}

void gcTutorialManager::ShowStep(const std::string& tutorial, int32_t index) {
    const std::vector<gcWindow_TutorialStep*>* steps = Steps(tutorial);
    // After the last of three steps NextStep asks for index 3 and lands here. Name and index keep
    // their old values, so RestartTutorial can still bring back step 0.
    if (!steps || index < 0 || static_cast<size_t>(index) >= steps->size()) {
        HideCurrent();
        current_ = nullptr;
        hintOpening_ = false;
        return;
    }
    if (index == 0) hintOpening_ = false;
    gcWindow_TutorialStep* wanted = (*steps)[static_cast<size_t>(index)];
    // A step that is queued or already hiding cannot just restart: it takes the full hide and show
    // below.
    if (wanted == current_ && wanted->IsShown() && !wanted->IsHiding()) {
        wanted->Restart();
    } else {
        HideCurrent();
        if (windows_ && wanted->settings.GetBool("is_in_stack"))
            windows_->Enqueue(wanted);
        else if (windows_)
            windows_->Show(wanted, false);
    }
    current_ = wanted;
    currentTutorial_ = tutorial;
    currentIndex_ = index;
}

void gcTutorialManager::NextStep() {
    ShowStep(currentTutorial_, currentIndex_ + 1);
}

void gcTutorialManager::RestartTutorial() {
    ShowStep(currentTutorial_, 0);
}

void gcTutorialManager::CloseStep() {
    HideCurrent();
    current_ = nullptr;
    currentTutorial_.clear();
    hintOpening_ = false;
}

void gcTutorialManager::Connect(ZAR::gBroadcaster* eventHub, TutorialGame gameSide) {
    hub = eventHub;
    game = std::move(gameSide);
}

void gcTutorialManager::Clear() {
    // The hub and game members stay set: the destructors of the steps still reach the hub through
    // this manager.
    windows_ = nullptr;
    packs_ = nullptr;
    current_ = nullptr;
    currentTutorial_.clear();
    currentIndex_ = 0;
    tutorials_.clear();
    hintOpening_ = false;
}

bool gcTutorialManager::TakeHintOpening(const CellList& cells) {
    // An opening of several cells leaves the mark standing for a later single one.
    if (!hintOpening_ || cells.size() != 1) return false;
    hintOpening_ = false;
    return true;
}
