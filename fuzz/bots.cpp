// Any bytes as bot descriptions: the root element and each of its first children are read as
// property maps, start their bots on fake targets, and the bots run a few frames.
#include <cstdint>
#include <map>
#include <memory>
#include <pugixml.hpp>

#include "engine/core/ZCPropertyMap.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/scene/BotDescription.h"
#include "engine/scene/ZC_BOT_LIST.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/FakeBotTargets.h"

namespace {

constexpr int kFrames = 40;
constexpr int kMaxDescriptions = 16;
constexpr int32_t kTargetCount = 10;  // ids 0 to 9 exist

// The kit's fake widgets, with real frame animations by id.
class Targets : public testkit::FakeBotTargets {
public:
    Targets() {
        for (int32_t id = 0; id < kTargetCount; ++id) {
            widgets[id];
            real[id] = std::make_unique<ZAR::G_ANIMATION>();
            real[id]->SetGrid(2, 2);
            real[id]->SetFrameCount(4);
            real[id]->fps = 10.0f;
        }
    }
    ZAR::BotAnimation* FindBotAnimation(int32_t id) override {
        auto found = real.find(id);
        return found == real.end() ? nullptr : found->second.get();
    }

    std::map<int32_t, std::unique_ptr<ZAR::G_ANIMATION>> real;
};

// Reads every value in each of its forms, and writes the map back out.
void ReadMap(const ZAR::ZCPropertyMap& map) {
    for (const auto& [key, value] : map.Entries()) {
        map.GetInt(key);
        map.GetUnsigned(key);
        map.GetFloat(key);
        map.GetBool(key);
        map.GetString(key);
    }
    pugi::xml_document saved;
    map.SaveToXml(saved);
    ZAR::ZCPropertyMap again;
    again.LoadFromXml(saved);
    ZAR::ZCPropertyMap copy(again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    testkit::FrameDeltaScope delta(1.0f / 30.0f);
    Targets targets;
    ZAR::ZC_BOT_LIST bots;

    const pugi::xml_node root = document.document_element();
    ZAR::ZCPropertyMap rootMap;
    rootMap.LoadFromXml(root);
    ReadMap(rootMap);
    ZAR::CreateBotsFromDescription(rootMap, targets, bots);
    int read = 0;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (++read > kMaxDescriptions) break;
        ZAR::ZCPropertyMap description;
        description.LoadFromXml(child);
        ReadMap(description);
        ZAR::CreateBotsFromDescription(description, targets, bots);
    }
    for (int frame = 0; frame < kFrames && !bots.IsEmpty(); ++frame) {
        bots.Update();
        bots.Draw();
    }
    bots.Broadcast(ZAR::kMsgFinishNow, 0.0f, 0.0f, 0.0f, nullptr, 0);
    bots.Update();
    bots.DeleteAll();
    return 0;
}
