#pragma once

#include <cstdint>
#include <pugixml.hpp>

#include "engine/math/Color.h"
#include "engine/render/ZS_RENDER_STATE.h"

namespace ZAR {

struct ZS_TEXTURE;
struct ZS_TRANSFORM3;

// One particle. The first five fields are the point-sprite vertex the render device draws.
struct ZS_PARTICLE {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float size = 0.0f;
    uint32_t color = 0;
    float life = 1.0f;      // 1 at birth, falling to 0
    float lifetime = 2.0f;  // seconds
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    uint32_t reserved[2] = {0, 0};
    ZS_PARTICLE* next = nullptr;
    ZS_PARTICLE* previous = nullptr;
};

// Emits textured point sprites from an area, moves them under gravity, fades them through
// three colours and draws the live ones in one batch. At most one particle is born per update.
class ZC_PARTICLE_SYSTEM {
public:
    static constexpr uint32_t kRenderState = ZS_RENDER_STATE::kAdditivePointSprites;

    // A texture of none means the render device's default texture.
    explicit ZC_PARTICLE_SYSTEM(ZS_TEXTURE* texture = nullptr);
    // Copies the settings only: the copy has no particles, does not emit and is on the
    // default texture.
    ZC_PARTICLE_SYSTEM(const ZC_PARTICLE_SYSTEM& other);
    ZC_PARTICLE_SYSTEM& operator=(const ZC_PARTICLE_SYSTEM& other);
    virtual ~ZC_PARTICLE_SYSTEM();

    // One frame by the frame delta.
    virtual void Update();
    virtual void OnParticleSpawned(ZS_PARTICLE& particle) {}
    // The frame delta of the update that steps the particle.
    virtual void OnParticleStep(ZS_PARTICLE& particle, float delta) {}

    // Reads a particle description; without "texture" nothing is read (false).
    bool Load(const pugi::xml_node& element);
    void Draw() const;
    // Starts an emission now: emitting, the timer at the interval, one emission at once.
    void Start();
    // At most one particle, when emitting, below maxCount and the interval has passed.
    void Emit();
    void StepParticles(float delta);
    void KillParticle(ZS_PARTICLE* particle);
    void FreeDeadParticles();
    void FreeAllParticles();
    void SetFrequency(float perSecond);
    // Centres the emission area on the point (to the whole pixel), keeping its size; the
    // particles already born stay where they are.
    void MoveArea(float x, float y);

    const ZS_PARTICLE* LiveParticles() const { return live_; }
    bool IsDisc() const { return areaX2 == 0.0f; }

    int32_t liveCount = 0;
    int32_t maxCount = 8096;
    float gravity[3] = {0.0f, 140.0f, 0.0f};
    float velocity[3] = {0.0f, 150.0f, 0.0f};
    float spreadAngle = 0.0f;
    ZS_COLORf startColor{1.0f, 1.0f, 1.0f, 1.0f};
    ZS_COLORf middleColor{0.0f, 1.0f, 0.0f, 1.0f};
    ZS_COLORf endColor{1.0f, 0.9686f, 0.0f, 0.5333f};
    uint32_t renderState = kRenderState;
    ZS_PARTICLE particleTemplate;
    ZS_TRANSFORM3* transform = nullptr;  // not owned
    float emissionTime = 0.0f;           // above 0: counts down and ends the emission
    bool emitting = false;
    float frequency = 1.0f;
    float interval = 1.0f;
    float emitTimer = 0.0f;
    ZS_TEXTURE* texture = nullptr;
    int32_t areaX1 = 0;
    int32_t areaY1 = 0;
    float areaX2 = 0.0f;
    float areaY2 = 0.0f;
    float areaRadius = 0.0f;

protected:
    void CopySettings(const ZC_PARTICLE_SYSTEM& other);

private:
    ZS_PARTICLE* live_ = nullptr;
    ZS_PARTICLE* dead_ = nullptr;
};

// Particles that grow or shrink over their life and feel radial and tangential acceleration.
class ZC_PARTICLE_SYSTEM_EX : public ZC_PARTICLE_SYSTEM {
public:
    using ZC_PARTICLE_SYSTEM::ZC_PARTICLE_SYSTEM;

    void OnParticleSpawned(ZS_PARTICLE& particle) override;
    void OnParticleStep(ZS_PARTICLE& particle, float delta) override;
    // The system's description plus "tangent", "radial", "startSize" and "endSize".
    bool Load(const pugi::xml_node& element);

    float startSize = 4.0f;
    float endSize = 20.0f;
    float tangent = 0.0f;
    float radial = 0.0f;
};

}  // namespace ZAR
