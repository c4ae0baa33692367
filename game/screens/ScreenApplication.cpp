#include "game/screens/ScreenApplication.h"

#include "game/shell/gcApplication.h"

namespace {

gcApplication* g_screenApplication = nullptr;

}  // namespace

gcApplication& ScreenApplication() {
    return g_screenApplication ? *g_screenApplication : gcApplication::Instance();
}

ScreenApplicationScope::ScreenApplicationScope(gcApplication& application)
    : previous_(g_screenApplication) {
    g_screenApplication = &application;
}

ScreenApplicationScope::~ScreenApplicationScope() {
    g_screenApplication = previous_;
}
