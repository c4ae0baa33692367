#include "game/shell/TutorialSteps.h"

namespace {

// Read on first use, which may come from another file's static initialisation.
TutorialSteps*& Installed() {
    static TutorialSteps* steps = nullptr;
    return steps;
}

}  // namespace

void InstallTutorialSteps(TutorialSteps* steps) {
    Installed() = steps;
}

TutorialSteps* InstalledTutorialSteps() {
    return Installed();
}
