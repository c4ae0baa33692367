#pragma once

// The "_name"s of the windows that the game object shows, hides and finds.
namespace window_names {

inline constexpr const char* kFade = "Fade_Transition";
inline constexpr const char* kTitle = "Title";
inline constexpr const char* kTitleTop = "Title_Top";
inline constexpr const char* kOptions = "Options";
inline constexpr const char* kConfirmExit = "Confirm_Exit";
inline constexpr const char* kPlayers = "Players";

// The menu screens and their title windows.
inline constexpr const char* kPacks = "Packs";
inline constexpr const char* kPackTitle = "Pack_Title";
inline constexpr const char* kLevels = "Levels";
inline constexpr const char* kLevelTitle = "Level_Title";
inline constexpr const char* kTutorial = "Tutorial";
inline constexpr const char* kTutorialTitle = "Tutorial_Title";
inline constexpr const char* kTrophies = "Trophy";
inline constexpr const char* kTrophyTitle = "Trophy_Title";

// The menu bars.
inline constexpr const char* kBack = "Back";
inline constexpr const char* kSidebar = "Sidebar";
inline constexpr const char* kMoney = "Sumie";
inline constexpr const char* kStars = "Stars";
inline constexpr const char* kLives = "Heart";

// A level's start.
inline constexpr const char* kLevelIntro = "GP_Start";
inline constexpr const char* kTutorialQuestion = "GP_Tutorial_Question";
inline constexpr const char* kPauseMenu = "GP_Menu";

inline constexpr const char* kTrophyGet = "Trophy_Get";
inline constexpr const char* kOfferwall = "Offerwall";
inline constexpr const char* kShop = "Shop";

// Every name above: a name added here joins this list, so that the data check finds each among
// the shipped windows.
inline constexpr const char* kEveryName[] = {
    kFade,      kTitle,     kTitleTop,   kOptions,  kConfirmExit,   kPlayers,    kPacks,
    kPackTitle, kLevels,    kLevelTitle, kTutorial, kTutorialTitle, kTrophies,   kTrophyTitle,
    kBack,      kSidebar,   kMoney,      kStars,    kLives,         kLevelIntro, kTutorialQuestion,
    kPauseMenu, kTrophyGet, kOfferwall,  kShop,
};

}  // namespace window_names
