/*
 * Keeps a list box in step with the player manager's profiles and turns the buttons into creating,
 * deleting and selecting one. Creating and deleting each go through a dialog that calls back
 * later; the change is then made in the game or the manager, the list is rebuilt from there, the
 * buttons are set again and the game is saved. The list's selection is the only record of which
 * profile a button acts on, except during a delete question, when pendingDelete_ holds the name.
 */
#include "game/screens/gcWindow_Players.h"

#include "engine/gui/ZCWindowFactory.h"
#include "engine/gui/ZCWindowManager.h"
#include "engine/gui/ZC_GUI_BUTTON5.h"
#include "engine/gui/ZC_GUI_LISTBOX.h"
#include "engine/text/Utf8.h"
#include "game/screens/ProfileNameDialog.h"
#include "game/screens/ScreenApplication.h"
#include "game/screens/WindowLookup.h"
#include "game/screens/gcWindow_ConfirmEx.h"
#include "game/shell/WindowNames.h"
#include "game/shell/gcGame.h"
#include "game/shell/gcRuntime.h"

namespace {

const bool kRegistered = (gcWindow_Players::Register(), true);

// Null stands for a missing root, a missing widget or one of another type, so the methods below
// test the bound pointers before use.
template <class Widget>
Widget* Bind(ZAR::ZC_GUI_OBJECT* root, int32_t id, int32_t type) {
    ZAR::ZC_GUI_OBJECT* widget = root ? root->FindById(id) : nullptr;
    return widget && widget->Type() == type ? dynamic_cast<Widget*>(widget) : nullptr;
}

void SetButtonEnabled(ZAR::ZC_GUI_BUTTON5* button, bool enabled) {
    if (!button) return;
    if (enabled)
        button->ResetState();
    else
        button->SetState(ZAR::ZC_GUI_BUTTON5::kDisabled);
}

}  // namespace

void gcWindow_Players::Register() {
    ZAR::ZCWindowFactory::Register(kType, &Create);
}

std::unique_ptr<ZAR::ZCWindow> gcWindow_Players::Create() {
    return std::make_unique<gcWindow_Players>();
}

void gcWindow_Players::OnLoadGui(const pugi::xml_node&) {
    list_ = Bind<ZAR::ZC_GUI_LISTBOX>(Root(), kListId, ZAR::GUI_TYPE_LISTBOX);
    new_ = Bind<ZAR::ZC_GUI_BUTTON5>(Root(), kNewId, ZAR::GUI_TYPE_BUTTON5);
    delete_ = Bind<ZAR::ZC_GUI_BUTTON5>(Root(), kDeleteId, ZAR::GUI_TYPE_BUTTON5);
    select_ = Bind<ZAR::ZC_GUI_BUTTON5>(Root(), kSelectId, ZAR::GUI_TYPE_BUTTON5);
}

// The order matters: filling clears the old rows, the selection needs the new ones, and the
// buttons are set from the selection and the row count.
void gcWindow_Players::OnShowStarted() {
    FillList();
    SelectCurrent();
    UpdateSelectionButtons();
    UpdateNewButton();
}

void gcWindow_Players::OnHideEnd() {
    if (manager) manager->Show(window_names::kTitle, false);
}

void gcWindow_Players::OnButton(int32_t widgetId) {
    switch (widgetId) {
        case kNewId:
            OnNew();
            break;
        case kDeleteId:
            OnDelete();
            break;
        case kSelectId:
            OnSelect();
            break;
        default:
            break;
    }
}

// ---- new ----

void gcWindow_Players::OnNew() {
    gcRuntime* runtime = ScreenRuntime();
    if (!list_ || !runtime || !manager) return;
    profile_dialog::Show(*manager, *runtime,
                         ZAR::MakeClosure<&gcWindow_Players::OnNameEntered>(this));
}

void gcWindow_Players::OnNameEntered(int32_t result, const std::wstring& name) {
    if (result == 1) AddProfile(name);
}

bool gcWindow_Players::AddProfile(const std::wstring& name) {
    // The tests run left to right and stop at the first that holds, so CreatePlayer, the one with
    // an effect, is reached only with a game, a name and a free row.
    gcGame* game = ScreenGame();
    // A full list takes no new row, so it makes no profile it could not show.
    if (!game || name.empty() || IsListFull() || !game->CreatePlayer(name)) return false;
    // The rebuild comes first, because the new name can be selected only once it has a row.
    FillList();
    if (list_) list_->SelectText(name);
    UpdateSelectionButtons();
    UpdateNewButton();
    game->SaveGame();
    return true;
}

// Without a runtime there are no profiles to compare with, so any name counts as free.
bool gcWindow_Players::IsNameFree(const std::wstring& name) {
    const gcRuntime* runtime = ScreenRuntime();
    return !runtime || profile_dialog::IsNameFree(runtime->playerManager, name);
}

// ---- delete ----

void gcWindow_Players::OnDelete() {
    if (!list_ || !manager) return;
    const std::optional<std::wstring> selected = list_->GetSelectedText();
    if (!selected) return;
    // The dialog is looked up before the name is stored, so a missing dialog leaves no deletion
    // pending.
    auto* confirm = FindWindowAs<gcWindow_ConfirmEx>(*manager, kConfirmDeleteName);
    if (!confirm) return;
    // The answer deletes the profile asked about, whatever the list shows by then.
    pendingDelete_ = *selected;
    confirm->answerCallback = ZAR::MakeClosure<&gcWindow_Players::OnDeleteAnswer>(this);
    confirm->SetExtraText(*selected);
    manager->Show(kConfirmDeleteName, false);
}

void gcWindow_Players::OnDeleteAnswer(bool yes) {
    // The name is taken out before the answer is looked at, so "no" also ends the request and a
    // repeated answer finds an empty name. The clear is needed because a moved-from string has no
    // guaranteed content.
    const std::wstring name = std::move(pendingDelete_);
    pendingDelete_.clear();
    if (yes && !name.empty()) RemoveProfile(name);
}

bool gcWindow_Players::RemoveProfile(const std::wstring& name) {
    gcRuntime* runtime = ScreenRuntime();
    if (!runtime) return false;
    ZCPlayerManager& players = runtime->playerManager;
    // Worked out before the removal, while the current player can still be compared with the name.
    const ZCPlayer* current = players.GetCurrentPlayer();
    const bool wasCurrent = current && current->name == name;
    if (!players.RemovePlayer(name)) return false;
    FillList();
    SelectCurrent();
    UpdateSelectionButtons();
    UpdateNewButton();
    // The manager tells no one of a current player removed; the windows that show the
    // player (the title bar's greeting) must forget it as for a change of player.
    if (wasCurrent && manager)
        for (const auto& window : manager->Windows()) window->Refresh();
    if (gcGame* game = ScreenGame()) game->SaveGame();
    return true;
}

// ---- select ----

void gcWindow_Players::OnSelect() {
    // The window closes even when no row is selected; the selection decides only whether the
    // current player changes.
    if (manager)
        if (ZAR::ZCWindow* self = manager->FindActiveWindow(window_names::kPlayers))
            self->Hide(false);
    gcRuntime* runtime = ScreenRuntime();
    if (!list_ || !runtime) return;
    if (const std::optional<std::wstring> selected = list_->GetSelectedText())
        runtime->playerManager.SelectPlayer(*selected);
}

// ---- the list and the buttons ----

bool gcWindow_Players::IsListFull() const {
    // A missing list counts as not full. With a limit of 6, the sixth row makes it full.
    return list_ && list_->RowCount() >= list_->RowLimit();
}

void gcWindow_Players::FillList() {
    const gcRuntime* runtime = ScreenRuntime();
    if (!list_ || !runtime) return;
    // Rows go in as UTF-8, while the selection is set and read back as wide strings, the form the
    // player manager uses for names.
    list_->Clear();
    // The list takes no row beyond its limit.
    for (const std::wstring& name : runtime->playerManager.GetPlayerNames())
        list_->AddItem(ZAR::WideToUtf8(name));
}

void gcWindow_Players::SelectCurrent() {
    const gcRuntime* runtime = ScreenRuntime();
    // With no profiles there is no first row to fall back on below.
    if (!list_ || !runtime || runtime->playerManager.Players().empty()) return;
    const ZCPlayer* current = runtime->playerManager.GetCurrentPlayer();
    // Without a current player the first row is highlighted, but the manager is not told: the
    // player changes only through OnSelect.
    list_->SelectText(current ? current->name : list_->GetFirstText());
}

void gcWindow_Players::UpdateSelectionButtons() {
    if (!delete_ || !list_) return;
    const bool selected = list_->GetSelectedText().has_value();
    SetButtonEnabled(delete_, selected);
    SetButtonEnabled(select_, selected);
}

// Depends on the row count and not on the selection, so it has to follow each rebuild of the list.
void gcWindow_Players::UpdateNewButton() {
    if (list_) SetButtonEnabled(new_, !IsListFull());
}
