/*
 * Saves a file by writing the bytes to a temporary neighbour and, as the last step, renaming it
 * over the target. WriteFileAtomically takes its write step from a process-wide override when one
 * is set, else from WriteAll, and its failures leave through Fail, which reports them and gives
 * the false to return.
 */
#include "game/shell/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace {

AtomicFileWriter& WriterOverride() {
    static AtomicFileWriter writer;
    return writer;
}

bool WriteAll(std::ostream& out, const std::string& bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool Fail(const std::string& path, const std::string& what, const std::string& temporary) {
    std::cerr << path << ": not saved: " << what << '\n';
    // The error_code overload does not throw, so a failed removal cannot hide the failure being
    // reported.
    std::error_code ignored;
    if (!temporary.empty()) std::filesystem::remove(temporary, ignored);
    return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // The empty name tells Fail that there is no temporary file to remove.
    if (!out) return Fail(path, "cannot open " + temporary + " (" + std::strerror(errno) + ")", "");
    const AtomicFileWriter& writer = WriterOverride();
    const bool written = writer ? writer(out, bytes) : WriteAll(out, bytes);
    // Buffered bytes may reach the disk only here, so a full disk can show up after a write that
    // seemed to succeed.
    const bool flushed = static_cast<bool>(out.flush());
    out.close();
    if (!written || !flushed) return Fail(path, "write error in " + temporary, temporary);
    if (out.fail()) return Fail(path, "cannot close " + temporary, temporary);
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) return Fail(path, "cannot replace it (" + error.message() + ")", temporary);
    return true;
}

void SetAtomicFileWriterForTesting(AtomicFileWriter writer) {
    WriterOverride() = std::move(writer);
}
