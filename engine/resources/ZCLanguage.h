#pragma once

#include <string>

namespace pugi {
class xml_document;
}

namespace ZAR {

class ZC_RESOURCE_REPOSITORY;

// Mounts one language folder (base folder + language name) and holds its "strings.xml".
class ZCLanguage {
public:
    // Works on the given repository, or on the engine's when none is given.
    explicit ZCLanguage(ZC_RESOURCE_REPOSITORY* repository = nullptr) : repository_(repository) {}
    ~ZCLanguage();
    ZCLanguage(const ZCLanguage&) = delete;
    ZCLanguage& operator=(const ZCLanguage&) = delete;

    // The "strings.xml" of the language (the default one for ""), mounting its folder when it
    // is not the current one; none when no "strings.xml" is found or it does not parse.
    pugi::xml_document* Select(const std::string& language);
    // The requested language, else the default, else the fallback; false when none exists.
    bool MountWithFallback(const std::string& language);
    bool TryMount(const std::string& language);
    std::string MakePath(const std::string& language) const { return baseFolder + language; }
    // Gives the document back, collects garbage and unmounts the current language's folder.
    void Unmount();

    std::string defaultLanguage;
    std::string fallbackLanguage;
    std::string baseFolder;
    const std::string& CurrentLanguage() const { return currentLanguage_; }
    pugi::xml_document* Document() const { return document_; }

private:
    ZC_RESOURCE_REPOSITORY* Repository() const;

    ZC_RESOURCE_REPOSITORY* repository_;
    std::string currentLanguage_;
    pugi::xml_document* document_ = nullptr;
};

// Whether the text can name a language folder: one non-empty path component.
bool IsLanguageName(const std::string& language);

}  // namespace ZAR
