#include "engine/core/FatalLoadError.h"

#include <cstdlib>

#include "engine/platform/PlatformMessageBox.h"

namespace ZAR {
namespace {

std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

}  // namespace

std::string FatalLoadErrorText(const std::string& caption) {
    return "Ошибка загрузки \"" + caption +
           "\".\nФайл не найден или ошибка синтаксиса. Например: не закрыт какой-либо узел";
}

void FatalLoadError(const std::string& caption) {
    if (Handler()) {
        Handler()(caption);
        // A handler that returns still must not let the caller go on with missing data.
        std::abort();
    }
    PlatformMessageBox(caption, FatalLoadErrorText(caption));
    // Other threads may be running: end at once, without static destructors.
    std::_Exit(-1);
}

void SetFatalLoadErrorHandlerForTesting(std::function<void(const std::string& caption)> handler) {
    Handler() = std::move(handler);
}

}  // namespace ZAR
