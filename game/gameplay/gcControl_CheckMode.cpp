/*
 * Keeps an on/off widget in a widget tree and answers which tool it stands for. The state lives in
 * the widget: a press reaches it through the tree's dispatch, a command or a reset writes it
 * through SetTool, and both ways end by telling the delegates. Load must come first, because
 * updates and presses go through the tree's root.
 */
#include "game/gameplay/gcControl_CheckMode.h"

#include <cstdio>

#include "engine/graphics/SceneResources.h"
#include "engine/gui/GuiReader.h"
#include "engine/gui/ZC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/text/NumberText.h"
#include "game/gameplay/gcControl_Delegate.h"

gcControl_CheckMode::gcControl_CheckMode(ControlContext& context)
    : gcControl_Base("check_mode", context) {}

bool gcControl_CheckMode::Load() {
    // A second call keeps the tree, since checkBox_ points into it; false here means already
    // loaded.
    if (loaded_) return false;
    pugi::xml_document* document = AcquireDescription(kFileKey);
    ZAR::LoadGuiScene(scene_, document->document_element());
    ZAR::ReleaseSceneXml(document);
    ZAR::LocalizeLabels(scene_.root.get(), context.strings);
    // The cast gives null for a widget of another class too. The control then still draws, and
    // IsFillTool keeps answering true.
    checkBox_ = dynamic_cast<ZAR::ZC_GUI_CHECKBOX_INTERFACE*>(scene_.root->FindById(0));
    if (!checkBox_)
        std::fprintf(stderr, "control \"check_mode\": no check box or switch of id 0\n");
    loaded_ = true;
    return true;
}

void gcControl_CheckMode::Render() {
    scene_.Draw();
}

int32_t gcControl_CheckMode::Update() {
    scene_.lastEvent = scene_.root->DispatchUpdate();
    return 0;
}

int32_t gcControl_CheckMode::OnMouseDown(int32_t) {
    if (blocked) return 0;
    scene_.lastEvent = scene_.root->DispatchMouseDown();
    if (!scene_.lastEvent || scene_.lastEvent->id != 0) return 0;
    TellDelegates(gcControl_Delegate::kToolSwitched);
    return kConsumed;
}

void gcControl_CheckMode::AcquireTextures() {
    if (sceneTexturesAcquired_) return;
    scene_.LoadResources();
    sceneTexturesAcquired_ = true;
}

void gcControl_CheckMode::ReleaseTextures() {
    // The flag goes back too, so that the next level loads the tree's textures again.
    scene_.UnloadResources();
    sceneTexturesAcquired_ = false;
}

void gcControl_CheckMode::OnCommand(const gameplay::CommandWords& words) {
    if (Addressed(words) && words.size() >= 2 && words[1] == "tool") {
        // A "tool" command with a wrong word count ends here as well and is not passed on to the
        // base class.
        if (gameplay::HasWordCount(words, 3, 3)) SetTool(ZAR::ParseBool(words[2]), false);
        return;
    }
    gcControl_Base::OnCommand(words);
}

void gcControl_CheckMode::Reset() {
    SetTool(true, true);
}

void gcControl_CheckMode::SetTool(bool fill, bool immediate) {
    if (!checkBox_) return;
    checkBox_->SetChecked(fill, immediate);
    TellDelegates(gcControl_Delegate::kToolSwitched);
}

bool gcControl_CheckMode::IsFillTool() const {
    return !checkBox_ || checkBox_->IsChecked();
}
