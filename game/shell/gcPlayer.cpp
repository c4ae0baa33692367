/*
 * Keeps a profile's statistics and lives on top of the base profile, and carries them to and from
 * XML and a binary stream. Both formats handle the base part first and then the members added
 * here. Statistics live in a property map where a key may have a "_max" companion holding its
 * record. The lives refer back to their profile through an owner pointer, which construction and
 * copying must set.
 */
#include "game/shell/gcPlayer.h"

#include <algorithm>
#include <cstdint>

#include "engine/text/NumberText.h"
#include "game/shell/ProfileNumbers.h"
#include "game/shell/ProfileStream.h"
#include "game/shell/XmlSiblings.h"

namespace {

constexpr const char* kMaxSuffix = "_max";

// A statistic stays within 32 bits instead of wrapping round to the other sign.
int32_t HeldSum(int64_t value, int64_t change) {
    // The sum is formed in 64 bits and then clamped, so 2147483647 plus 1 stays 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(value + change, INT32_MIN, INT32_MAX));
}

// Having a "_max" key here is what turns on record keeping, since SetCompanion never creates one.
// So "money" has a record and "hint_use" has none.
void SetStatisticsDefaults(ZAR::ZCPropertyMap& statistics) {
    for (const char* key : {"money", "money_max", "hint_use", "without_hint_in_row_max",
                            "without_hint_in_row", "without_error_in_row_max",
                            "without_error_in_row", "fail_level_in_row_max", "fail_level_in_row"})
        statistics.SetInt(key, 0);
    // A minimum starts high, so that a real time below 9999 is smaller.
    statistics.SetFloat("level_time_min", 9999.0f);
}

void LoadHealth(const pugi::xml_node& element, gcHealth& health) {
    health.refilling = element.attribute("increment").as_bool();
    // Zeroed first, for text that holds no number.
    health.count = 0;
    ZAR::TryParseInt(element.attribute("count").as_string(), health.count);
    health.countdown = ParseDouble(element.attribute("countdown").as_string());
    health.refillInterval = ParseWholeSeconds(element.attribute("time_refill_heart").as_string());
    ForEachChildElement(element, [&](const pugi::xml_node& loss) {
        health.lossQueue.push_back(ParseInt64(loss.attribute("value").as_string()));
    });
}

void SaveHealth(pugi::xml_node element, const gcHealth& health) {
    element.append_attribute("increment") = TrueFalseText(health.refilling);
    element.append_attribute("count") = ZAR::IntToString(health.count).c_str();
    element.append_attribute("countdown") = DoubleToString(health.countdown).c_str();
    element.append_attribute("time_refill_heart") = Int64ToString(health.refillInterval).c_str();
    // Loss times keep all 64 bits.
    for (int64_t time : health.lossQueue)
        element.append_child("lost_name").append_attribute("value") = Int64ToString(time).c_str();
}

}  // namespace

gcPlayer::gcPlayer() {
    SetStatisticsDefaults(statistics);
    health.owner = this;
}

gcPlayer::gcPlayer(const gcPlayer& other)
    : ZCPlayer(other), statistics(other.statistics), health(other.health),
      reserved(other.reserved) {
    // The copied lives still point to the other profile. Without this line the maximum would be
    // counted from that profile's items, even after it was gone.
    health.owner = this;
}

gcPlayer& gcPlayer::operator=(const gcPlayer& other) {
    if (this == &other) return *this;
    ZCPlayer::operator=(other);
    statistics = other.statistics;
    health = other.health;
    health.owner = this;
    reserved = other.reserved;
    return *this;
}

// Takes the lives as they were saved; those that have come due since are added only by a later
// gcHealth::Update.
void gcPlayer::LoadXml(const pugi::xml_node& element) {
    ZCPlayer::LoadXml(element);
    LoadHealth(element.child("health"), health);
    statistics.LoadFromXml(element.child("statistic"));
}

void gcPlayer::SaveXml(pugi::xml_node element) const {
    ZCPlayer::SaveXml(element);
    SaveHealth(element.append_child("health"), health);
    statistics.SaveToXml(element.append_child("statistic"));
}

// Reads in exactly the order WriteBinary uses. Most single reads are not checked, so the final
// good() gives the result, and members may already have changed when it is false.
bool gcPlayer::ReadBinary(ProfileStream& stream) {
    if (!ZCPlayer::ReadBinary(stream)) return false;
    uint8_t flag = 0;
    if (stream.ReadU8(flag)) reserved = flag != 0;
    if (stream.ReadU8(flag)) health.refilling = flag != 0;
    stream.ReadI32(health.count);
    stream.ReadF64(health.countdown);
    stream.ReadI64(health.refillInterval);
    uint32_t queued = 0;
    // Each queued time takes 8 bytes, as WriteI64 stores it.
    if (!stream.ReadCount(8, queued)) return false;
    health.lossQueue.clear();
    for (uint32_t i = 0; i < queued; ++i) {
        int64_t time = 0;
        if (stream.ReadI64(time)) health.lossQueue.push_back(time);
    }
    return stream.good();
}

// The order and widths of these fields are the format; changing one here without ReadBinary makes
// profiles unreadable.
void gcPlayer::WriteBinary(ProfileStream& stream) const {
    ZCPlayer::WriteBinary(stream);
    stream.WriteU8(reserved ? 1 : 0);
    stream.WriteU8(health.refilling ? 1 : 0);
    stream.WriteI32(health.count);
    stream.WriteF64(health.countdown);
    stream.WriteI64(health.refillInterval);
    stream.WriteI32(static_cast<int32_t>(health.lossQueue.size()));
    for (int64_t time : health.lossQueue) stream.WriteI64(time);
}

// Only raises an existing companion: one at 50 stays 50 for a value of 30 and becomes 60 for 60.
void gcPlayer::SetCompanion(const std::string& key, int32_t atLeast) {
    const std::string companion = key + kMaxSuffix;
    if (!statistics.Has(companion)) return;
    statistics.SetInt(companion, std::max(statistics.GetInt(companion), atLeast));
}

// With money 40 and money_max 50, adding 20 makes both 60. Taking 30 off through SubStat then
// leaves 30 and 60.
void gcPlayer::AddStat(const std::string& key, int32_t n) {
    const int32_t value = HeldSum(statistics.GetInt(key), n);
    statistics.SetInt(key, value);
    SetCompanion(key, value);
}

void gcPlayer::SubStat(const std::string& key, int32_t n) {
    // Widened before the sign changes, because negating INT32_MIN does not fit in 32 bits.
    statistics.SetInt(key, HeldSum(statistics.GetInt(key), -int64_t(n)));
}

void gcPlayer::ResetStat(const std::string& key) {
    statistics.SetInt(key, 0);
    SetCompanion(key, 0);
}
