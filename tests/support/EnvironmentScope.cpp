/*
 * Changes one environment variable of the process and keeps its old value, so that the destructor
 * can restore it or remove it again.
 */
#include "tests/support/EnvironmentScope.h"

#include <cstdlib>

namespace testkit {

EnvironmentScope::EnvironmentScope(const std::string& name, std::optional<std::string> value)
    : name_(name) {
    // A null result leaves previous_ empty, which the destructor turns into a removal. The text is
    // copied because setenv may invalidate the pointer.
    if (const char* old = std::getenv(name.c_str())) previous_ = old;
    Set(std::move(value));
}

EnvironmentScope::~EnvironmentScope() {
    Set(previous_);
}

void EnvironmentScope::Set(std::optional<std::string> value) {
    if (value)
        setenv(name_.c_str(), value->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

}  // namespace testkit
