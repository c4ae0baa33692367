/*
 * Keeps properties in an ordered map and routes their change callbacks to the one callback of the
 * map. A property knows its owner but not its key, so a change travels from the property through
 * ForwardPropertyChange to NotifyChanged, which recovers the key by address. Entries must
 * therefore point at the map that holds them, which insertion and copying both see to.
 */
#include "engine/core/ZCPropertyMap.h"

namespace ZAR {

void ForwardPropertyChange(ZCPropertyMap* owner, ZCProperty* value) {
    if (owner) owner->NotifyChanged(value);
}

ZCPropertyMap::ZCPropertyMap(const ZCPropertyMap& other) {
    Assign(other);
}

ZCPropertyMap& ZCPropertyMap::operator=(const ZCPropertyMap& other) {
    if (this != &other) Assign(other);
    return *this;
}

// Replaces the entries, the callback and its user value without notifying anyone.
void ZCPropertyMap::Assign(const ZCPropertyMap& other) {
    if (this == &other) return;
    entries_ = other.entries_;
    userValue = other.userValue;
    changeCallback = other.changeCallback;
    // The copied entries still name the other map as owner; without this, changes here would be
    // reported there, or to a destroyed map.
    Adopt();
}

void ZCPropertyMap::Adopt() {
    for (auto& [key, value] : entries_) {
        value.owner = this;
        value.changeCallback = ForwardPropertyChange;
    }
}

// An existing entry is set in place, so its own callback fires. A new one is set before it has a
// callback, which keeps the insertion silent.
template <typename Setter>
void ZCPropertyMap::InsertOrAssign(const std::string& key, Setter setter) {
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        setter(found->second);
        return;
    }
    ZCProperty fresh;
    setter(fresh);
    // Wired only once inside the map, whose nodes don't move when other keys are added;
    // NotifyChanged depends on that stable address.
    ZCProperty& entry = entries_.emplace(key, std::move(fresh)).first->second;
    entry.owner = this;
    entry.changeCallback = ForwardPropertyChange;
}

void ZCPropertyMap::SetBool(const std::string& key, bool value) {
    InsertOrAssign(key, [&](ZCProperty& p) { p.SetBool(value); });
}

void ZCPropertyMap::SetInt(const std::string& key, int32_t value) {
    InsertOrAssign(key, [&](ZCProperty& p) { p.SetInt(value); });
}

void ZCPropertyMap::SetUnsigned(const std::string& key, uint32_t value) {
    InsertOrAssign(key, [&](ZCProperty& p) { p.SetUnsigned(value); });
}

void ZCPropertyMap::SetFloat(const std::string& key, float value) {
    InsertOrAssign(key, [&](ZCProperty& p) { p.SetFloat(value); });
}

void ZCPropertyMap::SetString(const std::string& key, const std::string& text) {
    InsertOrAssign(key, [&](ZCProperty& p) { p.SetString(text); });
}

// Merges into the present entries: a repeated key takes the last value, and a child without a
// "key" attribute lands under the empty key.
void ZCPropertyMap::LoadFromXml(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string key = child.attribute("key").as_string();
        const std::string value = child.attribute("value").as_string();
        if (value == "true")
            SetBool(key, true);
        else if (value == "false")
            SetBool(key, false);
        else
            SetString(key, value);
    }
}

// Appends after any children already there. Booleans are written as "1" or "0", so they come back
// through SetString rather than SetBool.
void ZCPropertyMap::SaveToXml(pugi::xml_node element) const {
    if (element.type() != pugi::node_element && element.type() != pugi::node_document) return;
    for (const auto& [key, value] : entries_) {
        pugi::xml_node param = element.append_child("param");
        param.append_attribute("key") = key.c_str();
        param.append_attribute("value") = value.AsString().c_str();
    }
}

void ZCPropertyMap::NotifyChanged(ZCProperty* value) {
    if (!changeCallback) return;
    for (auto& [key, entry] : entries_) {
        // Compares addresses, not contents, since several keys may hold equal values.
        if (&entry == value) {
            changeCallback(userValue, key, value);
            return;
        }
    }
}

// The pointer refers into the map, so don't keep it across Clear or Assign.
const ZCProperty* ZCPropertyMap::Find(const std::string& key) const {
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

// A missing key and a stored 0 look the same here; use Has to tell them apart.
int32_t ZCPropertyMap::GetInt(const std::string& key) const {
    const ZCProperty* p = Find(key);
    return p ? p->AsInt() : 0;
}

uint32_t ZCPropertyMap::GetUnsigned(const std::string& key) const {
    const ZCProperty* p = Find(key);
    return p ? p->AsUnsigned() : 0;
}

float ZCPropertyMap::GetFloat(const std::string& key) const {
    const ZCProperty* p = Find(key);
    return p ? p->AsFloat() : 0.0f;
}

bool ZCPropertyMap::GetBool(const std::string& key) const {
    const ZCProperty* p = Find(key);
    return p && p->AsBool();
}

std::string ZCPropertyMap::GetString(const std::string& key) const {
    const ZCProperty* p = Find(key);
    return p ? p->AsString() : std::string();
}

}  // namespace ZAR
