#pragma once

#include <map>
#include <string>

namespace pugi {
class xml_document;
}

namespace ZAR {

// Leaderboard names to service ids, read from the resource the edition names.
class ZC_LEADERBOARD_LIST {
public:
    ZC_LEADERBOARD_LIST() = default;
    ~ZC_LEADERBOARD_LIST();
    ZC_LEADERBOARD_LIST(const ZC_LEADERBOARD_LIST&) = delete;
    ZC_LEADERBOARD_LIST& operator=(const ZC_LEADERBOARD_LIST&) = delete;

    // 1; a missing or unreadable resource is a fatal load error. The first pair of a name
    // wins. The list holds one reference to the document.
    int Load(const std::string& resourceName);
    // The id, or an empty text for an unknown name.
    std::string FindId(const std::string& name) const;
    const std::map<std::string, std::string>& Boards() const { return boards_; }

private:
    std::map<std::string, std::string> boards_;
    pugi::xml_document* document_ = nullptr;
};

}  // namespace ZAR
