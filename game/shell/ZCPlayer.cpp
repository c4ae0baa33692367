/*
 * Reads and writes a profile in two forms: an XML element with its options, items and progress,
 * and a binary stream that leaves out the pack and level progress. Loading adds to what the
 * profile already holds: the maps are not cleared first, items of the same name are replaced, and
 * existing XML progress entries win. Items and progress sit in sorted maps, so they are saved in
 * name order. The name is wide text in memory and UTF-8 in both forms.
 */
#include "game/shell/ZCPlayer.h"

#include "engine/text/NumberText.h"
#include "engine/text/Utf8.h"
#include "game/shell/ProfileNumbers.h"
#include "game/shell/ProfileStream.h"
#include "game/shell/XmlSiblings.h"

using ZAR::ZCPropertyMap;

namespace {

float ReadFloat(const pugi::xml_node& element, const char* name) {
    // A missing attribute gives this 0, not the 0.5 that a new profile starts with.
    float value = 0.0f;
    ZAR::TryParseFloat(element.attribute(name).as_string(), value);
    return value;
}

void LoadProgress(const pugi::xml_node& list, ZCPlayer::ProgressMap& progress) {
    ForEachChildElement(list, [&](const pugi::xml_node& entry) {
        const std::string name = entry.attribute("name").as_string();
        // Must precede the indexing below, which creates the entry: without this test a second
        // entry of the same name would load into the first one's map.
        if (progress.count(name)) return;
        progress[name].LoadFromXml(entry);
    });
}

void SaveProgress(pugi::xml_node element, const char* listName, const char* entryName,
                  const ZCPlayer::ProgressMap& progress) {
    if (progress.empty()) return;
    pugi::xml_node list = element.append_child(listName);
    for (const auto& [name, map] : progress) {
        pugi::xml_node entry = list.append_child(entryName);
        entry.append_attribute("name") = name.c_str();
        map.SaveToXml(entry);
    }
}

}  // namespace

void ZCPlayer::LoadXml(const pugi::xml_node& element) {
    name = ZAR::Utf8ToWide(element.attribute("name").as_string());
    soundVolume = ReadFloat(element, "sound_volume");
    musicVolume = ReadFloat(element, "music_volume");
    passedTutorial = element.attribute("passed_tutorial").as_bool();
    gameCursor = element.attribute("game_cursor").as_bool();
    ForEachFromFirst(element.child("playeritems"), "item", [&](const pugi::xml_node& item) {
        int32_t count = 0;
        ZAR::TryParseInt(item.attribute("count").as_string(), count);
        items_[item.attribute("name").as_string()] = count;
    });
    LoadProgress(element.child("levels"), levelProgress_);
    LoadProgress(element.child("packs"), packProgress_);
}

// append_attribute does not look for an existing attribute, so saving twice into one element would
// double them. pugixml copies the text it is given, so the temporary strings may end with their
// statements.
void ZCPlayer::SaveXml(pugi::xml_node element) const {
    element.append_attribute("name") = GetNameUtf8().c_str();
    element.append_attribute("sound_volume") = ZAR::FloatToString(soundVolume).c_str();
    element.append_attribute("music_volume") = ZAR::FloatToString(musicVolume).c_str();
    element.append_attribute("passed_tutorial") = TrueFalseText(passedTutorial);
    element.append_attribute("game_cursor") = TrueFalseText(gameCursor);
    pugi::xml_node items = element.append_child("playeritems");
    for (const auto& [itemName, count] : items_) {
        pugi::xml_node item = items.append_child("item");
        item.append_attribute("name") = itemName.c_str();
        item.append_attribute("count") = ZAR::IntToString(count).c_str();
    }
    SaveProgress(element, "levels", "level", levelProgress_);
    SaveProgress(element, "packs", "pack", packProgress_);
}

// Reads in the order WriteBinary writes, so the two must change together. Fields read before a
// failure keep their new values, so a false result can leave the profile partly changed.
bool ZCPlayer::ReadBinary(ProfileStream& stream) {
    std::string utf8;
    if (stream.ReadText(utf8)) name = ZAR::Utf8ToWide(utf8);
    stream.ReadF32(soundVolume);
    stream.ReadF32(musicVolume);
    uint8_t flag = 0;
    if (stream.ReadU8(flag)) passedTutorial = flag != 0;
    if (stream.ReadU8(flag)) gameCursor = flag != 0;
    uint32_t count = 0;
    // An item is at least its name's byte count and its own count.
    if (!stream.ReadCount(8, count)) return false;
    for (uint32_t i = 0; i < count && stream.good(); ++i) {
        std::string itemName;
        int32_t owned = 0;
        // Stored only when both parts were read, so a stream that ends after the name adds no
        // item.
        if (stream.ReadText(itemName) && stream.ReadI32(owned)) items_[itemName] = owned;
    }
    return stream.good();
}

void ZCPlayer::WriteBinary(ProfileStream& stream) const {
    stream.WriteText(GetNameUtf8());
    stream.WriteF32(soundVolume);
    stream.WriteF32(musicVolume);
    stream.WriteU8(passedTutorial ? 1 : 0);
    stream.WriteU8(gameCursor ? 1 : 0);
    stream.WriteI32(static_cast<int32_t>(items_.size()));
    for (const auto& [itemName, owned] : items_) {
        stream.WriteText(itemName);
        stream.WriteI32(owned);
    }
}

void ZCPlayer::SetPackProgress(const std::string& packName, const ZCPropertyMap& map) {
    packProgress_[packName] = map;
}

void ZCPlayer::SetLevelProgress(const std::string& levelName, const ZCPropertyMap& map) {
    levelProgress_[levelName] = map;
}

// Null means no entry, which differs from an entry with an empty map. The pointer refers into the
// profile, and a later SetPackProgress for the same name assigns over the entry in place, so the
// new values show through it.
const ZCPropertyMap* ZCPlayer::FindPackProgress(const std::string& packName) const {
    auto found = packProgress_.find(packName);
    return found == packProgress_.end() ? nullptr : &found->second;
}

const ZCPropertyMap* ZCPlayer::FindLevelProgress(const std::string& levelName) const {
    auto found = levelProgress_.find(levelName);
    return found == levelProgress_.end() ? nullptr : &found->second;
}

int32_t ZCPlayer::GetItemCount(const std::string& itemName) const {
    // Looking up by index would add the item with a count of 0, and both saved forms would then
    // contain it.
    auto found = items_.find(itemName);
    return found == items_.end() ? 0 : found->second;
}

std::string ZCPlayer::GetNameUtf8() const {
    return ZAR::WideToUtf8(name);
}
