#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace pugi {
class xml_node;
}

namespace ZAR {

class ZC_SOUND_STREAM;

// One sound of a group: its resource name and, once loaded, its sound (held with one
// reference of its resource).
struct ZS_SOUND_ENTRY {
    std::string name;
    std::string path;
    bool looped = false;    // read from the file, used by nothing
    bool streamed = false;  // true: decoded whole when loaded; false: streamed
    int32_t bufferCount = 0;
    ZC_SOUND_STREAM* sound = nullptr;
};

// Named sounds with one volume; may run as a playlist in name order.
struct ZS_SOUND_GROUP {
    std::map<std::string, std::unique_ptr<ZS_SOUND_ENTRY>> entries;  // byte-wise name order
    float volume = 1.0f;
    bool playlistRunning = false;
    std::string currentEntry;  // the playlist's current entry, by name

    // Loads the sound of every entry that has none; 1.
    int32_t LoadSounds();
    ZS_SOUND_ENTRY* FindSound(const std::string& name) const;
    // Volume 0..1 for the group's sounds; a live sound takes it at once.
    void SetVolume(float newVolume);
    // -1 for an empty group; else the first entry starts and the playlist runs (1).
    int32_t StartPlaylist();
    // When the current entry has stopped, the next one (after the last the first) starts.
    void AdvancePlaylist();
    // Gives back the reference of every entry's sound; the entries forget their sounds.
    void ReleaseSounds();
    // Deletes every entry (without giving their sounds back) and stops the playlist.
    void Clear();
    int32_t DeleteEntries();
};

// The game's sounds in named groups read from "sound.xml": effects are played by name from
// the group "sounds", and "music" runs as a playlist checked every period.
class ZC_SOUND_LIBRARY {
public:
    static constexpr const char* kEffectsGroup = "sounds";
    static constexpr const char* kMusicGroup = "music";

    ZC_SOUND_LIBRARY() = default;
    ~ZC_SOUND_LIBRARY();
    ZC_SOUND_LIBRARY(const ZC_SOUND_LIBRARY&) = delete;
    ZC_SOUND_LIBRARY& operator=(const ZC_SOUND_LIBRARY&) = delete;

    // Adds the groups (every child element) and their entries (every grandchild element).
    void LoadFromXml(const pugi::xml_node& element);
    ZS_SOUND_GROUP* FindGroup(const std::string& name) const;
    // Restarts the effect of that name of the group "sounds" at the group's volume; -1 when the
    // group, the entry or its sound is missing, else 1 (also at volume 0, playing nothing).
    int32_t PlaySound(const std::string& name);
    // Once per frame: every period, advances the playlist of every running group.
    void UpdatePlaylists();
    void Clear();

    void EnablePlaylistCheck(bool enabled) { checkEnabled_ = enabled; }
    bool PlaylistCheckEnabled() const { return checkEnabled_; }
    void SetCheckPeriod(float seconds) { checkPeriod_ = seconds; }
    float CheckPeriod() const { return checkPeriod_; }
    void SetElapsed(float seconds) { elapsed_ = seconds; }
    float Elapsed() const { return elapsed_; }
    const std::map<std::string, std::unique_ptr<ZS_SOUND_GROUP>>& Groups() const { return groups_; }

private:
    std::map<std::string, std::unique_ptr<ZS_SOUND_GROUP>> groups_;
    bool checkEnabled_ = false;
    float checkPeriod_ = 1.0f;
    float elapsed_ = 0.0f;
};

}  // namespace ZAR
