/*
 * Loads a sound library from XML through the resource repository and the sound system, first with
 * generated files and then with the ones the game ships. Loading a group takes sounds from the
 * repository and holds a reference to each; releasing the group gives them back, and only then can
 * a garbage collection unload them. The tests follow that order, and the globals set along the way
 * are cleared before the local objects are destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>

#include "engine/loop/Engine.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "engine/resources/ZS_PATHS.h"
#include "engine/sound/SoundLibrarySource.h"
#include "engine/sound/ZC_SOUND_LIBRARY.h"
#include "engine/sound/ZC_SOUND_SYSTEM.h"
#include "tests/support/OggFixtures.h"
#include "tests/support/ResourceFolder.h"
#include "tests/support/SoundDriver.h"

using namespace ZAR;

namespace {

// The library on the engine's repository and sound system, as the game loads it.
TEST(SoundLibrarySource, LoadsFromTheRepositoryAndGivesSoundsBackBeforeTheirBytes) {
    // Must come before the system is opened, so that no audio hardware is needed.
    testkit::UseNullSoundDriver();
    testkit::ResourceFolder folder;
    folder.Write("data/share/main/other/sound.xml", R"(<sound>
        <group name="sounds"><s name="click" path="sfx click.ogg" streamed="true"/></group>
        <group name="music"><t name="theme" path="theme.ogg"/><t name="x-missing" path="x.ogg"/></group>
    </sound>)");
    folder.Write("sfx/click.ogg", testkit::MakeOggTone({.seconds = 1.0f}));
    folder.Write("theme.ogg", testkit::MakeOggTone({.channels = 2, .seconds = 2.0f}));

    // Declared before the repository and so destroyed after it, since the repository creates its
    // sounds through this system's factory.
    ZC_SOUND_SYSTEM system;
    ASSERT_EQ(system.Open(), 1);
    ZC_RESOURCE_REPOSITORY repository;
    repository.SetSoundFactory(system.GetSoundFactory());
    // The library is given neither object and reaches them through these globals, so both must be
    // set before it loads or plays.
    g_Repository = &repository;
    g_SoundSystem = &system;
    ASSERT_EQ(repository.MountRepository("sfx"), 1);
    ASSERT_EQ(repository.MountRepository("data/share/main/other"), 1);
    // Mounting the root gives its files bare names such as theme.ogg, while files in other folders
    // are found as the folder, a space and the file name.
    ASSERT_EQ(repository.MountRepository(""), 1);

    ZC_SOUND_LIBRARY library;
    ZS_RESOURCE* description = repository.FindQualified("data/share/main/other sound.xml");
    ASSERT_NE(description, nullptr);
    pugi::xml_document* document = description->GetXml();
    ASSERT_NE(document, nullptr);
    library.LoadFromXml(document->child("sound"));
    ZS_SOUND_GROUP* sounds = library.FindGroup("sounds");
    ZS_SOUND_GROUP* music = library.FindGroup("music");
    EXPECT_EQ(sounds->LoadSounds(), 1);
    // Succeeds although x.ogg does not exist: that entry stays in the group with a null sound, and
    // the others still load.
    EXPECT_EQ(music->LoadSounds(), 1);
    ZS_RESOURCE* click = repository.FindQualified("sfx click.ogg");
    ZS_RESOURCE* theme = repository.FindQualified("theme.ogg");
    ASSERT_TRUE(click && theme);
    ASSERT_NE(sounds->FindSound("click")->sound, nullptr);
    ASSERT_NE(music->FindSound("theme")->sound, nullptr);
    EXPECT_EQ(music->FindSound("x-missing")->sound, nullptr);
    // The click is held whole in spite of its streamed attribute, while the theme from the music
    // group is not.
    EXPECT_TRUE(sounds->FindSound("click")->sound->IsWhole());
    EXPECT_FALSE(music->FindSound("theme")->sound->IsWhole());
    // Loading a group takes one reference per sound, which is what keeps it through the collection
    // below.
    EXPECT_EQ(click->referenceCount, 1);
    EXPECT_EQ(theme->referenceCount, 1);
    EXPECT_EQ(system.StreamCount(), 2u);

    EXPECT_EQ(library.PlaySound("click"), 1);
    EXPECT_EQ(music->StartPlaylist(), 1);
    EXPECT_EQ(LiveSourceCount(), 2);

    // Held sounds survive a collection; given back, they are stopped and removed while
    // their bytes still exist (ASan watches), and the sound thread finds nothing left.
    repository.CollectResourceGarbage();
    EXPECT_EQ(system.StreamCount(), 2u);
    // Releasing only drops the references; the streams go away in the collection that follows.
    sounds->ReleaseSounds();
    music->ReleaseSounds();
    EXPECT_EQ(click->referenceCount, 0);
    repository.CollectResourceGarbage();
    EXPECT_EQ(system.StreamCount(), 0u);
    EXPECT_EQ(LiveSourceCount(), 0);
    EXPECT_FALSE(click->loaded);
    // Called directly because no sound thread runs in this test; it must cope with an empty list.
    system.UpdateStreams();

    sounds->Clear();
    music->Clear();
    // The factory and the globals point to locals of this test, so they are detached before those
    // are destroyed.
    repository.SetSoundFactory(nullptr);
    g_Repository = nullptr;
    g_SoundSystem = nullptr;
}

// The game's own sound description and files, as the game loads them.
TEST(SoundLibrarySource, EveryShippedSoundLoads) {
    testkit::UseNullSoundDriver();
    {
        // Points the engine's paths at the source tree, so the shipped files are read instead of a
        // temporary folder.
        testkit::PathsScope shipped(SOURCE_DIR);
        ZC_SOUND_SYSTEM system;
        ASSERT_EQ(system.Open(), 1);
        ZC_RESOURCE_REPOSITORY repository;
        repository.SetSoundFactory(system.GetSoundFactory());
        // The sound system global is not set here, since sounds are loaded and measured but not
        // played.
        g_Repository = &repository;
        for (const char* folder :
             {"data/share/main/other", "data/share/main/music", "data/share/main/sound"})
            EXPECT_EQ(repository.MountRepository(folder), 1) << folder;
        ZS_RESOURCE* description = repository.FindQualified("data/share/main/other sound.xml");
        ASSERT_NE(description, nullptr);
        ASSERT_NE(description->GetXml(), nullptr);
        ZC_SOUND_LIBRARY library;
        library.LoadFromXml(description->GetXml()->child("sound"));
        // The effects the game plays by name.
        ASSERT_NE(library.FindGroup("sounds"), nullptr);
        for (const char* effect : {"fulltileclick", "emptytileclick", "errorclick", "hint",
                                   "levelshow", "levelwin", "levelloose"})
            EXPECT_NE(library.FindGroup("sounds")->FindSound(effect), nullptr) << effect;
        for (const char* name : {"music", "sounds"}) {
            ZS_SOUND_GROUP* group = library.FindGroup(name);
            ASSERT_NE(group, nullptr) << name;
            EXPECT_FALSE(group->entries.empty()) << name;
            // The result is not checked here because the loop below names the path of an entry
            // that failed.
            group->LoadSounds();
            for (const auto& [entryName, entry] : group->entries) {
                ASSERT_NE(entry->sound, nullptr) << entry->path;
                // Effects are held whole and music is not, so the expected value depends on the
                // group alone.
                EXPECT_EQ(entry->sound->IsWhole(), std::string(name) == "sounds") << entryName;
                EXPECT_GT(entry->sound->LengthInSeconds(), 0.05) << entryName;
            }
            // Each group gives its sounds back before the collection, or the stream count could
            // not drop to zero.
            group->ReleaseSounds();
            group->Clear();
        }
        repository.CollectResourceGarbage();
        EXPECT_EQ(system.StreamCount(), 0u);
        repository.SetSoundFactory(nullptr);
        g_Repository = nullptr;
    }
}

}  // namespace
