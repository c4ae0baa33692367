#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gui/ZCWindow.h"

namespace ZAR {
class ZC_GUI_BUTTON5;
class ZC_GUI_LISTBOX;
}  // namespace ZAR

// The profiles window ("GG_WINDOW_PLAYERS", "Players"): the list of profiles (widget 4), new
// (5), delete (6) and select (8). Every show rebuilds the list; the list's row limit is also
// the number of profiles it lets the player make. Closing it shows the title screen again.
class gcWindow_Players : public ZAR::ZCWindow {
public:
    static constexpr const char* kType = "GG_WINDOW_PLAYERS";
    static constexpr const char* kConfirmDeleteName = "Players_Confirm_Del";
    static constexpr int32_t kListId = 4;
    static constexpr int32_t kNewId = 5;
    static constexpr int32_t kDeleteId = 6;
    static constexpr int32_t kSelectId = 8;

    static void Register();
    static std::unique_ptr<ZAR::ZCWindow> Create();

    // Binds the list and the buttons; a widget of another class counts as missing.
    void OnLoadGui(const pugi::xml_node& gui) override;
    void OnShowStarted() override;
    void OnHideEnd() override;
    void OnButton(int32_t widgetId) override;

    void OnNew();
    void OnNameEntered(int32_t result, const std::wstring& name);
    // A new profile of that name, selected in the list, then saved; false when refused.
    bool AddProfile(const std::wstring& name);
    // Whether no profile has the name.
    static bool IsNameFree(const std::wstring& name);
    // Asks before deleting the selected profile; the answer deletes that one.
    void OnDelete();
    void OnDeleteAnswer(bool yes);
    // Deletes the profile, rebuilds the list and saves; false when there was none.
    bool RemoveProfile(const std::wstring& name);
    void OnSelect();

    void FillList();
    void SelectCurrent();
    void UpdateSelectionButtons();
    void UpdateNewButton();

    ZAR::ZC_GUI_LISTBOX* List() const { return list_; }
    ZAR::ZC_GUI_BUTTON5* NewButton() const { return new_; }
    ZAR::ZC_GUI_BUTTON5* DeleteButton() const { return delete_; }
    ZAR::ZC_GUI_BUTTON5* SelectButton() const { return select_; }
    // The name the delete confirmation asks about; empty when none is asked.
    const std::wstring& PendingDelete() const { return pendingDelete_; }

private:
    bool IsListFull() const;

    ZAR::ZC_GUI_LISTBOX* list_ = nullptr;
    ZAR::ZC_GUI_BUTTON5* new_ = nullptr;
    ZAR::ZC_GUI_BUTTON5* delete_ = nullptr;
    ZAR::ZC_GUI_BUTTON5* select_ = nullptr;
    std::wstring pendingDelete_;
};
