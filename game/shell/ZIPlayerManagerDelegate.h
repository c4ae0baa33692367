#pragma once

class ZCPlayerManager;
class ZCPlayer;

// What the player manager tells its owner (the game object).
class ZIPlayerManagerDelegate {
public:
    virtual void OnPlayerSelected(ZCPlayerManager* manager, ZCPlayer* profile) = 0;
    virtual void OnPlayersLoaded(ZCPlayerManager* manager) = 0;

protected:
    ~ZIPlayerManagerDelegate() = default;
};
