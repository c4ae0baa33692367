/*
 * Drives ZC_RESOURCE_REPOSITORY through mounting, lookup, loading, reference counting, collection
 * and unmounting. Files are written to a ResourceFolder, a mount registers their names, a lookup
 * yields a ZS_RESOURCE, and its getters load the object on first use. The getters take no
 * reference, so the tests play the holder by raising referenceCount themselves and give it back
 * through the release calls. Collection then frees what has a count of zero but normally keeps the
 * entry registered. Recording factories stand in for the graphics and sound devices, so the tests
 * can see what was created and handed back, and in which state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/loop/Engine.h"
#include "engine/resources/ZC_RESOURCE_REPOSITORY.h"
#include "tests/support/Archives.h"
#include "tests/support/RecordingFactories.h"
#include "tests/support/ResourceFolder.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace testkit;
using namespace ZAR;

const std::string kPassword = ZC_RESOURCE_REPOSITORY::kDefaultArchivePassword;

// A missing document gives a text that cannot be an element name, so a failed load shows up as a
// mismatch instead of a null access.
std::string RootName(pugi::xml_document* document) {
    return document ? document->document_element().name() : "<none>";
}

// Members are destroyed in reverse order, so the two factories go before repository_. TearDown
// therefore has to detach them first: the repository hands loaded objects back to its factories
// when it is destroyed, and by then these would be gone.
class RepositoryTest : public ::testing::Test {
protected:
    ResourceFolder folder_;
    ZC_RESOURCE_REPOSITORY repository_;
    RecordingTextureFactory textures_;
    RecordingSoundFactory sounds_;

    void SetUp() override {
        repository_.SetTextureFactory(&textures_);
        repository_.SetSoundFactory(&sounds_);
    }
    void TearDown() override {
        repository_.SetTextureFactory(nullptr);
        repository_.SetSoundFactory(nullptr);
    }
    // An empty name stands for the main repository, the resources folder itself; other names are a
    // subfolder or an archive in it.
    int Mount(const char* name) { return repository_.MountRepository(name); }
    // Takes the qualified form "repository entry" as well as a plain name, unlike
    // repository_.Find, which the tests call with plain names.
    ZS_RESOURCE* Find(const std::string& name) { return repository_.FindQualified(name); }
};

TEST_F(RepositoryTest, MountsInOrderAndEarlierMountsShadowLaterOnes) {
    folder_.Write("main.xml", "<main/>");
    folder_.Write("shared.xml", "<from_main/>");
    folder_.Write("fonts/shared.xml", "<from_fonts/>");
    folder_.Write("fonts/f.xml", "<fonts_f/>");
    folder_.Write("fonts/deeper/hidden.xml", "<not_listed/>");
    WriteZip(folder_.Resources() / "pack.zip",
             {{"f.xml", ToBytes("<zip_f/>"), "", true}, {"z.xml", ToBytes("<zip_z/>"), "", true}});

    // The order decides the lookups below. shared.xml is in fonts and main, f.xml in fonts and the
    // archive, so fonts wins both; z.xml is in the archive alone and is still found there.
    EXPECT_EQ(Mount("fonts"), 1);
    EXPECT_EQ(Mount(""), 1);
    EXPECT_EQ(Mount("pack.zip"), 1);

    EXPECT_EQ(repository_.MainMap().count("shared.xml"), 0u) << "already known from fonts";
    EXPECT_EQ(repository_.MainMap().count("main.xml"), 1u);
    EXPECT_EQ(repository_.MainMap().count("pack.zip"), 1u) << "main lists every file";
    EXPECT_EQ(RootName(repository_.Find("shared.xml")->GetXml()), "from_fonts");
    EXPECT_EQ(RootName(repository_.Find("f.xml")->GetXml()), "fonts_f");
    EXPECT_EQ(RootName(repository_.Find("z.xml")->GetXml()), "zip_z");
    EXPECT_EQ(repository_.Find("hidden.xml"), nullptr) << "mounts are not recursive";
    EXPECT_EQ(repository_.Find("deeper"), nullptr);
    // Three mounts give two records, because the main repository is kept in MainMap and not in
    // this list.
    ASSERT_EQ(repository_.Repositories().size(), 2u);
    EXPECT_EQ(repository_.Repositories()[0]->name, "fonts");
    EXPECT_EQ(repository_.Repositories()[1]->name, "pack.zip");
}

TEST_F(RepositoryTest, MountResults) {
    folder_.Write("empty-folder/.keep-away/x", "x");
    folder_.Write("not-a-zip.bin", "just bytes");
    folder_.Write("folder/a.xml", "<a/>");
    EXPECT_EQ(repository_.MountRepository(nullptr), -1);
    EXPECT_EQ(Mount("missing"), -1);
    EXPECT_EQ(Mount("empty-folder"), -1) << "no files, only a folder";
    EXPECT_EQ(Mount("not-a-zip.bin"), -1);
    EXPECT_EQ(Mount("folder"), 1);
    // Mounting again without a new name gives -110, which sets it apart from the -1 of a mount
    // that failed.
    EXPECT_EQ(Mount("folder"), -110);
    // The failed mounts above left no record behind, and the repeated one did not add a second.
    EXPECT_EQ(repository_.Repositories().size(), 1u);
    EXPECT_TRUE(repository_.UnmountRepository(nullptr));
}

TEST_F(RepositoryTest, QualifiedNamesPickASubRepository) {
    folder_.Write("fonts a.png", "main file with a blank");
    folder_.Write("a.png", "main a");
    folder_.Write("fonts/b.png", "fonts b");
    EXPECT_EQ(Mount(""), 1);

    // No sub-repository "fonts" yet: the whole text is a plain name.
    ASSERT_NE(Find("fonts a.png"), nullptr);
    EXPECT_EQ(Find("fonts a.png")->entryName, "fonts a.png");

    EXPECT_EQ(Mount("fonts"), 1);
    // The same text now changes its meaning: with "fonts" mounted, the part before the blank picks
    // that repository, and there is no fallback to the main file whose whole name is "fonts
    // a.png".
    EXPECT_EQ(Find("fonts a.png"), nullptr) << "fonts has no a.png";
    ASSERT_NE(Find("fonts b.png"), nullptr);
    EXPECT_EQ(Find("fonts b.png")->containerName, "fonts");
    // Both spellings lead to the same ZS_RESOURCE, so a reference counted through one is seen
    // through the other.
    EXPECT_EQ(Find("b.png"), Find("fonts b.png"));
    EXPECT_EQ(Find("a.png")->containerName, "");
    // Two blanks make a name invalid, even where "fonts" is mounted and has b.png.
    for (const char* bad : {"", "fonts  b.png", "a b c"}) EXPECT_EQ(Find(bad), nullptr) << bad;
}

TEST_F(RepositoryTest, RemountAddsNewNamesAndNeverReplacesAHeldEntry) {
    folder_.Write("lang/strings.xml", "<old/>");
    ASSERT_EQ(Mount("lang"), 1);
    ZS_RESOURCE* held = Find("strings.xml");
    pugi::xml_document* document = held->GetXml();
    ASSERT_NE(document, nullptr);
    // Stands for a holder of the document; GetXml does not raise the count.
    ++held->referenceCount;

    folder_.Write("lang/strings.xml", "<new/>");
    folder_.Write("lang/extra.xml", "<extra/>");
    // extra.xml is the one new name, so this mount succeeds. The next one finds nothing to add and
    // gives -110.
    EXPECT_EQ(Mount("lang"), 1);
    EXPECT_EQ(Mount("lang"), -110);
    EXPECT_EQ(repository_.Repositories().size(), 1u);
    // The entry must stay the same object, since holders keep pointers to it and to its document.
    EXPECT_EQ(Find("strings.xml"), held);
    EXPECT_EQ(held->GetXml(), document);
    EXPECT_EQ(RootName(document), "old") << "still the holder's document";
    EXPECT_EQ(RootName(Find("extra.xml")->GetXml()), "extra");
}

TEST_F(RepositoryTest, CountsReferencesAndCollectsWhatNobodyHolds) {
    folder_.Write("doc.xml", "<first/>");
    folder_.Write("other.xml", "<other/>");
    ASSERT_EQ(Mount(""), 1);
    ZS_RESOURCE* resource = Find("doc.xml");
    pugi::xml_document* document = resource->GetXml();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(resource->kind, kResourceXml);
    EXPECT_EQ(resource->referenceCount, 0);
    EXPECT_EQ(resource->GetXml(), document) << "loaded once";
    ++resource->referenceCount;

    EXPECT_EQ(repository_.FindByObject(document), resource);
    // Collection counts entries without a holder whether loaded or not: other.xml was never loaded
    // and still gives 1. After the release below both entries are free, so the result is 2.
    EXPECT_EQ(repository_.CollectResourceGarbage(), 1) << "other.xml only";
    EXPECT_TRUE(resource->loaded) << "a held document survives";

    // The new content stays unseen while the old document is loaded. It shows after collection has
    // freed that document and GetXml reads the file again.
    folder_.Write("doc.xml", "<second/>");
    EXPECT_TRUE(repository_.ReleaseLoadedObject(document));
    EXPECT_FALSE(repository_.ReleaseLoadedObject(&folder_)) << "not a loaded object";
    // other.xml is not loaded and its data is null, so matching on the pointer alone would pick
    // it; its count is checked next.
    EXPECT_FALSE(repository_.ReleaseLoadedObject(nullptr)) << "never an unloaded resource";
    EXPECT_EQ(Find("other.xml")->referenceCount, 0);
    EXPECT_EQ(repository_.CollectResourceGarbage(), 2);
    EXPECT_FALSE(resource->loaded);
    EXPECT_EQ(resource->data, nullptr);
    EXPECT_EQ(Find("doc.xml"), resource) << "still registered";
    EXPECT_EQ(RootName(resource->GetXml()), "second") << "parsed again";
}

TEST_F(RepositoryTest, AReleaseWithoutAHolderNeverDrivesTheCountBelowZero) {
    folder_.Write("doc.xml", "<doc/>");
    ASSERT_EQ(Mount(""), 1);
    ZS_RESOURCE* resource = Find("doc.xml");
    pugi::xml_document* document = resource->GetXml();
    ASSERT_NE(document, nullptr);
    // If the count went to -1 here, the real holder's increment below would bring it to 0, and the
    // collection would free a document still in use. Stopping at zero lets the increment reach 1.
    EXPECT_TRUE(repository_.ReleaseLoadedObject(document)) << "one release too many";
    EXPECT_EQ(resource->referenceCount, 0);

    ++resource->referenceCount;  // a real holder takes it
    repository_.CollectResourceGarbage();
    EXPECT_TRUE(resource->loaded) << "the holder's document is not freed";
    EXPECT_EQ(resource->GetXml(), document);
}

TEST_F(RepositoryTest, UnmountingWhileHeldKeepsTheRepository) {
    folder_.Write("pack/level.xml", "<level/>");
    folder_.Write("pack/spare.xml", "<spare/>");
    folder_.Write("main.xml", "<main/>");
    folder_.Write("loose.xml", "<loose/>");
    ASSERT_EQ(Mount("pack"), 1);
    ASSERT_EQ(Mount(""), 1);
    pugi::xml_document* level = Find("pack level.xml")->GetXml();
    pugi::xml_document* main = Find("main.xml")->GetXml();
    ++Find("pack level.xml")->referenceCount;
    ++Find("main.xml")->referenceCount;

    // A held entry makes the unmount of a sub-repository fail as a whole: "pack" stays registered
    // with its entries.
    EXPECT_FALSE(repository_.UnmountRepository("pack"));
    EXPECT_NE(repository_.FindRepository("pack"), nullptr);
    EXPECT_EQ(RootName(level), "level");
    // The main repository behaves differently. Its unheld entries go at once, while a held one
    // stays and is marked to be dropped when a collection finds it free.
    EXPECT_FALSE(repository_.UnmountRepository(""));
    EXPECT_EQ(Find("loose.xml"), nullptr) << "unloaded main entries go at once";
    EXPECT_EQ(RootName(main), "main");
    // Collecting while they are held frees neither the held main entry nor the pack's.
    repository_.CollectResourceGarbage();
    ASSERT_NE(Find("main.xml"), nullptr) << "held, so still there";
    EXPECT_TRUE(Find("main.xml")->loaded);
    EXPECT_EQ(Find("main.xml")->GetXml(), main);
    EXPECT_EQ(RootName(main), "main");
    EXPECT_EQ(Find("pack level.xml")->GetXml(), level);

    // Both counts fall to zero, so the collection frees both documents. main.xml also loses its
    // entry because of the mark; level.xml keeps its entry, since the refused unmount of "pack"
    // left no mark, and "pack" can now be unmounted.
    repository_.ReleaseLoadedObject(level);
    repository_.ReleaseLoadedObject(main);
    repository_.CollectResourceGarbage();
    EXPECT_EQ(Find("main.xml"), nullptr) << "marked for unloading, gone once released";
    EXPECT_NE(Find("pack level.xml"), nullptr);
    EXPECT_TRUE(repository_.UnmountRepository("pack"));
    EXPECT_EQ(repository_.FindRepository("pack"), nullptr);
    EXPECT_EQ(Find("level.xml"), nullptr);
    EXPECT_TRUE(repository_.UnmountRepository("pack")) << "nothing left to unmount";
}

TEST_F(RepositoryTest, RemountingTheMainRepositoryKeepsAHeldEntryMounted) {
    folder_.Write("main.xml", "<main/>");
    ASSERT_EQ(Mount(""), 1);
    pugi::xml_document* main = Find("main.xml")->GetXml();
    ++Find("main.xml")->referenceCount;
    EXPECT_FALSE(repository_.UnmountRepository(""));
    // Mounting again takes back the mark that the refused unmount left on main.xml. Otherwise the
    // collection below would drop the entry as soon as its holder released it.
    EXPECT_EQ(Mount(""), 1);

    repository_.ReleaseLoadedObject(main);
    repository_.CollectResourceGarbage();
    ASSERT_NE(Find("main.xml"), nullptr) << "mounted again, so not unloaded";
    EXPECT_EQ(RootName(Find("main.xml")->GetXml()), "main");
}

TEST_F(RepositoryTest, XmlFromFoldersAndArchivesWithThePasswordCopiedAtMount) {
    folder_.Write("broken.xml", "<open><unclosed></open>");
    folder_.Write("empty.xml", "");
    WriteZip(folder_.Resources() / "locked.zip",
             {{"secret.xml", ToBytes("<secret/>"), kPassword, true},
              {"plain.xml", ToBytes("<plain/>"), "", true}});
    WriteZip(folder_.Resources() / "other.zip",
             {{"other.xml", ToBytes("<other/>"), "another", true}});
    ASSERT_EQ(Mount(""), 1);
    ASSERT_EQ(Mount("locked.zip"), 1);
    // Changing the password affects later mounts. Entries of locked.zip keep the one copied when
    // they were mounted, so secret.xml still opens below although it is first loaded after the
    // change.
    repository_.SetArchivePassword("another");
    ASSERT_EQ(Mount("other.zip"), 1);

    for (const char* name : {"broken.xml", "empty.xml"}) {
        ZS_RESOURCE* resource = Find(name);
        // A failed load must leave the resource as it was before: no kind, no bytes and not
        // loaded, so no half-built state remains.
        EXPECT_EQ(resource->GetXml(), nullptr) << name;
        EXPECT_FALSE(resource->loaded);
        EXPECT_EQ(resource->kind, kResourceNothing);
        EXPECT_EQ(resource->bytes, nullptr);
    }
    EXPECT_EQ(RootName(Find("secret.xml")->GetXml()), "secret");
    // An entry stored without encryption loads even though its archive was mounted with a
    // password.
    EXPECT_EQ(RootName(Find("plain.xml")->GetXml()), "plain");
    EXPECT_EQ(RootName(Find("other.xml")->GetXml()), "other");
    EXPECT_EQ(Find("secret.xml")->archivePassword, kPassword);
}

TEST_F(RepositoryTest, TexturesComeFromTheFactoryOnceAndGoBackThroughIt) {
    folder_.Write("a.png", "png bytes");
    folder_.Write("bad.png", "not an image");
    folder_.Write("gone.png", "soon deleted");
    ASSERT_EQ(Mount(""), 1);
    // The name was registered at mount, so the entry is still found and the failure comes up when
    // its file is read.
    fs::remove(folder_.Resources() / "gone.png");

    ZS_TEXTURE* texture = Find("a.png")->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture, textures_.DefaultTexture());
    EXPECT_EQ(Find("a.png")->GetTexture(), texture);
    EXPECT_EQ(textures_.created, (std::vector<std::string>{"a.png"}));
    // Nine characters plus the zero byte added to files from a folder make the ten bytes handed to
    // the factory.
    EXPECT_EQ(textures_.contents["a.png"], std::string("png bytes\0", 10));
    EXPECT_EQ(Find("a.png")->bytes, nullptr) << "raw bytes freed after the upload";

    // An unreadable file and a failed decode both give the default texture, so a caller has
    // something to draw, but the resource does not count as loaded.
    EXPECT_EQ(Find("gone.png")->GetTexture(), textures_.DefaultTexture());
    EXPECT_FALSE(Find("gone.png")->loaded);
    textures_.failDecode = true;
    EXPECT_EQ(Find("bad.png")->GetTexture(), textures_.DefaultTexture());

    ++Find("a.png")->referenceCount;
    // The default texture belongs to the factory and not to a resource, so releasing it finds no
    // match and leaves the counts alone.
    EXPECT_FALSE(repository_.ReleaseLoadedTexture(textures_.DefaultTexture()));
    EXPECT_TRUE(repository_.ReleaseLoadedTexture(texture));
    repository_.CollectResourceGarbage();
    EXPECT_EQ(textures_.released, (std::vector<ZS_TEXTURE*>{texture}))
        << "the default texture is never released";

    repository_.SetTextureFactory(nullptr);
    EXPECT_EQ(Find("a.png")->GetTexture(), nullptr) << "no device, no texture";
}

TEST_F(RepositoryTest, SoundsKeepTheirBytesUntilTheyAreRemoved) {
    folder_.Write("music.ogg", "OggS pretend stream");
    folder_.Write("noise.ogg", "not a stream");
    ASSERT_EQ(Mount(""), 1);

    ZS_RESOURCE* music = Find("music.ogg");
    ZC_SOUND_STREAM* sound = music->GetSound(3, true);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(music->GetSound(3, true), sound);
    ASSERT_EQ(sounds_.streams.size(), 1u);
    EXPECT_EQ(sounds_.streams[0].bufferCount, 3);
    EXPECT_TRUE(sounds_.streams[0].whole);
    // The stream points into the resource's own buffer instead of a copy, so the bytes must
    // outlive the sound. Textures differ: their bytes go right after the upload.
    EXPECT_EQ(sounds_.streams[0].bytes, music->bytes.get()) << "decodes from the kept bytes";
    EXPECT_EQ(sounds_.streams[0].size, music->size);

    sounds_.refuse = true;
    EXPECT_EQ(Find("noise.ogg")->GetSound(2, false), nullptr);
    EXPECT_FALSE(Find("noise.ogg")->loaded);
    // With no stream to read from them, the bytes of a refused sound are freed at once.
    EXPECT_EQ(Find("noise.ogg")->bytes, nullptr);

    repository_.CollectResourceGarbage();
    // The factory notes the bytes as they are at removal, 19 characters and the added zero, which
    // shows that the sound is removed before its buffer is freed. The refused sound does not
    // appear.
    EXPECT_EQ(sounds_.removedWithBytes,
              (std::vector<std::string>{std::string("OggS pretend stream\0", 20)}));
    EXPECT_EQ(music->bytes, nullptr);
    EXPECT_FALSE(music->loaded);
}

TEST_F(RepositoryTest, AResourceLoadedAsOneKindIsNotReloadedAsAnother) {
    folder_.Write("both.xml", "<both/>");
    ASSERT_EQ(Mount(""), 1);
    ZS_RESOURCE* resource = Find("both.xml");
    ZS_TEXTURE* texture = resource->GetTexture();
    ++resource->referenceCount;
    // A getter for another kind refuses without touching the resource: the texture stays in data
    // and the holder's count stays 1. Replacing it would leave the holder with a dead pointer.
    EXPECT_EQ(resource->GetXml(), nullptr);
    EXPECT_EQ(resource->GetSound(2, true), nullptr);
    EXPECT_EQ(resource->data, texture);
    EXPECT_EQ(resource->referenceCount, 1);
}

TEST_F(RepositoryTest, DestroyingTheRepositoryGivesObjectsBackBeforeTheirBytes) {
    folder_.Write("a.png", "png");
    folder_.Write("s.ogg", "OggS");
    folder_.Write("d.xml", "<d/>");
    {
        // A local repository, so that its destructor runs at the end of the block while the
        // fixture's factories are still alive to record what comes back.
        ZC_RESOURCE_REPOSITORY repository;
        repository.SetTextureFactory(&textures_);
        repository.SetSoundFactory(&sounds_);
        ASSERT_EQ(repository.MountRepository(""), 1);
        ASSERT_NE(repository.Find("a.png")->GetTexture(), nullptr);
        ASSERT_NE(repository.Find("s.ogg")->GetSound(2, false), nullptr);
        ASSERT_NE(repository.Find("d.xml")->GetXml(), nullptr);
    }
    EXPECT_EQ(textures_.released.size(), 1u);
    // Four characters and the added zero were still readable when the sound was removed.
    EXPECT_EQ(sounds_.removedWithBytes, (std::vector<std::string>{std::string("OggS\0", 5)}));
}

// Kept at namespace scope because the callback is a plain function and has no other place to
// count.
int g_mainNotices = 0;
intptr_t CountMainNotice(intptr_t) {
    return ++g_mainNotices;
}

TEST_F(RepositoryTest, MainMountRaisesTheNoticeAndNotesAnEmptyMainMap) {
    g_EngineCallbacks.slots[kSlotResourcesNotice] = CreateCallback(CountMainNotice);
    g_mainNotices = 0;
    // The engine message is global, so it is saved here and put back at the end.
    const std::string before = g_EngineMessage;

    EXPECT_EQ(Mount(""), 0) << "no files at all";
    EXPECT_EQ(g_mainNotices, 0);

    folder_.Write("only.xml", "<only/>");
    folder_.Write("sub/only.xml", "<sub/>");
    // Mounted first, "sub" claims the name only.xml. The main mount then finds a file but has
    // nothing left to register, so it still gives 1 and raises the notice, while its map stays
    // empty and the message says so.
    ASSERT_EQ(Mount("sub"), 1);
    EXPECT_EQ(Mount(""), 1);
    EXPECT_EQ(g_mainNotices, 1);
    EXPECT_TRUE(repository_.MainMap().empty());
    EXPECT_EQ(g_EngineMessage, "Main repository is empty");

    g_EngineMessage = before;
    // The test owns the record it installed. The slot has to be cleared as well, or a later notice
    // would call through a deleted pointer.
    delete g_EngineCallbacks.slots[kSlotResourcesNotice];
    g_EngineCallbacks.slots[kSlotResourcesNotice] = nullptr;
}

TEST_F(RepositoryTest, FreeFunctionsWorkOnTheEngineRepository) {
    folder_.Write("doc.xml", "<doc/>");
    // The checks up to the restore are EXPECTs, which do not return early, so a failed one cannot
    // leave g_Repository pointing at this fixture's repository.
    ZC_RESOURCE_REPOSITORY* saved = g_Repository;
    g_Repository = nullptr;
    // Without an engine repository the free functions answer with a plain failure or zero instead
    // of reaching through the null pointer.
    EXPECT_EQ(MountRepository(""), -1);
    EXPECT_EQ(CollectResourceGarbage(), 0);
    g_Repository = &repository_;
    EXPECT_EQ(MountRepository(""), 1);
    ZS_RESOURCE* resource = repository_.Find("doc.xml");
    pugi::xml_document* document = resource->GetXml();
    ++resource->referenceCount;
    EXPECT_TRUE(ReleaseResourceRef(document));
    EXPECT_EQ(CollectResourceGarbage(), 1);
    EXPECT_TRUE(UnmountRepository(""));
    g_Repository = saved;
}

}  // namespace
