/*
 * Keeps one language folder mounted and one counted reference to its strings document. Select
 * drives it: when the wanted language is not the current one, Unmount gives the old document and
 * folder back before MountWithFallback tries the candidates. The document is then looked up, and
 * once found it is kept until the next Unmount.
 */
#include "engine/resources/ZCLanguage.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Instances.h"
#include "engine/resources/DirectoryListing.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "engine/resources/ZS_PATHS.h"

namespace ZAR {

// The repository is still used here, so one passed to the constructor has to outlive this object.
ZCLanguage::~ZCLanguage() {
    Unmount();
}

ZC_RESOURCE_REPOSITORY* ZCLanguage::Repository() const {
    return repository_ ? repository_ : g_Repository;
}

pugi::xml_document* ZCLanguage::Select(const std::string& language) {
    const std::string& name = language.empty() ? defaultLanguage : language;
    if (name != currentLanguage_) {
        Unmount();
        MountWithFallback(name);
    }
    ZC_RESOURCE_REPOSITORY* repository = Repository();
    if (!document_ && repository) {
        if (ZS_RESOURCE* strings = repository->Find("strings.xml")) {
            document_ = strings->GetXml();
            // The count keeps garbage collection from freeing the document while document_ points
            // to it.
            if (document_) ++strings->referenceCount;
        }
    }
    return document_;
}

bool ZCLanguage::MountWithFallback(const std::string& language) {
    return TryMount(language) || TryMount(defaultLanguage) || TryMount(fallbackLanguage);
}

bool IsLanguageName(const std::string& language) {
    return IsPathComponent(language);
}

bool ZCLanguage::TryMount(const std::string& language) {
    // A language is one folder name: an empty name would mount the base folder itself, and a
    // name with a separator or dots would reach outside it.
    ZC_RESOURCE_REPOSITORY* repository = Repository();
    if (!IsLanguageName(language) || !repository) return false;
    const std::string folder = MakePath(language);
    std::error_code error;
    if (!std::filesystem::exists(GetPaths().resources + folder, error)) return false;
    repository->MountRepository(folder.c_str());
    currentLanguage_ = language;
    return true;
}

// The order matters: the repository refuses to unmount a folder with loaded resources, so the
// reference is dropped and the garbage collected first.
void ZCLanguage::Unmount() {
    ZC_RESOURCE_REPOSITORY* repository = Repository();
    if (document_ && repository) repository->ReleaseLoadedObject(document_);
    document_ = nullptr;
    if (currentLanguage_.empty()) return;
    if (repository) {
        repository->CollectResourceGarbage();
        repository->UnmountRepository(MakePath(currentLanguage_).c_str());
    }
    currentLanguage_.clear();
}

}  // namespace ZAR
