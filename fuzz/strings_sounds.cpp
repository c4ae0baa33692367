// Any bytes as a string table (spreadsheet XML) and as a sound library description, read
// without a sound device: every key is looked up and the playlists run a few checks.
#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "engine/resources/ZC_STRING_TABLE.h"
#include "engine/sound/ZC_SOUND_LIBRARY.h"
#include "engine/text/Utf8.h"
#include "tests/support/EngineScopes.h"

namespace {

constexpr int kChecks = 8;

void ReadStrings(const pugi::xml_document& document) {
    ZAR::ZC_STRING_TABLE table;
    table.LoadFromDocument(document);
    ZAR::ZC_STRING_TABLE swapped;
    // The same document is read a second time with the two columns exchanged, so its texts serve
    // as keys. The columns are set before the load so that they apply to it.
    swapped.keyColumn = 2;
    swapped.textColumn = 1;
    swapped.LoadFromDocument(document);
    for (const ZAR::StringEntry& entry : table.Entries()) {
        table.Lookup(entry.key);
        table.LookupWide(entry.key);
        table.LookupWideKey(ZAR::Utf8ToWide(entry.key));
        swapped.Lookup(entry.text);
    }
    table.Lookup("missing");
    table.Clear();
}

void ReadSounds(const pugi::xml_document& document) {
    ZAR::ZC_SOUND_LIBRARY library;
    library.LoadFromXml(document.document_element());
    for (const auto& [name, group] : library.Groups()) {
        group->SetVolume(0.5f);
        group->StartPlaylist();
        for (const auto& [entryName, entry] : group->entries) {
            group->FindSound(entryName);
            library.PlaySound(entryName);
        }
    }
    library.EnablePlaylistCheck(true);
    // Eight updates at a frame delta of 1/30 s cover about 0.27 s, which is more than five periods
    // of 0.05 s.
    library.SetCheckPeriod(0.05f);
    for (int i = 0; i < kChecks; ++i) library.UpdatePlaylists();
    // The groups release their sounds while the library still lists them; Clear has to come after
    // this loop.
    for (const auto& [name, group] : library.Groups()) group->ReleaseSounds();
    library.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    // The scope object lives until the return, so both readers run under the same fixed frame
    // delta and an input behaves alike on every run.
    testkit::FrameDeltaScope delta(1.0f / 30.0f);
    ReadStrings(document);
    ReadSounds(document);
    return 0;
}
