#pragma once
// What a particle effect looks like: plain data with defaults, read from a particle file or
// built in code.

#include <cstdint>
#include <string>
#include <vector>

namespace tovos::platform {

// A value picked uniformly between min and max for each new particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the emission cycle
    int count = 0;
};

struct ParticleColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

// A particle's colour at a point of its life (0 born, 1 dying); the colour runs linearly
// between keys.
struct ParticleColorKey {
    float life = 0.0f;
    ParticleColor color;
};

struct ParticleSettings {
    std::string sprite;       // atlas image of every particle
    float duration = 1.0f;    // seconds of one emission cycle
    bool loop = false;        // emission cycles repeat until stopped
    float startDelay = 0.0f;  // seconds from play to the first emission
    FloatRange lifetime{1.0f, 1.0f};
    FloatRange speed{0.0f, 0.0f};    // units per second, along the emission direction
    FloatRange size{10.0f, 10.0f};   // units across the particle's square
    FloatRange angle{0.0f, 360.0f};  // emission direction in degrees, 0 along +x, turning to +y
    float radius = 0.0f;             // particles start on a disc of this radius
    float rate = 0.0f;               // particles per second while a cycle emits
    std::vector<ParticleBurst> bursts;
    float gravityX = 0.0f;  // units per second squared, local axes (y up)
    float gravityY = 0.0f;
    std::vector<ParticleColorKey> colorOverLife;  // empty: white all its life
    int maxParticles = 100;                       // the pool; emission beyond it is dropped
    std::uint32_t seed = 1;                       // the same seed gives the same particles
};

}  // namespace tovos::platform
