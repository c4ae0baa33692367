/*
 * Keeps the player profiles in an owning list and moves them to and from an XML file. The current
 * profile is a bare pointer into that list, so the methods that destroy profiles clear it first.
 * Loading sends each element through AddPlayer, which keeps names unique, and selects through
 * SelectPlayer, which tells the delegate. Loading and saving share one flag: when a bad file could
 * not be moved away, SavePlayers refuses to write over it.
 */
#include "game/shell/ZCPlayerManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/resources/DirectoryListing.h"
#include "engine/text/Utf8.h"
#include "game/shell/AtomicFile.h"
#include "game/shell/ZIPlayerManagerDelegate.h"
#include "game/shell/gcPlayer.h"

namespace fs = std::filesystem;

namespace {

std::string FilePath(const std::string& folder, const char* name) {
    // The path operator adds a separator when one is needed, so "saves" and "saves/" both give
    // "saves/players.xml".
    return (fs::path(folder) / name).string();
}

}  // namespace

ZCPlayer* ZCPlayerManager::FindPlayer(const std::wstring& name) const {
    for (const auto& player : players_)
        if (player->name == name) return player.get();
    return nullptr;
}

bool ZCPlayerManager::SelectPlayer(const std::wstring& name) {
    ZCPlayer* found = FindPlayer(name);
    if (!found) return false;
    // Set before the delegate is called, so a delegate that asks for the current player gets the
    // new one.
    current_ = found;
    if (delegate_) delegate_->OnPlayerSelected(this, found);
    return true;
}

bool ZCPlayerManager::SetCurrentPlayer(ZCPlayer* profile) {
    // The match is by name, so a profile outside the list selects the listed one that shares its
    // name.
    return profile && SelectPlayer(profile->name);
}

bool ZCPlayerManager::RemovePlayer(const std::wstring& name) {
    auto found = std::find_if(players_.begin(), players_.end(),
                              [&](const auto& player) { return player->name == name; });
    if (found == players_.end()) return false;
    // Must come before the erase, which destroys the profile and would leave current_ dangling.
    if (current_ == found->get()) current_ = nullptr;
    players_.erase(found);
    return true;
}

bool ZCPlayerManager::AddPlayer(std::unique_ptr<ZCPlayer> profile) {
    if (!profile || FindPlayer(profile->name)) return false;
    players_.push_back(std::move(profile));
    return true;
}

std::vector<std::wstring> ZCPlayerManager::GetPlayerNames() const {
    std::vector<std::wstring> names;
    for (const auto& player : players_) names.push_back(player->name);
    return names;
}

void ZCPlayerManager::Destroy() {
    current_ = nullptr;
    players_.clear();
}

void ZCPlayerManager::KeepAside(const std::string& path, const std::string& reason) {
    const std::string aside = path + ".bad";
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
        // SavePlayers refuses from here on, until another LoadPlayers clears the flag.
        saveRefused_ = true;
        std::cerr << path << ": " << reason << "; it cannot be kept as " << aside << " ("
                  << error.message() << "), so profiles are not saved in this run\n";
        return;
    }
    std::cerr << path << ": " << reason << "; kept as " << aside << '\n';
}

bool ZCPlayerManager::LoadDocument(const std::string& path, pugi::xml_document& document) {
    std::error_code error;
    // A missing file is no failure: nothing is kept aside and saving stays allowed.
    if (!fs::exists(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    // A folder of that name may open as a stream on some platforms, hence the test for a regular
    // file.
    if (!in || in.bad() || !fs::is_regular_file(path, error)) {
        KeepAside(path, "cannot be read");
        return false;
    }
    const std::string text = bytes.str();
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    // An empty file ends here too, since pugixml reports a document without an element as an
    // error.
    if (!parsed || !document.document_element()) {
        KeepAside(path, std::string("does not parse (") + parsed.description() + " at byte " +
                            std::to_string(parsed.offset) + ")");
        return false;
    }
    return true;
}

bool ZCPlayerManager::LoadPlayers(const std::string& settingsFolder) {
    saveRefused_ = false;
    // Set before the reading, so it is true after a failed load as well.
    playersRead_ = true;
    pugi::xml_document document;
    if (!LoadDocument(FilePath(settingsFolder, kFileName), document)) {
        if (delegate_) delegate_->OnPlayersLoaded(this);
        return false;
    }
    const pugi::xml_node root = document.document_element();
    const std::wstring currentName = ZAR::Utf8ToWide(root.attribute("current").as_string());
    for (pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        auto player = std::make_unique<gcPlayer>();
        player->LoadXml(element);
        ZCPlayer* added = player.get();
        if (!AddPlayer(std::move(player))) continue;
        // The size is 1 just when the list was empty before, so the first profile becomes the
        // fallback if the saved name is empty or unknown.
        if (players_.size() == 1) SetCurrentPlayer(added);
    }
    document.reset();
    // The delegate hears of the load before the saved player is selected, so a selection may
    // follow this call.
    if (delegate_) delegate_->OnPlayersLoaded(this);
    if (!currentName.empty()) SelectPlayer(currentName);
    return true;
}

std::string ZCPlayerManager::WritePlayersXml() const {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Players");
    root.append_attribute("current") = current_ ? current_->GetNameUtf8().c_str() : "";
    for (const auto& player : players_) player->SaveXml(root.append_child("player"));
    std::ostringstream text;
    // Without format_indent the tab goes unused; elements still start on their own lines.
    document.save(text, "\t", 0, pugi::encoding_utf8);
    return text.str();
}

bool ZCPlayerManager::SavePlayers(const std::string& settingsFolder) const {
    const std::string path = FilePath(settingsFolder, kFileName);
    // Tested before anything is created or written, because the write would replace the file that
    // could not be moved.
    if (saveRefused_) {
        std::cerr << path
                  << ": not saved: the file that is there could not be read or kept aside\n";
        return false;
    }
    if (!ZAR::MakeDirectories(settingsFolder)) {
        std::cerr << path << ": not saved: cannot create the folder " << settingsFolder << '\n';
        return false;
    }
    return WriteFileAtomically(path, WritePlayersXml());
}
