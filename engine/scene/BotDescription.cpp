/*
 * Turns one bot description into running bots: the "type" text picks a factory, BotTargets
 * resolves the "gui" ids to targets, and the bots made go into the caller's list. The move and
 * animation types read "gui" as one number, while show and hide split it and handle it piece by
 * piece. Both paths end in AddBot, so the returned count is the sum of its answers.
 */
#include "engine/scene/BotDescription.h"

#include <cstdio>
#include <string>

#include "engine/core/ZCPropertyMap.h"
#include "engine/scene/ZCBot_Animation.h"
#include "engine/scene/ZCBot_GuiShow.h"
#include "engine/scene/ZCBot_Move.h"
#include "engine/scene/ZCBot_MoveLoop.h"
#include "engine/text/DescriptionWarning.h"
#include "engine/text/NumberText.h"
#include "engine/text/TextUtils.h"

namespace ZAR {

namespace {

void ReportMissing(const std::string& type, const std::string& gui) {
    std::fprintf(stderr, "bots: no target for a \"%s\" bot with gui \"%s\"\n", type.c_str(),
                 gui.c_str());
}

// Takes a factory's result as it is: null is reported on stderr and counts 0, so callers can sum
// the answers without a test of their own.
int32_t AddBot(ZC_BASE* bot, ZC_BOT_LIST& into, const std::string& type, const std::string& gui) {
    if (bot == nullptr) {
        ReportMissing(type, gui);
        return 0;
    }
    into.Add(bot);
    return 1;
}

// One bot per id of the "|"-separated list.
template <class Bot>
int32_t AddFadeBots(const ZCPropertyMap& description, BotTargets& targets, ZC_BOT_LIST& into,
                    const std::string& type) {
    int32_t created = 0;
    for (const std::string& piece : SplitString(description.GetString("gui"), '|', true)) {
        int32_t id = 0;
        // A piece that is not a number ends up like an unknown id, with a null widget. For "3|x|7"
        // with widgets 3 and 7 present, "x" is reported by its own text, the other two start and
        // the result is 2.
        BotWidget* widget = TryParseInt(piece, id) ? targets.FindBotWidget(id) : nullptr;
        created += AddBot(Bot::CreateFromProperties(description, widget), into, type, piece);
    }
    return created;
}

}  // namespace

int32_t CreateBotsFromDescription(const ZCPropertyMap& description, BotTargets& targets,
                                  ZC_BOT_LIST& into) {
    const std::string type = description.GetString("type");
    const std::string gui = description.GetString("gui");
    // Serves the single-target types; AddFadeBots parses the ids of show and hide itself.
    const int32_t id = description.GetInt("gui");
    if (type == "move") {
        return AddBot(ZCBot_Move::CreateFromProperties(description, targets.FindBotTransform(id)),
                      into, type, gui);
    }
    if (type == "move_loop") {
        return AddBot(
            ZCBot_MoveLoop::CreateFromProperties(description, targets.FindBotTransform(id)), into,
            type, gui);
    }
    if (type == "animation") {
        return AddBot(
            ZCBot_Animation::CreateFromProperties(description, targets.FindBotAnimation(id)), into,
            type, gui);
    }
    if (type == "show") return AddFadeBots<ZCBot_GuiShow>(description, targets, into, type);
    if (type == "hide") return AddFadeBots<ZCBot_GuiHide>(description, targets, into, type);
    WarnDescription("bot", "type", "\"" + type + "\" is not a bot type; no bot starts");
    return 0;
}

}  // namespace ZAR
