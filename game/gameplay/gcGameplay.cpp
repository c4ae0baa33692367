#include "game/gameplay/gcGameplay.h"

#include "game/gameplay/GameplayCommand.h"

gcGameplay::gcGameplay(ZAR::gBroadcaster& hub, LevelServices& services)
    : hub_(hub),
      services_(services),
      process_(&settings_, hub),
      ambient_(&settings_, hub),
      controls_(hub) {}

gcGameplay::~gcGameplay() = default;

void gcGameplay::SetContext(const GameplayContext& context) {
    context_ = context;
}

bool gcGameplay::LoadSettings() {
    return false;
}

bool gcGameplay::LoadControls() {
    return false;
}

bool gcGameplay::LoadEffects() {
    return false;
}

bool gcGameplay::LoadLevel(const std::string&) {
    return false;
}

bool gcGameplay::CloseLevel() {
    return false;
}

void gcGameplay::Restart() {}

void gcGameplay::AcquireTextures() {}

void gcGameplay::ReleaseTextures() {}

int32_t gcGameplay::Update() {
    ownBots_.Update();
    return -1;
}

void gcGameplay::Render() {}

int32_t gcGameplay::OnMouseDown(int32_t) {
    return 0;
}

int32_t gcGameplay::OnMouseUp(int32_t) {
    return 0;
}

int32_t gcGameplay::OnMouseMove() {
    return -1;
}

GEElement::Type gcGameplay::ToolForButton(int32_t) const {
    return GEElement::Square;
}

GEElement::Type gcGameplay::HoverTool() const {
    return GEElement::Square;
}

void gcGameplay::Pause() {}

void gcGameplay::Resume() {}

void gcGameplay::ExecuteCommand(const gameplay::CommandWords& words) {
    gameplay::ExecuteGameplayCommand(words, commands_);
}

void gcGameplay::ExecuteCommandString(const std::string& text) {
    gameplay::ExecuteGameplayCommandString(text, commands_);
}

bool gcGameplay::CanRefillHints() const {
    return false;
}

float gcGameplay::SolvedRatio() const {
    return process_.SolvedRatio();
}

int32_t gcGameplay::UseHint() {
    return 0;
}

void gcGameplay::GrantSecondChance() {}

void gcGameplay::OnControlAction(int32_t) {}

// --- commands --------------------------------------------------------------------------------

bool gcGameplay::Commands::IsLevelRunning() const {
    return level_.IsRunning();
}
void gcGameplay::Commands::Pause() {}
void gcGameplay::Commands::Resume() {}
void gcGameplay::Commands::CloseLevel() {}
void gcGameplay::Commands::Restart() {}
void gcGameplay::Commands::AnnouncePurchase(const std::string&) {}
void gcGameplay::Commands::AddHints(int32_t) {}
void gcGameplay::Commands::ReadAllowedErrors() {}
void gcGameplay::Commands::GrantSecondChance() {}
void gcGameplay::Commands::AddLevelMoney(int32_t) {}
void gcGameplay::Commands::ControlCommand(const gameplay::CommandWords&) {}
void gcGameplay::Commands::AmbientCommand(const gameplay::CommandWords&) {}
void gcGameplay::Commands::ProcessCommand(const gameplay::CommandWords&) {}
void gcGameplay::Commands::NextTutorialStep() {}
void gcGameplay::Commands::SetHintLimit(uint32_t) {}
