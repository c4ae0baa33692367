/*
 * Runs a pool of heap-allocated particles kept in two linked lists, live and dead. Update drives a
 * frame: StepParticles ages, colours and moves the live list and hands expired particles to
 * KillParticle, Emit may add one at the head, and FreeDeadParticles deletes what was killed. Load
 * and SetFrequency fill the settings that Emit and StepParticles read, and liveCount must match
 * the live list because Emit checks it against maxCount. The derived system changes size and
 * velocity through the two hooks, called at birth and at the end of each particle's step.
 */
#include "engine/graphics/ZC_PARTICLE_SYSTEM.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Instances.h"
#include "engine/core/Random.h"
#include "engine/core/ZS_ENGINE_CALLBACKS.h"
#include "engine/graphics/SceneResources.h"
#include "engine/math/Vector.h"
#include "engine/render/ZC_RENDER_DEVICE.h"

namespace ZAR {
namespace {

constexpr float kAreaCentreX = 512.0f;
constexpr float kAreaCentreY = 384.0f;

// A draw's upper 16 bits as a fraction 0 to 1.
float RandomFraction() {
    return static_cast<float>(RandomNext() >> 16) / 65535.0f;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

ZS_COLORf LerpColor(const ZS_COLORf& a, const ZS_COLORf& b, float t) {
    return ZS_COLORf{Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// "a r g b" integers 0 to 255, each divided by 255; fewer than four pieces change nothing.
void ParseColorChild(const pugi::xml_node& element, const char* name, ZS_COLORf& out) {
    pugi::xml_node child = element.child(name);
    if (!child) return;
    const auto pieces = DescriptionNumbers(child.text().as_string(), 4, element.name(), name);
    if (pieces.empty()) return;
    out.a = static_cast<float>(PieceInt(pieces[0])) / 255.0f;
    out.r = static_cast<float>(PieceInt(pieces[1])) / 255.0f;
    out.g = static_cast<float>(PieceInt(pieces[2])) / 255.0f;
    out.b = static_cast<float>(PieceInt(pieces[3])) / 255.0f;
}

// A float truncated to 32 bits, held at the limits (NaN gives 0).
int32_t TruncateToInt32(float value) {
    // NaN is the one value unequal to itself. It would fail both range tests below and reach the
    // cast, which is undefined for it.
    if (!(value == value)) return 0;
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    // 2147483648 is exact as a float while the largest int32 is not, so the limit is tested with
    // >= against the first value that no longer fits.
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// "x y" into x and y; fewer than two pieces change nothing (and are reported).
bool ParsePair(const std::string& text, const pugi::xml_node& element, const char* name, float& x,
               float& y) {
    const auto pieces = DescriptionNumbers(text, 2, element.name(), name);
    if (pieces.empty()) return false;
    x = PieceFloat(pieces[0]);
    y = PieceFloat(pieces[1]);
    return true;
}

}  // namespace

ZC_PARTICLE_SYSTEM::ZC_PARTICLE_SYSTEM(ZS_TEXTURE* startTexture)
    : texture(startTexture ? startTexture : DefaultTexture()) {}

// Both lists start out null from their member initialisers, so there is nothing to free before the
// settings are copied.
ZC_PARTICLE_SYSTEM::ZC_PARTICLE_SYSTEM(const ZC_PARTICLE_SYSTEM& other) {
    CopySettings(other);
}

ZC_PARTICLE_SYSTEM& ZC_PARTICLE_SYSTEM::operator=(const ZC_PARTICLE_SYSTEM& other) {
    if (this != &other) {
        // The lists must be emptied first: CopySettings sets liveCount to 0 without touching them.
        // The self-assignment test above keeps a system from losing its own particles here.
        FreeAllParticles();
        CopySettings(other);
    }
    return *this;
}

ZC_PARTICLE_SYSTEM::~ZC_PARTICLE_SYSTEM() {
    FreeAllParticles();
}

void ZC_PARTICLE_SYSTEM::CopySettings(const ZC_PARTICLE_SYSTEM& other) {
    maxCount = other.maxCount;
    for (int i = 0; i < 3; ++i) {
        gravity[i] = other.gravity[i];
        velocity[i] = other.velocity[i];
    }
    spreadAngle = other.spreadAngle;
    startColor = other.startColor;
    middleColor = other.middleColor;
    endColor = other.endColor;
    renderState = other.renderState;
    particleTemplate = other.particleTemplate;
    particleTemplate.next = particleTemplate.previous = nullptr;
    // Only the pointer is copied, so both systems then draw with the same transform, which must
    // outlive them both.
    transform = other.transform;
    emissionTime = other.emissionTime;
    frequency = other.frequency;
    interval = other.interval;
    areaX1 = other.areaX1;
    areaY1 = other.areaY1;
    areaX2 = other.areaX2;
    areaY2 = other.areaY2;
    areaRadius = other.areaRadius;
    // The copy's own state: no particles, not emitting, on the default texture.
    liveCount = 0;
    emitting = false;
    emitTimer = 0.0f;
    texture = DefaultTexture();
}

void ZC_PARTICLE_SYSTEM::SetFrequency(float perSecond) {
    frequency = perSecond;
    // 50 per second gives an interval of 0.02. For zero or less the interval is infinite, which a
    // running timer does not reach; Start still gets one particle out, because it sets the timer
    // to the interval itself.
    interval = perSecond > 0.0f ? 1.0f / perSecond : std::numeric_limits<float>::infinity();
}

void ZC_PARTICLE_SYSTEM::MoveArea(float x, float y) {
    // For a disc, areaX1 and areaY1 are the centre, so they take the point directly and the radius
    // is untouched.
    if (IsDisc()) {
        areaX1 = TruncateToInt32(x);
        areaY1 = TruncateToInt32(y);
        return;
    }
    // The size is carried over whole, so that an emitter moved every frame keeps it.
    const float w = areaX2 - static_cast<float>(areaX1);
    const float h = areaY2 - static_cast<float>(areaY1);
    // With x from 412 to 612 the width is 200; moving to 300.5 gives 200.5, cut to 200, and the
    // right edge becomes 400.
    areaX1 = TruncateToInt32(x - w / 2.0f);
    areaY1 = TruncateToInt32(y - h / 2.0f);
    areaX2 = static_cast<float>(areaX1) + w;
    areaY2 = static_cast<float>(areaY1) + h;
}

bool ZC_PARTICLE_SYSTEM::Load(const pugi::xml_node& element) {
    // Only the presence of "texture" is tested; the texture member is not set here. Settings whose
    // attribute or child is absent keep their present values.
    if (!element || !element.attribute("texture")) return false;
    if (pugi::xml_attribute a = element.attribute("multiply")) {
        if (a.as_bool())
            renderState |= ZS_RENDER_STATE::kAdditive;
        else
            renderState &= ~ZS_RENDER_STATE::kAdditive;
    }
    if (pugi::xml_attribute a = element.attribute("maxCount")) maxCount = a.as_int();
    if (pugi::xml_attribute a = element.attribute("spreadAngle")) spreadAngle = a.as_float();
    // Goes through SetFrequency so that the interval Emit compares with stays in step.
    if (pugi::xml_attribute a = element.attribute("frequency")) SetFrequency(a.as_float());
    if (pugi::xml_attribute a = element.attribute("gravity")) {
        if (ParsePair(a.as_string(), element, "gravity", gravity[0], gravity[1])) gravity[2] = 0.0f;
    }
    if (pugi::xml_attribute a = element.attribute("area")) {
        const auto pieces = DescriptionNumbers(a.as_string(), 1, element.name(), "area");
        // One number is a disc radius about the area centre, and the zero areaX2 is what IsDisc
        // recognises it by. Two numbers are a width and height: "200 100" gives 412 to 612 across
        // and 334 to 434 down.
        if (pieces.size() == 1) {
            areaX1 = static_cast<int32_t>(kAreaCentreX);
            areaY1 = static_cast<int32_t>(kAreaCentreY);
            areaX2 = areaY2 = 0.0f;
            areaRadius = PieceFloat(pieces[0]);
        } else if (pieces.size() >= 2) {
            const float w = PieceFloat(pieces[0]);
            const float h = PieceFloat(pieces[1]);
            areaX1 = TruncateToInt32(kAreaCentreX - w / 2.0f);
            areaY1 = TruncateToInt32(kAreaCentreY - h / 2.0f);
            areaX2 = kAreaCentreX + w / 2.0f;
            areaY2 = kAreaCentreY + h / 2.0f;
        }
    }
    if (pugi::xml_node n = element.child("lifetime"))
        particleTemplate.lifetime = n.text().as_float();
    if (pugi::xml_node n = element.child("velocity")) {
        if (ParsePair(n.text().as_string(), element, "velocity", velocity[0], velocity[1]))
            velocity[2] = 0.0f;
    }
    ParseColorChild(element, "startColor", startColor);
    ParseColorChild(element, "averColor", middleColor);
    ParseColorChild(element, "endColor", endColor);
    return true;
}

void ZC_PARTICLE_SYSTEM::Start() {
    emitting = true;
    // A full timer makes Emit's interval test pass at once; the maxCount limit still applies.
    emitTimer = interval;
    Emit();
}

void ZC_PARTICLE_SYSTEM::Update() {
    // One frame delta for the whole update, as the tweens read it.
    const float delta = FrameDelta();
    // Stepping comes before Emit, so a particle killed now frees its place under maxCount for a
    // birth in the same update, and a newborn is first moved in the next one.
    StepParticles(delta);
    emitTimer += delta;
    Emit();
    FreeDeadParticles();
    // An emissionTime of 0 means no time limit. The countdown follows Emit, so the update that
    // ends the emission can still give birth.
    if (emissionTime > 0.0f) {
        emissionTime -= delta;
        if (emissionTime <= 0.0f) {
            emitting = false;
            emissionTime = 0.0f;
        }
    }
}

void ZC_PARTICLE_SYSTEM::StepParticles(float delta) {
    ZS_PARTICLE* p = live_;
    while (p) {
        // Saved first because KillParticle reuses next to link the particle into the dead list.
        ZS_PARTICLE* following = p->next;
        // Tested before ageing, so a particle whose life drops below 0 stays in the live list
        // until the following step.
        if (p->life < 0.0f) {
            KillParticle(p);
            p = following;
            continue;
        }
        // A lifetime of 0 or less ends the particle at once.
        p->life = p->lifetime > 0.0f ? p->life - delta / p->lifetime : -1.0f;
        // The halves meet at middleColor when life is 0.5. Life 0.75 is halfway from start to
        // middle, and life 0.25 halfway from middle to end.
        const ZS_COLORf c = p->life > 0.5f
                                ? LerpColor(startColor, middleColor, 2.0f * (1.0f - p->life))
                                : LerpColor(middleColor, endColor, 1.0f - 2.0f * p->life);
        p->color = c.ToArgb();
        // Velocity changes before position, so this frame's gravity already counts in the move.
        // What the hook below adds to the velocity shows in the next step.
        p->vx += gravity[0] * delta;
        p->vy += gravity[1] * delta;
        p->vz += gravity[2] * delta;
        p->x += p->vx * delta;
        p->y += p->vy * delta;
        p->z += p->vz * delta;
        OnParticleStep(*p, delta);
        p = following;
    }
}

// Moves a particle from the live list to the dead one without deleting it, so the pointer stays
// valid until FreeDeadParticles. It must be in the live list: one without a previous is taken for
// the head, and liveCount drops by one.
void ZC_PARTICLE_SYSTEM::KillParticle(ZS_PARTICLE* p) {
    if (p->previous)
        p->previous->next = p->next;
    else
        live_ = p->next;
    if (p->next) p->next->previous = p->previous;
    p->previous = nullptr;
    p->next = dead_;
    dead_ = p;
    --liveCount;
}

void ZC_PARTICLE_SYSTEM::FreeDeadParticles() {
    while (dead_) {
        ZS_PARTICLE* following = dead_->next;
        delete dead_;
        dead_ = following;
    }
}

void ZC_PARTICLE_SYSTEM::FreeAllParticles() {
    FreeDeadParticles();
    while (live_) {
        ZS_PARTICLE* following = live_->next;
        delete live_;
        live_ = following;
    }
    liveCount = 0;
}

void ZC_PARTICLE_SYSTEM::Emit() {
    // Writing the timer test as a negated >= also refuses a NaN on either side.
    if (!emitting || liveCount >= maxCount || !(emitTimer >= interval)) return;
    auto* p = new ZS_PARTICLE(particleTemplate);
    p->color = startColor.ToArgb();
    if (!IsDisc()) {
        // In 64 bits: a wide area's range does not fit in 32.
        const int64_t rangeX = int64_t{TruncateToInt32(areaX2)} - areaX1;
        const int64_t rangeY = int64_t{TruncateToInt32(areaY2)} - areaY1;
        p->x = static_cast<float>(areaX1);
        p->y = static_cast<float>(areaY1);
        // The remainder runs from 0 to range - 1, so 412 to 612 gives 412 to 611. A range of 0 or
        // less is skipped, which avoids a division by zero and leaves the particle on the first
        // edge.
        if (rangeX > 0) p->x += static_cast<float>((RandomNext() & 0x7fffffffu) % rangeX);
        if (rangeY > 0) p->y += static_cast<float>((RandomNext() & 0x7fffffffu) % rangeY);
    } else {
        // The distance is even along the radius, not over the surface, so births are denser near
        // the centre.
        const float d = RandomFraction() * areaRadius;
        const float a = RandomFraction() * 2.0f * std::numbers::pi_v<float>;
        p->x = static_cast<float>(areaX1) + std::cos(a) * d;
        p->y = static_cast<float>(areaY1) + std::sin(a) * d;
    }
    // Turned by half the spread, then back by a fresh share of it: even over the cone.
    const float turn = spreadAngle / 2.0f - RandomFraction() * spreadAngle;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    p->vx = velocity[0] * c - velocity[1] * s;
    p->vy = velocity[0] * s + velocity[1] * c;
    // Runs once position, colour and velocity are set, so an override can change them, and before
    // the particle joins the live list.
    OnParticleSpawned(*p);
    p->previous = nullptr;
    p->next = live_;
    if (live_) live_->previous = p;
    live_ = p;
    ++liveCount;
    // The timer restarts from 0 and drops any excess: at an interval of 0.02 and frames of 0.016,
    // a particle is born every second frame.
    emitTimer = 0.0f;
}

void ZC_PARTICLE_SYSTEM::Draw() const {
    if (!g_RenderDevice) return;
    SetWorldTransform(transform);
    g_RenderDevice->Flush();
    if (live_) g_RenderDevice->DrawPoints(live_, texture, renderState);
}

void ZC_PARTICLE_SYSTEM_EX::OnParticleSpawned(ZS_PARTICLE& particle) {
    particle.size = startSize;
}

void ZC_PARTICLE_SYSTEM_EX::OnParticleStep(ZS_PARTICLE& p, float delta) {
    // The steps add up to the whole difference over one lifetime: from 4 to 20 with a lifetime of
    // 2, a delta of 0.5 adds 4.
    if (p.lifetime > 0.0f) p.size += (endSize - startSize) * delta / p.lifetime;
    float dx = p.vx, dy = p.vy, dz = p.vz;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A particle at rest keeps a zero direction, so it gets no push and nothing is divided by
    // zero.
    if (length > 0.0f) dx /= length, dy /= length, dz /= length;
    p.vx += radial * dx * delta;
    p.vy += radial * dy * delta;
    p.vz += radial * dz * delta;
    // In the x-y plane the push is the direction turned a quarter: (1, 0) gives (0, 1). The
    // direction was taken before the radial push, so both use the same one.
    p.vx += tangent * -dy * delta;
    p.vy += tangent * dx * delta;
    p.vz += tangent * dz * delta;
}

// Load is not virtual, so it must be called on this type for the four extra children to be read.
bool ZC_PARTICLE_SYSTEM_EX::Load(const pugi::xml_node& element) {
    if (!ZC_PARTICLE_SYSTEM::Load(element)) return false;
    if (pugi::xml_node n = element.child("tangent")) tangent = n.text().as_float();
    if (pugi::xml_node n = element.child("radial")) radial = n.text().as_float();
    if (pugi::xml_node n = element.child("startSize")) startSize = n.text().as_float();
    if (pugi::xml_node n = element.child("endSize")) endSize = n.text().as_float();
    return true;
}

}  // namespace ZAR
