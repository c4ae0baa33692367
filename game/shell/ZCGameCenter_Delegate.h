#pragma once

// What the game-center service tells the game (the game object implements it).
class ZCGameCenter_Delegate {
public:
    virtual ~ZCGameCenter_Delegate() = default;
    virtual void OnGameCenterSignedIn() = 0;
    virtual void OnGameCenterSignInChanged() = 0;
};
