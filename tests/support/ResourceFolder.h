#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace testkit {

// Makes `start` the current folder for the object's life and forgets the paths record, so the
// next GetPaths builds it from there. At the end the previous folder comes back and the record
// is forgotten again.
class PathsScope {
public:
    explicit PathsScope(const std::filesystem::path& start);
    ~PathsScope();
    PathsScope(const PathsScope&) = delete;
    PathsScope& operator=(const PathsScope&) = delete;
    // The folder that was current before.
    const std::filesystem::path& Previous() const { return previous_; }

private:
    std::filesystem::path previous_;
};

// A temporary start-up folder with its Resources folder, made current with the paths record
// built for it (which makes Resources current), and the files a test writes there.
class ResourceFolder {
public:
    ResourceFolder();
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    const std::filesystem::path& Root() const { return temp_.path(); }
    std::filesystem::path Resources() const { return temp_.path() / "Resources"; }

    // Files below Resources, creating their folders; XML is written as text.
    void Write(const std::string& relative, const Bytes& bytes) const;
    void Write(const std::string& relative, const std::string& text) const;
    // A PNG of one ARGB colour, or of given RGBA pixels (rows from the top).
    void WritePng(const std::string& relative, int width, int height,
                  uint32_t argb = 0xffffffff) const;
    void WritePng(const std::string& relative, int width, int height,
                  const std::vector<uint8_t>& rgba) const;
    // Copies a file of the project's own Resources folder into this one.
    void CopyShipped(const std::string& relative) const;

    // Makes the folder that was current before this one current again; the paths record stays
    // built for this folder. For callers whose relative paths must keep working.
    void LeaveCurrentFolder() const;

private:
    TempDir temp_;
    PathsScope paths_;
};

}  // namespace testkit
