#include "game/screens/ScreenWidgets.h"

#include <iostream>

#include "engine/gui/ZCWindowManager.h"

void ReportWidgetKind(const ZAR::ZCWindow& window, int32_t id, const char* expected) {
    std::cerr << "window \"" << window.name << "\": widget " << id << " is not " << expected
              << "; it is left alone\n";
}

ZAR::ZCWindow* ShowWindow(ZAR::ZCWindowManager* manager, const std::string& name,
                          bool immediate) {
    return manager ? manager->Show(name, immediate) : nullptr;
}

void HideShownWindow(ZAR::ZCWindowManager* manager, const std::string& name, bool immediate) {
    if (!manager) return;
    if (ZAR::ZCWindow* window = manager->FindActiveWindow(name)) window->Hide(immediate);
}

bool IsWindowShown(const ZAR::ZCWindowManager* manager, const std::string& name) {
    return manager && manager->FindActiveWindow(name) != nullptr;
}
