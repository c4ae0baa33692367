// Any bytes as sprite, animation, nine-slice and particle descriptions: the root element and
// its first children are each read by every reader, bound to their textures, updated a few
// frames and drawn on the recording backend.
#include <cstdint>
#include <pugixml.hpp>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_PARTICLES.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/G_SPRITE9.h"
#include "engine/graphics/ZC_PARTICLE_SYSTEM.h"
#include "tests/support/ProcessScene.h"

namespace {

constexpr int kFrames = 12;
// Only child elements count toward this limit. The root is read as well, so one input gives at
// most nine ReadAll passes.
constexpr int kMaxNodes = 8;

// The static reference makes the lambda run once per process, so the images are written and
// mounted for the first input and reused by later ones. They offer different sizes, a single
// pixel, and a file that is not an image.
testkit::TestRepository& Resources() {
    static testkit::TestRepository& resources = []() -> testkit::TestRepository& {
        testkit::TestRepository& s = testkit::ProcessScene().resources;
        s.WritePng("a.png", 64, 32);
        s.WritePng("b.png", 16, 16);
        s.WritePng("grid.png", 64, 64);
        s.WritePng("1x1.png", 1, 1);
        s.Write("broken.png", "not an image");
        for (const char* name : {"loading_background.png", "logo.png", "loading.png"})
            s.WritePng(std::string("data/share/main/loading/") + name, 8, 8);
        s.Mount("");
        s.Mount("data/share/main/loading");
        return s;
    }();
    return resources;
}

// Runs the drawing inside one frame of the recording device.
template <class Draw>
void Frame(Draw&& draw) {
    testkit::ProcessScene().device.Record(draw);
}

void ReadSprite(const pugi::xml_node& node) {
    ZAR::G_SPRITE sprite;
    if (!sprite.Load(node)) return;
    sprite.AcquireTexture();
    sprite.FitTexCoords();
    sprite.HitTest(10.0f, 10.0f);
    Frame([&] { sprite.Draw(); });
    // The copy is made while the original holds its texture and both are then released, so copying
    // and releasing are exercised together.
    ZAR::G_SPRITE copy(sprite);
    copy.ReleaseTexture();
    sprite.ReleaseTexture();
}

void ReadAnimation(const pugi::xml_node& node) {
    ZAR::G_ANIMATION animation;
    if (!animation.Load(node)) return;
    animation.AcquireTexture();
    animation.Restart();
    for (int i = 0; i < kFrames; ++i) animation.Update();
    Frame([&] { animation.Draw(); });
    // With six frames this picks index 5, the last one, after the updates have moved the animation
    // on their own.
    animation.SetFrame(animation.FrameCount() - 1);
    animation.ReleaseTexture();
}

void ReadNineSlice(const pugi::xml_node& node) {
    ZAR::G_SPRITE9 frame;
    // The result of Load does not gate the steps below, so they run whatever the node held.
    frame.Load(node);
    frame.Prepare();
    Frame([&] { frame.Draw(); });
    // The new size has to be set before Layout, which then places the pieces in an area of only 3
    // by 2.
    frame.targetWidth = 3.0f;
    frame.targetHeight = 2.0f;
    frame.Layout();
    frame.ReleaseTextures();
}

template <class System>
void RunSystem(System& system) {
    system.Start();
    for (int i = 0; i < kFrames; ++i) system.Update();
    Frame([&] { system.Draw(); });
    system.FreeAllParticles();
}

void ReadParticles(const pugi::xml_node& node) {
    ZAR::ZC_PARTICLE_SYSTEM plain;
    // A refusal here does not end the function, because the second reader judges the same node by
    // itself.
    if (plain.Load(node)) RunSystem(plain);
    ZAR::G_PARTICLES particles;
    if (!particles.Load(node)) return;
    particles.AcquireTexture();
    RunSystem(particles.system);
    // The copy is taken after the original has run and freed its particles, then goes through the
    // same run from Start.
    ZAR::G_PARTICLES copy(particles);
    RunSystem(copy.system);
    particles.ReleaseTexture();
}

void ReadAll(const pugi::xml_node& node) {
    ReadSprite(node);
    ReadAnimation(node);
    ReadNineSlice(node);
    ReadParticles(node);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Resources();
    pugi::xml_document document;
    // The parse result converts to false on malformed XML, so the readers only see documents that
    // parsed.
    if (!document.load_buffer(data, size)) return 0;
    const pugi::xml_node root = document.document_element();
    ReadAll(root);
    int read = 0;
    for (pugi::xml_node child : root.children()) {
        // Text and comments are skipped before the count, so they do not use up the limit.
        if (child.type() != pugi::node_element) continue;
        // With ten child elements the first eight are read; the ninth raises the count to 9 and
        // ends the loop.
        if (++read > kMaxNodes) break;
        ReadAll(child);
    }
    // This comes after the readers have let go of their textures, so that unused ones do not pile
    // up from input to input.
    Resources().Repository().CollectResourceGarbage();
    return 0;
}
