/*
 * Plays a texture grid by moving the quad's texture coordinates from cell to cell. Update gathers
 * time, shows the current frame and then steps the counter, so between calls the counter names the
 * frame to show next. When the counter leaves the range, two end handlers choose by loop, pingPong
 * and reverese whether to wrap, turn round or stop. The cell size in pixels depends on the bound
 * texture, so the grid is applied again after the texture is acquired.
 */
#include "engine/graphics/G_ANIMATION.h"

#include <cstdio>

#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/math/Vector.h"
#include "engine/render/ZS_TEXTURE.h"

namespace ZAR {
namespace {

constexpr uint32_t kTextureRepeatBits = 0x18000;

// The % operator keeps the sign of n, so -1 with 8 frames gives -1, and adding the count makes it
// 7.
int32_t PositiveModulo(int32_t n, int32_t count) {
    const int32_t r = n % count;
    return r < 0 ? r + count : r;
}

}  // namespace

G_ANIMATION::G_ANIMATION() {
    Reset();
}

G_ANIMATION::G_ANIMATION(const pugi::xml_node& node) : G_ANIMATION() {
    G_ANIMATION::Load(node);
}

G_ANIMATION::G_ANIMATION(const G_ANIMATION& other) : G_SPRITE(other) {
    CopyAnimation(other);
}

G_ANIMATION& G_ANIMATION::operator=(const G_ANIMATION& other) {
    if (this == &other) return *this;
    G_SPRITE::operator=(other);
    CopyAnimation(other);
    return *this;
}

void G_ANIMATION::CopyAnimation(const G_ANIMATION& other) {
    columns_ = other.columns_;
    rows_ = other.rows_;
    cellWidth_ = other.cellWidth_;
    cellHeight_ = other.cellHeight_;
    reverese = other.reverese;
    pingPong = other.pingPong;
    loop = other.loop;
    flip = other.flip;
    playing = other.playing;
    frameCount_ = other.frameCount_;
    step = other.step;
    fps = other.fps;
    // A pending start delay is not taken over; the copy starts without one.
    startDelay = 0.0f;
    // The copied vertices show the whole texture: show the copied frame, keeping the
    // accumulator.
    SetFrame(other.frame);
    accumulator = other.accumulator;
}

void G_ANIMATION::Reset() {
    reverese = true;
    pingPong = false;
    loop = true;
    flip = false;
    playing = false;
    columns_ = 1;
    rows_ = 1;
    frame = 0;
    frameCount_ = 1;
    step = 1;
    fps = 1.0f;
    accumulator = 0.0f;
    startDelay = 0.0f;
    cellWidth_ = 1.0f;
    cellHeight_ = 1.0f;
    renderState &= ~kTextureRepeatBits;
    SetFrame(0);
}

bool G_ANIMATION::Load(const pugi::xml_node& node) {
    if (!G_SPRITE::Load(node)) return false;
    // The sprite part has already been applied when this returns false. Attributes that are absent
    // leave the present settings alone.
    pugi::xml_node anim = node.child("ANIMATION");
    if (!anim) return false;
    if (pugi::xml_attribute a = anim.attribute("loop")) loop = a.as_bool();
    if (pugi::xml_attribute a = anim.attribute("flip")) flip = a.as_bool();
    if (pugi::xml_attribute a = anim.attribute("ping_pong")) pingPong = a.as_bool();
    if (pugi::xml_attribute a = anim.attribute("reverese")) reverese = a.as_bool();
    if (pugi::xml_attribute a = anim.attribute("grid")) {
        const auto pieces = NumberPieces(a.as_string());
        // A missing number counts as 0, which SetGrid refuses; the old grid then stays and loading
        // goes on.
        const int32_t c = pieces.size() > 0 ? PieceInt(pieces[0]) : 0;
        const int32_t r = pieces.size() > 1 ? PieceInt(pieces[1]) : 0;
        if (!SetGrid(c, r))
            std::fprintf(stderr, "animation \"%s\": grid \"%s\" needs two numbers of at least 1\n",
                         textureName_.c_str(), a.as_string());
    }
    if (pugi::xml_attribute a = anim.attribute("frames")) {
        if (!SetFrameCount(a.as_int()))
            std::fprintf(stderr, "animation \"%s\": frames \"%s\" must be at least 1\n",
                         textureName_.c_str(), a.as_string());
    }
    if (pugi::xml_attribute a = anim.attribute("fps")) fps = a.as_float();
    // Grid, flip and frame count may have changed, and the sprite's description may have set its
    // own texture coordinates, so the cell is worked out again.
    SetFrame(frame);
    return true;
}

void G_ANIMATION::AcquireTexture() {
    G_SPRITE::AcquireTexture();
    SetGrid(columns_, rows_);
}

bool G_ANIMATION::SetGrid(int32_t columns, int32_t rows) {
    if (columns < 1 || rows < 1) return false;
    columns_ = columns;
    rows_ = rows;
    cellWidth_ = 1.0f / static_cast<float>(columns);
    cellHeight_ = 1.0f / static_cast<float>(rows);
    // A single cell keeps the sprite's own size; a larger grid replaces it with the cell's size
    // below.
    if (columns == 1 && rows == 1) return true;
    const int32_t tw = texture ? texture->width : 0;
    const int32_t th = texture ? texture->height : 0;
    // Whole-pixel division: a texture 256 wide in 3 columns gives cells 85 wide, while cellWidth_
    // stays a third of the texture.
    SetSize(static_cast<float>(tw / columns), static_cast<float>(th / rows));
    SetHotSpot(0.0f, 0.0f, hotSpot_);
    return true;
}

bool G_ANIMATION::SetFrameCount(int32_t count) {
    // SetFrame divides by this count, so it must never become 0.
    if (count < 1) return false;
    frameCount_ = count;
    return true;
}

void G_ANIMATION::SetFrame(int32_t n) {
    accumulator = 0.0f;
    frame = PositiveModulo(n, frameCount_);
    // With 4 columns and 2 rows, frame 5 is column 1, row 1: left 0.25, right 0.5, top 0.5, bottom
    // 1.
    const int32_t column = frame % columns_;
    const int32_t row = frame / columns_;
    float left = static_cast<float>(column) * cellWidth_;
    float right = left + cellWidth_;
    const float top = static_cast<float>(row) * cellHeight_;
    const float bottom = top + cellHeight_;
    if (flip) std::swap(left, right);
    SetQuadTexCoords(left, top, right, bottom);
}

int32_t G_ANIMATION::Update() {
    const float delta = FrameDelta();
    if (!playing || delta == 0.0f) return 0;
    if (startDelay > 0.0f) {
        startDelay -= delta;
        // The pass in which the delay runs out goes on with its whole delta.
        if (startDelay > 0.0f) return 0;
    }
    accumulator += fps * delta;
    // One call moves at most one step, and SetFrame drops what exceeds 1: at 10 fps, two deltas of
    // 0.0625 s reach 1.25 and the 0.25 is not carried over.
    if (!(accumulator > 1.0f)) return 0;
    SetFrame(frame);
    frame += step;
    // Squares in 64 bits: a long animation's last frame squared does not fit in 32.
    const int64_t last = frameCount_ - 1;
    if (int64_t{frame} * frame > last * last) PastLastFrame();
    // Tested after the far end because turning there can go below 0: with one looping ping-pong
    // frame, 1 becomes -1 here and then 1 again, which SetFrame shows as frame 0.
    if (frame < 0) BeforeFirstFrame();
    return 1;
}

void G_ANIMATION::PastLastFrame() {
    if (pingPong && (loop || reverese)) {
        step = -step;
        // With 4 frames the counter arrives as 4 and becomes 2, so frame 3 is not shown twice in a
        // row.
        frame += 2 * step;
    } else if (loop && reverese) {
        frame = 0;
    } else if (!loop && (pingPong || reverese)) {
        // The last cell stays on screen, since nothing calls SetFrame after this.
        playing = false;
    }
}

void G_ANIMATION::BeforeFirstFrame() {
    if (loop && pingPong) {
        step = -step;
        frame = 1;
    } else if (loop && !reverese) {
        frame = frameCount_ - 1;
    } else if (!loop && pingPong && reverese) {
        // Ends a single run there and back: PastLastFrame turned the step to -1, and frame 0 has
        // just been shown.
        if (step == -1) playing = false;
    } else if (!loop && pingPong) {
        step = -step;
        frame += 2 * step;
    } else if (!loop && !reverese) {
        playing = false;
    }
}

void G_ANIMATION::Restart() {
    playing = true;
    step = 1;
    startDelay = 0.0f;
    SetFrame(reverese ? 0 : frameCount_ - 1);
}

}  // namespace ZAR
