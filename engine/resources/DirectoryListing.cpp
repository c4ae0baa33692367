/*
 * Lists, matches and creates files and folders by name. ListDirectory filters the entries by kind
 * and wildcard, then sorts them with ListingLess, so the order does not depend on the file system.
 * A folder that cannot be opened adds nothing to the list.
 */
#include "engine/resources/DirectoryListing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ZAR {

namespace fs = std::filesystem;

namespace {

// Folds to upper case, so '_' (95) sorts after the letters (65 to 90).
unsigned char FoldAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The match is by exact bytes: "png" accepts "a.png" but not "a.PNG".
bool MatchesExtension(const std::string& name, const std::string& extension) {
    if (extension == "*") return true;
    return MatchesWildcard(name, "*." + extension);
}

}  // namespace

// For "a/b/c" the loop tries "a/", "a/b/" and "a/b/c" in turn, since create_directory makes one
// level only. Its errors are dropped; the last check decides the result.
bool MakeDirectories(const std::string& path) {
    std::string normal = path;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    if (normal.empty()) return false;
    if (IsFolder(normal)) return true;
    std::string prefix;
    size_t start = 0;
    while (start < normal.size()) {
        size_t slash = normal.find('/', start);
        size_t end = slash == std::string::npos ? normal.size() : slash + 1;
        prefix.append(normal, start, end - start);
        start = end;
        std::error_code error;
        if (!fs::exists(prefix, error)) fs::create_directory(prefix, error);
    }
    return IsFolder(normal);
}

bool IsPathComponent(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string::npos;
}

void ListDirectory(const std::string& folder, int mode, const std::string& extension,
                   std::vector<std::string>& list) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return;
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : it) {
        std::error_code kindError;
        const bool isFolder = entry.is_directory(kindError);
        // Only regular files count as files: a pipe or device would block a read.
        const bool isFile = !isFolder && entry.is_regular_file(kindError);
        if (mode == kListFolders ? !isFolder : !isFile) continue;
        std::string name = entry.path().filename().string();
        if (name == "." || name == ".." || !MatchesExtension(name, extension)) continue;
        found.push_back(std::move(name));
    }
    // Only the new names are sorted; what the caller's list already held stays in front.
    std::sort(found.begin(), found.end(), ListingLess);
    list.insert(list.end(), std::make_move_iterator(found.begin()),
                std::make_move_iterator(found.end()));
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> list;
    ListDirectory(folder, kListFiles, "*", list);
    return list;
}

bool ListingLess(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char ca = FoldAscii(static_cast<unsigned char>(a[i]));
        const unsigned char cb = FoldAscii(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    // After an equal start the shorter name comes first: "ab" before "ABC".
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// On a mismatch the last star takes one byte more and the match resumes after it; earlier stars
// need no second try. For "a.b.png" against "*.png" the star takes "a", then "a." and at last
// "a.b", after which ".png" fits.
bool MatchesWildcard(const std::string& name, const std::string& pattern) {
    size_t n = 0, p = 0;
    size_t starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace ZAR
