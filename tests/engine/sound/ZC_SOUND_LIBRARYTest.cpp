/*
 * Takes sound groups from XML through loading, single effects and playlists, with real decoded
 * tones behind them. The fixture plays the part of the resource repository: its load callback
 * finds bytes in `files`, has the sound system create a stream on first use, and counts references
 * in `loaded`; its release callback counts them down. A test fills `files`, parses XML with Load
 * and then calls LoadSounds on a group, because an entry cannot be played until its sound pointer
 * is set. The playlist tests add a Frame step that mixes simulated game time with audio running in
 * real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <pugixml.hpp>
#include <thread>
#include <vector>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/sound/SoundLibrarySource.h"
#include "engine/sound/ZC_SOUND_LIBRARY.h"
#include "engine/sound/ZC_SOUND_STREAM.h"
#include "engine/sound/ZC_SOUND_SYSTEM.h"
#include "tests/support/EngineScopes.h"
#include "tests/support/OggFixtures.h"
#include "tests/support/SoundDriver.h"

using namespace ZAR;
using testkit::MakeOggTone;
using testkit::TickSoundUntil;

namespace {

// Sound files by resource name, loaded once and counted like repository resources.
class SoundLibraryTest : public ::testing::Test {
protected:
    // One cache item per path. The count shows whether the library acquires and gives back each
    // sound exactly once, and the buffer count shows what the entry passed on.
    struct Loaded {
        ZC_SOUND_STREAM* sound = nullptr;
        int references = 0;
        int32_t bufferCount = 0;
    };

    // The driver is chosen before the system opens its device. The two callbacks capture this
    // fixture, so TearDown has to remove them before the fixture is destroyed.
    void SetUp() override {
        testkit::UseNullSoundDriver();
        ASSERT_EQ(system.Open(), 1);
        SetSoundLibrarySourceForTesting(
            [this](const std::string& path, int32_t bufferCount, bool whole) -> ZC_SOUND_STREAM* {
                auto file = files.find(path);
                if (file == files.end()) return nullptr;
                // The item is made even when decoding fails. It then keeps a null sound and no
                // references, and the next request tries to decode again.
                Loaded& loaded = this->loaded[path];
                if (!loaded.sound)
                    loaded.sound = system.CreateStream(file->second.data(), file->second.size(),
                                                       bufferCount, whole);
                if (!loaded.sound) return nullptr;
                loaded.bufferCount = bufferCount;
                ++loaded.references;
                return loaded.sound;
            },
            [this](ZC_SOUND_STREAM* sound) {
                // The callback gets only the stream, so the path is found by comparing pointers.
                // The stream itself is not deleted here: it stays with the sound system, and a
                // later load would hand out the same one.
                for (auto& [path, item] : loaded)
                    if (item.sound == sound) --item.references;
            });
    }
    void TearDown() override { SetSoundLibrarySourceForTesting(nullptr, nullptr); }

    // A failed assertion leaves only this helper, not the test that called it, so a parse error
    // shows up as further failures there.
    void Load(const char* xml) {
        ASSERT_TRUE(document.load_string(xml));
        library.LoadFromXml(document.child("sound"));
    }
    static float SourceGain(const ZC_SOUND_STREAM* sound) {
        // No source can have a negative gain, so a query that fails and leaves the variable
        // untouched cannot look like a valid answer.
        ALfloat gain = -1.0f;
        alGetSourcef(sound->Source(), AL_GAIN, &gain);
        return gain;
    }
    // OpenAL counts this offset from the start of the buffers queued on the source. It equals the
    // time played only for a sound held whole in one buffer, which is the kind the restart test
    // uses.
    static float SecondsPlayed(const ZC_SOUND_STREAM* sound) {
        ALfloat offset = -1.0f;
        alGetSourcef(sound->Source(), AL_SEC_OFFSET, &offset);
        return offset;
    }

    // The files outlive the sound system, which deletes the sounds decoding from them.
    std::map<std::string, std::vector<uint8_t>> files;
    ZC_SOUND_SYSTEM system;
    std::map<std::string, Loaded> loaded;
    pugi::xml_document document;
    testkit::FrameDeltaScope delta{0.0f};
    // Declared last and therefore destroyed first, while the streams its entries point to still
    // exist.
    ZC_SOUND_LIBRARY library;
};

// Entries are recognised by position, not by element name, as "anything" shows. Flags accept
// several spellings of true, and a missing or unreadable buffer count becomes 0.
TEST_F(SoundLibraryTest, ReadsGroupsAndEntriesWithTheirFlags) {
    EXPECT_EQ(library.FindGroup("sounds"), nullptr);
    Load(R"(<sound>
        <group name="sounds">
            <s name="click" path="main click.ogg" streamed="true" looped="Yes" cnt_buffers="3"/>
            <!-- not an entry -->
            <anything name="pop" path="pop.ogg" streamed="no" looped="1"/>
            <s name="tick" path="tick.ogg" streamed="y" cnt_buffers="x"/>
            <s name="tock" path="old.ogg" streamed="T"/>
            <s name="tock" path="tock.ogg" streamed="false"/>
        </group>
        <music name="music"><t name="a" path="a.ogg"/></music>
        <group><e name="lost"/></group>
        <group name="music"><t name="b" path="b.ogg"/></group>
    </sound>)");
    ZS_SOUND_GROUP* sounds = library.FindGroup("sounds");
    ASSERT_NE(sounds, nullptr);
    // Five elements give four entries: the second "tock" takes the place of the first, and the XML
    // comment makes none.
    ASSERT_EQ(sounds->entries.size(), 4u);
    struct Case {
        const char* name;
        const char* path;
        bool streamed, looped;
        int32_t bufferCount;
    };
    for (const Case& c :
         {Case{"click", "main click.ogg", true, true, 3}, Case{"pop", "pop.ogg", false, true, 0},
          Case{"tick", "tick.ogg", true, false, 0}, Case{"tock", "tock.ogg", false, false, 0}}) {
        const ZS_SOUND_ENTRY* entry = sounds->FindSound(c.name);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->path, c.path);
        EXPECT_EQ(entry->streamed, c.streamed) << c.name;
        EXPECT_EQ(entry->looped, c.looped) << c.name;
        EXPECT_EQ(entry->bufferCount, c.bufferCount) << c.name;
        // Parsing only records the description; the pointer stays null until LoadSounds.
        EXPECT_EQ(entry->sound, nullptr);
    }
    EXPECT_EQ(sounds->FindSound("missing"), nullptr);
    EXPECT_FLOAT_EQ(sounds->volume, 1.0f);
    // The later "music" replaced the earlier; a group without a name has the empty name.
    ASSERT_NE(library.FindGroup("music"), nullptr);
    EXPECT_EQ(library.FindGroup("music")->FindSound("a"), nullptr);
    EXPECT_NE(library.FindGroup("music")->FindSound("b"), nullptr);
    ASSERT_NE(library.FindGroup(""), nullptr);
    EXPECT_NE(library.FindGroup("")->FindSound("lost"), nullptr);
    EXPECT_EQ(library.FindGroup("nothing"), nullptr);
}

TEST_F(SoundLibraryTest, LoadsSoundsOnceWithTheInvertedStreamedFlag) {
    files["whole.ogg"] = MakeOggTone({});
    files["streamed.ogg"] = MakeOggTone({});
    // This path exists but its bytes do not decode, while missing.ogg has no bytes at all. These
    // are the two ways in which the loader returns null.
    files["text.ogg"] = std::vector<uint8_t>(300, 't');
    Load(R"(<sound><group name="sounds">
        <s name="whole" path="whole.ogg" streamed="true" cnt_buffers="2"/>
        <s name="streamed" path="streamed.ogg" streamed="false" cnt_buffers="4"/>
        <s name="missing" path="missing.ogg"/>
        <s name="text" path="text.ogg"/>
    </group></sound>)");
    ZS_SOUND_GROUP* group = library.FindGroup("sounds");
    // Two of the four entries cannot be loaded, yet the result is still 1. The second call must
    // skip entries that already have a sound, or the reference counts checked below would be 2.
    EXPECT_EQ(group->LoadSounds(), 1);
    EXPECT_EQ(group->LoadSounds(), 1);
    ASSERT_NE(group->FindSound("whole")->sound, nullptr);
    ASSERT_NE(group->FindSound("streamed")->sound, nullptr);
    // The flag reads backwards: streamed="true" arrives at the loader as a request for a whole
    // sound, and "false" gives one decoded in pieces.
    EXPECT_TRUE(group->FindSound("whole")->sound->IsWhole());
    EXPECT_FALSE(group->FindSound("streamed")->sound->IsWhole());
    EXPECT_EQ(loaded["whole.ogg"].bufferCount, 2);
    EXPECT_EQ(loaded["streamed.ogg"].bufferCount, 4);
    EXPECT_EQ(loaded["whole.ogg"].references, 1);
    EXPECT_EQ(loaded["streamed.ogg"].references, 1);
    EXPECT_EQ(group->FindSound("missing")->sound, nullptr);
    EXPECT_EQ(group->FindSound("text")->sound, nullptr);
    // Silently skipped when played.
    EXPECT_EQ(library.PlaySound("missing"), -1);
    EXPECT_EQ(library.PlaySound("text"), -1);

    // Releasing also sets the entry's pointer to null. That is what makes the second release below
    // harmless; otherwise the count would fall to -1.
    group->ReleaseSounds();
    EXPECT_EQ(loaded["whole.ogg"].references, 0);
    EXPECT_EQ(loaded["streamed.ogg"].references, 0);
    EXPECT_EQ(group->FindSound("whole")->sound, nullptr);
    group->ReleaseSounds();
    EXPECT_EQ(loaded["whole.ogg"].references, 0) << "given back once only";
    EXPECT_EQ(group->DeleteEntries(), 1);
    EXPECT_TRUE(group->entries.empty());
}

TEST_F(SoundLibraryTest, PlaySoundRestartsAnEffectAtTheGroupVolume) {
    files["hit.ogg"] = MakeOggTone({.seconds = 2.0f});
    Load(R"(<sound><group name="sounds"><s name="hit" path="hit.ogg" streamed="1"/></group>
            <group name="music"><t name="hit" path="hit.ogg"/></group></sound>)");
    // The "music" group has an entry of the same name, but only "sounds" is loaded in this test,
    // so the stream checked below is the one that must be heard.
    EXPECT_EQ(library.PlaySound("hit"), -1) << "not loaded yet";
    ZS_SOUND_GROUP* group = library.FindGroup("sounds");
    group->LoadSounds();
    ZC_SOUND_STREAM* sound = group->FindSound("hit")->sound;
    // Set while the sound has no source yet, so the volume has to be remembered and applied when
    // playing creates one.
    group->SetVolume(0.5f);
    EXPECT_EQ(library.PlaySound("hit"), 1);
    ASSERT_TRUE(sound->IsPlaying());
    EXPECT_FLOAT_EQ(SourceGain(sound), 0.5f);

    // The sound must get past 0.3 s first. Only then does an offset below 0.2 s prove a restart
    // rather than a sound that has barely begun.
    ASSERT_TRUE(TickSoundUntil(&system, [&] { return SecondsPlayed(sound) > 0.3f; }));
    EXPECT_EQ(library.PlaySound("hit"), 1);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_LT(SecondsPlayed(sound), 0.2f) << "restarted from its beginning";
    // The restart must not leave the earlier source alive beside the new one.
    EXPECT_EQ(LiveSourceCount(), 1);

    // A live sound follows its group's volume; volumes stay within 0..1.
    group->SetVolume(0.2f);
    EXPECT_FLOAT_EQ(SourceGain(sound), 0.2f);
    group->SetVolume(7.0f);
    EXPECT_FLOAT_EQ(group->volume, 1.0f);

    // Stopped first, because the sound is still running from the restart and its flag would hide
    // whether the next call played anything. At volume 0 the call still reports 1, as the entry
    // was found and loaded.
    sound->Stop();
    group->SetVolume(0.0f);
    EXPECT_EQ(library.PlaySound("hit"), 1);
    EXPECT_FALSE(sound->PlayingFlag()) << "nothing is played at volume 0";
    EXPECT_EQ(library.PlaySound("nothing"), -1);
    library.Clear();
    EXPECT_EQ(library.PlaySound("hit"), -1);
}

class SoundPlaylistTest : public SoundLibraryTest {
protected:
    // Given the inverted flag, "a" and "c" are held whole and "b" is streamed, so the playlist has
    // to notice the end of both kinds. At 0.15 s each, several tracks pass within a short test.
    void SetUp() override {
        SoundLibraryTest::SetUp();
        files["a.ogg"] = MakeOggTone({.seconds = 0.15f, .frequency = 330});
        files["b.ogg"] = MakeOggTone({.channels = 2, .seconds = 0.15f, .frequency = 440});
        files["c.ogg"] = MakeOggTone({.seconds = 0.15f, .frequency = 550});
        // Listed out of order: the playlist runs in name order.
        Load(R"(<sound><group name="music">
            <t name="c" path="c.ogg" streamed="true"/>
            <t name="a" path="a.ogg" streamed="true"/>
            <t name="b" path="b.ogg"/>
        </group></sound>)");
        music = library.FindGroup("music");
        music->LoadSounds();
        library.EnablePlaylistCheck(true);
        // With frames of 0.5 s, a check falls due on every fifth frame, counted from the elapsed
        // time of zero set next.
        library.SetCheckPeriod(2.5f);
        library.SetElapsed(0.0f);
    }
    // One frame of 0.5 s of game time, with the sound thread's work done in between.
    void Frame() {
        // Order matters here: the stream update clears the flag of a track that has ended, and the
        // frame delta must be set before the playlist check adds it up. The sleep lets the audio
        // clock move, so a 0.15 s track lasts at most about 15 frames, or 7.5 s of game time.
        system.UpdateStreams();
        delta.Set(0.5f);
        library.UpdatePlaylists();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ZC_SOUND_STREAM* Sound(const char* name) { return music->FindSound(name)->sound; }

    ZS_SOUND_GROUP* music = nullptr;
};

TEST_F(SoundPlaylistTest, MusicPlaysInNameOrderAndComesRoundAgain) {
    ASSERT_EQ(music->StartPlaylist(), 1);
    EXPECT_TRUE(music->playlistRunning);
    std::vector<std::string> started = {music->currentEntry};
    EXPECT_TRUE(Sound("a")->IsPlaying());
    // Counts frames that began with the track already ended. A check comes every 2.5 s, so at most
    // five such frames of 0.5 s may pass before the next track starts.
    int framesSinceEnd = 0;
    // The frame limit makes a stuck playlist fail instead of looping without end. The fourth start
    // is needed to see the order wrap from "c" back to "a".
    for (int frame = 0; frame < 1000 && started.size() < 4; ++frame) {
        const std::string before = music->currentEntry;
        const bool ended = !Sound(before.c_str())->PlayingFlag();
        Frame();
        if (music->currentEntry != before) {
            EXPECT_TRUE(Sound(music->currentEntry.c_str())->IsPlaying());
            EXPECT_LE(framesSinceEnd, 5) << "more than 2.5 s after the previous track ended";
            started.push_back(music->currentEntry);
            framesSinceEnd = 0;
        } else if (ended) {
            ++framesSinceEnd;
        }
    }
    EXPECT_EQ(started, (std::vector<std::string>{"a", "b", "c", "a"}));
}

TEST_F(SoundPlaylistTest, AtVolumeZeroTheTrackGoesOnSilentAndNoNextTrackStarts) {
    music->StartPlaylist();
    ZC_SOUND_STREAM* first = Sound("a");
    music->SetVolume(0.0f);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_FLOAT_EQ(SourceGain(first), 0.0f);
    // Sixty frames are 30 s of game time, or twelve check periods, and at least 0.6 s of real
    // time. The 0.15 s track ends well within that, and each later check has the chance to start
    // another.
    for (int frame = 0; frame < 60; ++frame) Frame();
    for (const char* name : {"a", "b", "c"}) EXPECT_FALSE(Sound(name)->PlayingFlag()) << name;
    EXPECT_EQ(LiveSourceCount(), 0);

    // Back above 0, the next check starts a track again.
    music->SetVolume(0.6f);
    // Five frames make one full period, so at least one check is sure to happen.
    for (int frame = 0; frame < 5; ++frame) Frame();
    ZC_SOUND_STREAM* current = Sound(music->currentEntry.c_str());
    EXPECT_TRUE(current->PlayingFlag());
    EXPECT_FLOAT_EQ(current->Gain(), 0.6f);
}

TEST_F(SoundPlaylistTest, ChecksOnlyWhenEnabledAndEmptyGroupsDoNotStart) {
    music->StartPlaylist();
    // With the current track stopped, any check would move on to "b". An unchanged entry therefore
    // proves that no check took place.
    Sound("a")->Stop();
    library.EnablePlaylistCheck(false);
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_EQ(music->currentEntry, "a");
    // Ten frames are 5 s, twice the period, yet nothing was added up while disabled. The count
    // after enabling again therefore starts from zero.
    EXPECT_FLOAT_EQ(library.Elapsed(), 0.0f);

    library.EnablePlaylistCheck(true);
    for (int frame = 0; frame < 4; ++frame) Frame();
    EXPECT_EQ(music->currentEntry, "a") << "2 s of the 2.5 s period";
    // The fifth frame brings the sum to exactly 2.5, since steps of 0.5 have no rounding error,
    // and reaching the period is enough for a check.
    Frame();
    EXPECT_EQ(music->currentEntry, "b");

    music->ReleaseSounds();
    music->Clear();
    EXPECT_FALSE(music->playlistRunning);
    EXPECT_EQ(music->StartPlaylist(), -1);
    // A last update over a group that has no entries and is not running must pass without trying
    // to start a track.
    Frame();
}

}  // namespace
