#include "game/screens/ScreenApplication.h"

#include "game/shell/gcApplication.h"

namespace {

gcApplication*& Override() {
    static gcApplication* application = nullptr;
    return application;
}

}  // namespace

gcApplication& ScreenApplication() {
    return Override() ? *Override() : gcApplication::Instance();
}

gcRuntime* ScreenRuntime() {
    return ScreenApplication().Runtime();
}

gcGame* ScreenGame() {
    return ScreenApplication().Game();
}

ScreenApplicationForTesting::ScreenApplicationForTesting(gcApplication& application)
    : previous_(Override()) {
    Override() = &application;
}

ScreenApplicationForTesting::~ScreenApplicationForTesting() {
    Override() = previous_;
}
