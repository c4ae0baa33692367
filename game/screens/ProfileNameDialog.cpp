/*
 * Sets up the shared edit box for entering a profile name and turns a confirmed name into the
 * current, saved profile. Show installs the callbacks and the length limit before it writes the
 * default name, then matches the colour and cancel button to whether that name is free.
 * CreateCurrentProfile is a separate step for the caller's result handler.
 */
#include "game/screens/ProfileNameDialog.h"

#include "engine/gui/ZCWindow_Editbox.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "game/screens/WindowLookup.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcRuntime.h"

namespace profile_dialog {

namespace {

// The validator carries an untyped context pointer; it must be the player manager that Show stores
// with it.
bool NameFreeIn(void* players, const std::wstring& name) {
    return IsNameFree(*static_cast<const ZCPlayerManager*>(players), name);
}

}  // namespace

bool IsNameFree(const ZCPlayerManager& players, const std::wstring& name) {
    return players.FindPlayer(name) == nullptr;
}

ZAR::ZCWindow_Editbox* Show(ZAR::ZCWindowManager& windows, gcRuntime& runtime, Result result) {
    auto* dialog = FindWindowAs<ZAR::ZCWindow_Editbox>(windows, kWindowName);
    if (!dialog) return nullptr;
    windows.Show(kWindowName, false);
    dialog->resultDelegate = result;
    // The dialog keeps a raw pointer to the player manager, so the runtime must outlive its use.
    dialog->validator = {&runtime.playerManager, &NameFreeIn};
    if (ZAR::ZC_GUI_LINEBOX* line = dialog->LineBox()) line->maxCharacters = kMaxNameLength;
    const std::wstring name = runtime.stringTable.LookupWide(kDefaultNameKey);
    dialog->SetText(name);
    // Checks the text read back from the dialog, so the verdict applies to what the box actually
    // holds.
    const bool free = IsNameFree(runtime.playerManager, dialog->GetText());
    dialog->SetInputValid(free);
    // A taken name reads as one typed: in the error colour.
    if (ZAR::ZC_GUI_LINEBOX* line = dialog->LineBox())
        line->SetTextColor(free ? dialog->textColor : dialog->errorTextColor);
    if (ZAR::ZC_GUI_BUTTON5* cancel = dialog->CancelButton()) {
        if (free)
            cancel->SetState(ZAR::ZC_GUI_BUTTON5::kDisabled);
        else
            cancel->ResetState();
    }
    return dialog;
}

bool CreateCurrentProfile(gcGame& game, const std::wstring& name) {
    if (name.empty()) return false;
    gcPlayer* player = game.CreatePlayer(name);
    if (!player) return false;
    // The new player is made current before the save, so the saved state includes that choice.
    game.Runtime().playerManager.SetCurrentPlayer(player);
    game.SaveGame();
    return true;
}

}  // namespace profile_dialog
