#pragma once

#include <optional>
#include <string>

namespace testkit {

// Sets (or, with no value, removes) an environment variable for the object's life; the
// previous value comes back at the end.
class EnvironmentScope {
public:
    EnvironmentScope(const std::string& name, std::optional<std::string> value);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

    void Set(std::optional<std::string> value);

private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace testkit
