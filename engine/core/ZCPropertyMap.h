#pragma once

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "engine/core/ZCProperty.h"

namespace ZAR {

using PropertyMapCallback = void (*)(intptr_t userValue, const std::string& key, ZCProperty* value);

// Text keys to values; tells its owner when an existing value changes (a new key is silent,
// and so is a boolean).
class ZCPropertyMap {
public:
    ZCPropertyMap() = default;
    ZCPropertyMap(const ZCPropertyMap& other);
    ZCPropertyMap& operator=(const ZCPropertyMap& other);
    virtual ~ZCPropertyMap() = default;

    void Assign(const ZCPropertyMap& other);

    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, int32_t value);
    void SetUnsigned(const std::string& key, uint32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& text);
    void SetStringValue(const std::string& key, const std::string& text) { SetString(key, text); }

    // Every child element's "key" and "value"; exactly "true" and "false" become booleans.
    void LoadFromXml(const pugi::xml_node& element);
    // One "param" child per entry, in key order.
    void SaveToXml(pugi::xml_node element) const;

    // Finds the entry that holds this very value and calls the map's callback.
    void NotifyChanged(ZCProperty* value);

    // Readers. A missing key reads as empty text, false and 0.
    const ZCProperty* Find(const std::string& key) const;
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    int32_t GetInt(const std::string& key) const;
    uint32_t GetUnsigned(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    std::string GetString(const std::string& key) const;

    const std::map<std::string, ZCProperty>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    intptr_t userValue = 0;
    PropertyMapCallback changeCallback = nullptr;

private:
    template <typename Setter>
    void InsertOrAssign(const std::string& key, Setter setter);
    void Adopt();

    std::map<std::string, ZCProperty> entries_;
};

// The change callback of every map entry.
void ForwardPropertyChange(ZCPropertyMap* owner, ZCProperty* value);

}  // namespace ZAR
