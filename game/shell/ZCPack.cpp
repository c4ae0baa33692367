/*
 * Builds a pack from its folder and answers lookups, star counts and unlocking over its levels.
 * LoadFolder mounts the folders, reads the cell from the settings file, lets the grid create the
 * levels, names them from the file listing and then takes a snapshot of the pack's own properties
 * for Refresh. The level objects are handed to the grid; levels_ holds plain pointers to them,
 * where index i is the level numbered i + 1. Failed level lookups give the shared empty level, not
 * null.
 */
#include "game/shell/ZCPack.h"

#include <iostream>
#include <memory>

#include "engine/core/FatalLoadError.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "game/shell/XmlResource.h"

namespace {

// The part of a file name before its first ".".
std::string BaseName(const std::string& file) {
    // "01.hard.xml" gives "01", and a name without a dot is kept whole because find then gives
    // npos. Files that differ only after the first dot share a level name, and FindLevel gives the
    // first of them.
    return file.substr(0, file.find('.'));
}

}  // namespace

ZCPack::ZCPack() {
    SetDefaults();
}

ZCPack::~ZCPack() = default;

ZCPack& ZCPack::Empty() {
    static ZCPack empty;
    return empty;
}

void ZCPack::SetDefaults() {
    properties.SetString("name", "empty");
    properties.SetBool("is_open", false);
    properties.SetBool("is_lock", false);
    properties.SetUnsigned("price", 0);
    properties.SetInt("condition_to_pass", 0);
    properties.SetUnsigned("number", 0);
}

bool ZCPack::LoadFolder(const std::string& folder, const ZAR::ZC_STRING_TABLE* strings,
                        int32_t group, const std::string& settingsFile,
                        const ResourceLister& lister) {
    if (IsEmpty()) return false;
    group_ = group;
    for (const std::string& mount : {folder, folder + "/main", folder + "/image"})
        ZAR::MountRepository(mount.c_str());

    const std::string settingsName = folder + "/main " + settingsFile;
    pugi::xml_document* settings = AcquireXmlResource(settingsName);
    if (!settings) ZAR::FatalLoadError(settingsName);
    Load(settings->document_element(), strings);
    ZAR::ReleaseLoadedObject(settings);
    // Comes after Load, which could bring another name from the settings: Unmount builds its paths
    // from this property, and the manager finds packs by it.
    properties.SetString("name", folder);

    const std::vector<std::string> files = lister(folder, ZAR::kListFiles);
    const size_t items = LoadLevelGrid(folder, files.size());
    if (items != files.size())
        std::cerr << folder << ": " << items << " layout items for " << files.size()
                  << " level files: only the first " << levels_.size() << " are levels\n";
    // levels_ has the smaller of the two counts, so files[i] is in range: 12 items and 10 files
    // give 10 levels, 8 items and 10 files give 8.
    for (size_t i = 0; i < levels_.size(); ++i) {
        ZAR::ZCPropertyMap& level = levels_[i]->properties;
        const std::string base = BaseName(files[i]);
        level.SetString("name", folder + "." + base);
        level.SetString("path", folder + " " + files[i]);
        level.SetInt("number", static_cast<int32_t>(i + 1));
        level.SetBool("is_open", group != kRegularGroup);
        levels_[i]->LoadTutorial(folder + "/tutorial/" + base, lister);
    }
    saved_ = properties;
    return true;
}

size_t ZCPack::LoadLevelGrid(const std::string& folder, size_t fileCount) {
    // The layout's items become levels while there are files for them; the rest are counted
    // and dropped.
    auto made = std::make_shared<size_t>(0);
    // The counter sits behind a shared pointer so that counts made inside the callable, or a copy
    // of it, reach the return value below.
    grid_.SetItemMaker([this, fileCount, made](const pugi::xml_node& node, int32_t index,
                                               const ZAR::ZC_STRING_TABLE*) {
        std::unique_ptr<ZAR::ZCPagesItem> item;
        // Refused items are counted too. With 10 files, the item that finds 10 here is the
        // eleventh: no level is made and the result stays null.
        if ((*made)++ < fileCount) {
            auto level = std::make_unique<ZCLevel>(node, index);
            levels_.push_back(level.get());
            item = std::move(level);
        }
        return item;
    });
    grid_.LoadFromResource(folder + "/main pages.xml");
    grid_.SetItemMaker({});
    return *made;
}

void ZCPack::Unmount() {
    for (ZCLevel* level : levels_) level->Unmount();
    const std::string name = Name();
    for (const std::string& mount : {name + "/main", name + "/image", name})
        ZAR::UnmountRepository(mount.c_str());
}

const ZAR::ZCProperty* ZCPack::GetProperty(const std::string& key) const {
    // "pack1.03.stars" splits into level "pack1.03" and key "stars"; splitting at the first dot
    // would cut the level's name.
    const size_t dot = key.rfind('.');
    if (dot == std::string::npos) return properties.Find(key);
    return FindLevel(key.substr(0, dot)).GetProperty(key.substr(dot + 1));
}

void ZCPack::Refresh() {
    if (IsEmpty()) return;
    // The change callback is the owner's, not part of the state.
    const ZAR::PropertyMapCallback callback = properties.changeCallback;
    const intptr_t userValue = properties.userValue;
    properties = saved_;
    properties.changeCallback = callback;
    properties.userValue = userValue;
}

ZCLevel& ZCPack::FindLevel(const std::string& name) const {
    for (ZCLevel* level : levels_)
        if (level->Name() == name) return *level;
    return ZCLevel::Empty();
}

ZCLevel& ZCPack::GetFirstLevel() const {
    return levels_.empty() ? ZCLevel::Empty() : *levels_.front();
}

ZCLevel& ZCPack::GetNextLevel() const {
    if (!currentLevel_) return ZCLevel::Empty();
    // Number is 1-based, so it is already the index of the next level: in a pack of 10, level 3
    // gives levels_[3], the fourth, and level 10 fails the range test.
    const int32_t next = currentLevel_->Number();
    if (next < 0 || next >= LevelCount()) return ZCLevel::Empty();
    return *levels_[static_cast<size_t>(next)];
}

float ZCPack::GetCompletion() const {
    if (levels_.empty()) return 0.0f;
    int32_t withStars = 0;
    for (const ZCLevel* level : levels_) withStars += level->Stars() != 0;
    return static_cast<float>(withStars) / static_cast<float>(levels_.size());
}

int32_t ZCPack::SumStars() const {
    int32_t sum = 0;
    for (const ZCLevel* level : levels_) sum += static_cast<int32_t>(level->Stars());
    return sum;
}

int32_t ZCPack::CountThreeStarLevels() const {
    int32_t count = 0;
    for (const ZCLevel* level : levels_) count += level->Stars() == 3;
    return count;
}

bool ZCPack::OpenIfConditionMet(int32_t totalStars) {
    // Reaching the condition exactly is enough: with a condition of 20, a total of 20 opens the
    // pack and 19 does not.
    if (static_cast<uint32_t>(totalStars) < properties.GetUnsigned("condition_to_pass"))
        return false;
    SetOpen(true);
    GetFirstLevel().SetOpen(true);
    return true;
}

void ZCPack::SetOpen(bool open) {
    if (!IsEmpty()) properties.SetBool("is_open", open);
}

void ZCPack::SetLocked(bool locked) {
    if (!IsEmpty()) properties.SetBool("is_lock", locked);
}

void ZCPack::SetNumber(uint32_t number) {
    if (IsEmpty()) return;
    properties.SetUnsigned("number", number);
    // The snapshot was taken before the manager numbers the pack, so a number put only in
    // properties would be lost at the next Refresh.
    saved_.SetUnsigned("number", number);
}

void ZCPack::SetCurrentLevel(ZCLevel* level) {
    if (!IsEmpty()) currentLevel_ = level;
}
