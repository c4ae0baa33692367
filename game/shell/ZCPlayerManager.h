#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/shell/ZCPlayer.h"

class ZIPlayerManagerDelegate;

// The player profiles, the current one, and "players.xml" in the settings folder.
class ZCPlayerManager {
public:
    static constexpr const char* kFileName = "players.xml";
    static constexpr const char* kBadFileName = "players.xml.bad";

    ZCPlayerManager() = default;
    ZCPlayerManager(const ZCPlayerManager&) = delete;
    ZCPlayerManager& operator=(const ZCPlayerManager&) = delete;

    void SetDelegate(ZIPlayerManagerDelegate* delegate) { delegate_ = delegate; }
    ZIPlayerManagerDelegate* Delegate() const { return delegate_; }

    ZCPlayer* FindPlayer(const std::wstring& name) const;
    // Found: it becomes current and the delegate hears of it. False when absent.
    bool SelectPlayer(const std::wstring& name);
    // The same, by the profile's name.
    bool SetCurrentPlayer(ZCPlayer* profile);
    // Destroys the profile of that name, clearing current when it was current; the delegate is
    // not told. False when absent.
    bool RemovePlayer(const std::wstring& name);
    // Appends a new profile (the game object makes them from the edition's template); false,
    // and the profile destroyed, when one of that name exists.
    bool AddPlayer(std::unique_ptr<ZCPlayer> profile);
    std::vector<std::wstring> GetPlayerNames() const;
    void Destroy();

    ZCPlayer* GetCurrentPlayer() const { return current_; }
    const std::vector<std::unique_ptr<ZCPlayer>>& Players() const { return players_; }

    // Reads "players.xml" of the settings folder. A missing file, or one that cannot be read
    // or parsed, leaves the list as it was and answers false; a file that is there but
    // unreadable is kept aside as "players.xml.bad" first, so the next save cannot lose it
    // (when it cannot be moved, saving stays refused for the run). The delegate hears
    // OnPlayersLoaded in every case.
    bool LoadPlayers(const std::string& settingsFolder);
    // Whether LoadPlayers has run: before it the list is not the player's, and writing it would
    // replace the saved profiles.
    bool PlayersRead() const { return playersRead_; }
    // Writes every profile to "players.xml" of the settings folder (created when missing),
    // atomically. False, with a line on stderr, when it could not be written.
    bool SavePlayers(const std::string& settingsFolder) const;

    // The text of "players.xml" for the profiles as they are.
    std::string WritePlayersXml() const;

private:
    bool LoadDocument(const std::string& path, pugi::xml_document& document);
    void KeepAside(const std::string& path, const std::string& reason);

    ZCPlayer* current_ = nullptr;
    std::vector<std::unique_ptr<ZCPlayer>> players_;
    ZIPlayerManagerDelegate* delegate_ = nullptr;
    bool saveRefused_ = false;
    bool playersRead_ = false;
};
