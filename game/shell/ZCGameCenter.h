#pragma once

#include <cstdint>
#include <map>
#include <string>

class ZCGameCenter_Delegate;

// The platform's game-center service. The desktop has none: this stub takes leaderboard
// values and keeps the last one per board, reports nothing and never signs in.
class ZCGameCenter {
public:
    // Built on first use; lives until the process ends.
    static ZCGameCenter& Instance();

    void SetDelegate(ZCGameCenter_Delegate* delegate) { delegate_ = delegate; }
    ZCGameCenter_Delegate* Delegate() const { return delegate_; }

    // A value for the leaderboard of that service id.
    void ReportScore(const std::string& leaderboardId, int64_t value) {
        scores_[leaderboardId] = value;
    }
    const std::map<std::string, int64_t>& Scores() const { return scores_; }

private:
    ZCGameCenter_Delegate* delegate_ = nullptr;
    std::map<std::string, int64_t> scores_;
};
