/*
 * Reads named groups of sounds from XML, plays single effects and keeps playlists going.
 * LoadSounds fetches the sounds the entries describe, and ReleaseSounds gives them back.
 * UpdatePlaylists gathers frame time and, once a check period has passed, lets each running group
 * move on if its current sound has ended. Single effects and playlists both start through Restart
 * at their group's volume.
 */
#include "engine/sound/ZC_SOUND_LIBRARY.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/sound/SoundLibrarySource.h"
#include "engine/sound/ZC_SOUND_STREAM.h"
#include "engine/text/NumberText.h"

namespace ZAR {

namespace {

// Plays a sound again from its beginning at the given volume; nothing at volume 0.
void Restart(ZS_SOUND_ENTRY& entry, float volume) {
    if (!entry.sound || volume <= 0.0f) return;
    entry.sound->Stop();
    entry.sound->SetGain(volume);
    entry.sound->Play();
}

// True when the text begins with 1, T, t, Y or y.
bool ReadFlag(const pugi::xml_node& node, const char* name) {
    // A missing attribute reads as false.
    return node.attribute(name).as_bool(false);
}

}  // namespace

int32_t ZS_SOUND_GROUP::LoadSounds() {
    for (auto& [name, entry] : entries) {
        // Entries that have a sound are passed over, so calling this again takes no second
        // reference and only retries those still without one.
        if (!entry->sound)
            entry->sound = AcquireLibrarySound(entry->path, entry->bufferCount, entry->streamed);
    }
    return 1;
}

ZS_SOUND_ENTRY* ZS_SOUND_GROUP::FindSound(const std::string& name) const {
    auto found = entries.find(name);
    return found == entries.end() ? nullptr : found->second.get();
}

void ZS_SOUND_GROUP::SetVolume(float newVolume) {
    // A volume of 1.5 is stored as 1. Sounds loaded later get the stored volume when Restart plays
    // them.
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    for (auto& [name, entry] : entries) {
        if (entry->sound) entry->sound->SetGain(volume);
    }
}

int32_t ZS_SOUND_GROUP::StartPlaylist() {
    if (entries.empty()) return -1;
    // The entries are sorted by key, so the playlist follows the order of the names, not that of
    // the XML.
    currentEntry = entries.begin()->first;
    Restart(*entries.begin()->second, volume);
    playlistRunning = true;
    return 1;
}

void ZS_SOUND_GROUP::AdvancePlaylist() {
    if (!playlistRunning || entries.empty()) return;
    auto current = entries.find(currentEntry);
    // An entry without a sound counts as ended, so the playlist passes over it at this check.
    if (current != entries.end() && current->second->sound && current->second->sound->PlayingFlag())
        return;
    // If the current entry is gone, the search goes on from where its name would stand: with a and
    // c left and b current, c is next. After the last entry the first follows, so a single entry
    // repeats.
    auto next = current == entries.end() ? entries.upper_bound(currentEntry) : std::next(current);
    if (next == entries.end()) next = entries.begin();
    currentEntry = next->first;
    Restart(*next->second, volume);
}

void ZS_SOUND_GROUP::ReleaseSounds() {
    for (auto& [name, entry] : entries) {
        // An entry without a sound holds no reference, so a second call does nothing.
        if (!entry->sound) continue;
        ReleaseLibrarySound(entry->sound);
        // Once given back the sound may be freed at any collection; never reach it again.
        entry->sound = nullptr;
    }
}

void ZS_SOUND_GROUP::Clear() {
    entries.clear();
    playlistRunning = false;
    // This names a key of the entries just removed, so it is reset with them.
    currentEntry.clear();
}

int32_t ZS_SOUND_GROUP::DeleteEntries() {
    Clear();
    return 1;
}

ZC_SOUND_LIBRARY::~ZC_SOUND_LIBRARY() {
    Clear();
}

// Only describes the sounds and loads none. Text and comments between the elements are skipped,
// and a missing name reads as an empty one.
void ZC_SOUND_LIBRARY::LoadFromXml(const pugi::xml_node& element) {
    for (pugi::xml_node groupNode : element.children()) {
        if (groupNode.type() != pugi::node_element) continue;
        auto group = std::make_unique<ZS_SOUND_GROUP>();
        for (pugi::xml_node entryNode : groupNode.children()) {
            if (entryNode.type() != pugi::node_element) continue;
            auto entry = std::make_unique<ZS_SOUND_ENTRY>();
            entry->name = entryNode.attribute("name").as_string();
            entry->path = entryNode.attribute("path").as_string();
            entry->streamed = ReadFlag(entryNode, "streamed");
            entry->looped = ReadFlag(entryNode, "looped");
            entry->bufferCount = ParseInt(entryNode.attribute("cnt_buffers").as_string());
            const std::string name = entry->name;
            // When a name occurs twice in a group, the last entry wins.
            group->entries[name] = std::move(entry);
        }
        // A group whose name is already known replaces the old one as a whole; their entries are
        // not merged.
        groups_[groupNode.attribute("name").as_string()] = std::move(group);
    }
}

ZS_SOUND_GROUP* ZC_SOUND_LIBRARY::FindGroup(const std::string& name) const {
    if (groups_.empty()) return nullptr;
    auto found = groups_.find(name);
    return found == groups_.end() ? nullptr : found->second.get();
}

// Looks in the effects group only. The result is -1 if the group, the entry or its loaded sound is
// missing, but 1 at volume 0, although Restart then plays nothing.
int32_t ZC_SOUND_LIBRARY::PlaySound(const std::string& name) {
    ZS_SOUND_GROUP* group = FindGroup(kEffectsGroup);
    ZS_SOUND_ENTRY* entry = group ? group->FindSound(name) : nullptr;
    if (!entry || !entry->sound) return -1;
    Restart(*entry, group->volume);
    return 1;
}

void ZC_SOUND_LIBRARY::UpdatePlaylists() {
    if (!checkEnabled_) return;
    elapsed_ += FrameDelta();
    if (elapsed_ < checkPeriod_) return;
    // The excess is dropped rather than carried over: with a period of 0.5 and frames of 0.3, a
    // check comes every second frame, at 0.6.
    elapsed_ = 0.0f;
    for (auto& [name, group] : groups_) {
        if (group->playlistRunning) group->AdvancePlaylist();
    }
}

void ZC_SOUND_LIBRARY::Clear() {
    for (auto& [name, group] : groups_) group->Clear();
    groups_.clear();
}

}  // namespace ZAR
