/*
 * Checks the particle simulation by itself, without a scene, and the reader that fills its
 * settings from JSON. A ParticleSim is built from settings, started with play and moved on by
 * step, and the tests then read its particle list. Random values come from a seeded generator that
 * restarts with each play, so runs can be compared number by number. The last test joins both
 * halves by running effects from the default asset folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/particles/ParticleLibrary.h"
#include "platform/particles/ParticleReader.h"
#include "platform/particles/ParticleSim.h"

namespace tovos::platform {
namespace {

// Speed and size have real ranges so the tests can see random spread. Lifetime is fixed at 0.5 s,
// shorter than the 1 s cycle, so the particles die before the cycle ends.
ParticleSettings burstOf(int count) {
    ParticleSettings s;
    s.sprite = "Spark";
    s.duration = 1.0f;
    s.lifetime = {0.5f, 0.5f};
    s.speed = {100.0f, 200.0f};
    s.size = {10.0f, 20.0f};
    s.bursts = {{0.0f, count}};
    return s;
}

TEST(ParticleSim, BurstEmitsOnTheFirstStepAndDiesWithItsLifetime) {
    ParticleSim sim(burstOf(12));
    EXPECT_FALSE(sim.isPlaying());
    sim.play();
    EXPECT_TRUE(sim.isPlaying());
    // play just starts the clock; particles appear in the next step.
    EXPECT_TRUE(sim.particles().empty());
    sim.step(0.02f);
    EXPECT_EQ(sim.particles().size(), 12u);
    for (const Particle& p : sim.particles()) {
        EXPECT_GE(p.size, 10.0f);
        EXPECT_LE(p.size, 20.0f);
        const float speed = std::hypot(p.vx, p.vy);
        // Speed is worked out again from its two components, so rounding may push it slightly past
        // the limits.
        EXPECT_GE(speed, 100.0f - 1e-3f);
        EXPECT_LE(speed, 200.0f + 1e-3f);
    }
    sim.step(0.47f);
    EXPECT_EQ(sim.particles().size(), 12u);  // born at the end of the first step: 0.47 s old
    // Brings the age to 0.51 s, past the 0.5 s lifetime. The clock stands at 0.53 s of a 1 s
    // cycle, so the system still counts as playing though it is empty.
    sim.step(0.04f);
    EXPECT_TRUE(sim.particles().empty());
    EXPECT_TRUE(sim.isPlaying());  // the cycle is not over yet
    // The clock reaches 1.13 s, past the cycle, with no particles left: both are needed for the
    // play to end.
    sim.step(0.6f);
    EXPECT_FALSE(sim.isPlaying());
}

TEST(ParticleSim, SameSeedSameParticlesEveryPlay) {
    ParticleSim a(burstOf(5));
    ParticleSim b(burstOf(5));
    a.play();
    a.step(0.1f);
    // Takes a copy of the list, as the replay below changes the simulation's own particles.
    const auto first = a.particles();
    a.play();  // replay restarts the generator
    a.step(0.1f);
    b.play();
    b.step(0.1f);
    for (size_t i = 0; i < first.size(); ++i) {
        // Exact equality is intended: the same seed and the same steps must give the very same
        // numbers.
        EXPECT_EQ(first[i].vx, a.particles()[i].vx);
        EXPECT_EQ(first[i].vx, b.particles()[i].vx);
    }
    // Set before play, which restarts the generator, so the new seed shapes the burst that
    // follows.
    b.setSeed(2);
    b.play();
    b.step(0.1f);
    EXPECT_NE(first[0].vx, b.particles()[0].vx);
}

TEST(ParticleSim, StartMultipliersScaleNewParticles) {
    ParticleSim plain(burstOf(8));
    ParticleSim scaled(burstOf(8));
    // Both simulations draw the same random numbers, so particles with the same index can be
    // compared directly. Size doubles and velocity halves.
    scaled.setStartSizeMultiplier(scaled.startSizeMultiplier() * 2.0f);
    scaled.setStartSpeedMultiplier(scaled.startSpeedMultiplier() * 0.5f);
    plain.play();
    scaled.play();
    plain.step(0.01f);
    scaled.step(0.01f);
    ASSERT_EQ(plain.particles().size(), scaled.particles().size());
    for (size_t i = 0; i < plain.particles().size(); ++i) {
        EXPECT_FLOAT_EQ(scaled.particles()[i].size, 2.0f * plain.particles()[i].size);
        EXPECT_FLOAT_EQ(scaled.particles()[i].vx, 0.5f * plain.particles()[i].vx);
    }
}

TEST(ParticleSim, RateDelayLoopAndPool) {
    ParticleSettings s;
    // Outlives the whole test, so the count shows what was emitted with no deaths to allow for.
    s.lifetime = {10.0f, 10.0f};
    s.rate = 10.0f;
    s.duration = 1.0f;
    s.startDelay = 0.5f;
    ParticleSim sim(s);
    sim.play();
    sim.step(0.5f);
    EXPECT_TRUE(sim.particles().empty());  // still in the start delay
    // Ten steps of 0.05 s make half a second, and a rate of 10 per second gives 5 particles.
    for (int i = 0; i < 10; ++i) {
        sim.step(0.05f);
    }
    EXPECT_EQ(sim.particles().size(), 5u);  // half a cycle
    for (int i = 0; i < 11; ++i) {
        sim.step(0.05f);  // one more than a cycle, whatever the rounding of the steps
    }
    EXPECT_EQ(sim.particles().size(), 10u);  // one cycle's worth
    EXPECT_FALSE(sim.isEmitting());
    // The cycle has ended and does not loop, so more time adds nothing.
    sim.step(1.0f);
    EXPECT_EQ(sim.particles().size(), 10u);

    // A looping burst fires again each cycle, up to the pool's size.
    ParticleSettings loop = burstOf(3);
    loop.loop = true;
    loop.lifetime = {10.0f, 10.0f};
    loop.maxParticles = 7;
    ParticleSim looping(loop);
    looping.play();
    looping.step(0.5f);
    EXPECT_EQ(looping.particles().size(), 3u);
    // The clock goes from 0.5 to 1.5 s and passes the start of the second cycle, which fires the
    // burst once more.
    looping.step(1.0f);
    EXPECT_EQ(looping.particles().size(), 6u);
    looping.step(1.0f);
    // The third burst wants three more, but with six alive and a limit of seven just one fits. The
    // rest are dropped and emission goes on.
    EXPECT_EQ(looping.particles().size(), 7u);
    EXPECT_TRUE(looping.isEmitting());
}

TEST(ParticleSim, GravityAndColourOverLife) {
    ParticleSettings s = burstOf(1);
    // No starting speed, so the movement checked below comes from gravity alone.
    s.speed = {0.0f, 0.0f};
    s.gravityY = -100.0f;
    s.lifetime = {2.0f, 2.0f};
    s.colorOverLife = {{0.0f, {1, 1, 1, 1}}, {0.5f, {1, 0, 0, 1}}, {1.0f, {1, 0, 0, 0}}};
    ParticleSim sim(s);
    sim.play();
    sim.step(0.001f);  // born at the origin
    ASSERT_EQ(sim.particles().size(), 1u);
    // Speed is updated before position: vy becomes -100 and the whole second then moves at that
    // speed, giving y = -100. The exact fall would be -50, so results depend on the step size.
    sim.step(1.0f);
    const Particle& p = sim.particles()[0];
    EXPECT_FLOAT_EQ(p.vy, -100.0f);
    EXPECT_FLOAT_EQ(p.y, -100.0f);
    const ParticleColor atHalf = sim.colorOf(p);  // age 1.0 of 2.0
    EXPECT_NEAR(atHalf.g, 0.0f, 1e-3f);
    EXPECT_NEAR(atHalf.a, 1.0f, 1e-3f);
    // Age 1.5 of 2 is 0.75 of the life, halfway between the keys at 0.5 and 1, so alpha is halfway
    // from 1 to 0.
    sim.step(0.5f);
    EXPECT_NEAR(sim.colorOf(sim.particles()[0]).a, 0.5f, 1e-3f);
}

TEST(ParticleSim, StopClearsOrLetsParticlesLiveOut) {
    ParticleSim sim(burstOf(4));
    sim.play();
    sim.step(0.1f);
    // Keeps the four living particles, and the system counts as playing until they have died.
    sim.stop(ParticleStop::StopEmitting);
    EXPECT_TRUE(sim.isPlaying());
    EXPECT_EQ(sim.particles().size(), 4u);
    sim.step(0.5f);
    EXPECT_FALSE(sim.isPlaying());

    sim.play();
    sim.step(0.1f);
    // Without an argument stop also removes the living particles, so the play is over at once.
    sim.stop();
    EXPECT_FALSE(sim.isPlaying());
    EXPECT_TRUE(sim.particles().empty());
}

TEST(ParticleReader, ReadsEveryField) {
    const auto read = readParticleSettingsText(R"({
        "sprite": "Spark", "duration": 0.5, "loop": true, "startDelay": 0.1,
        "lifetime": [0.4, 0.8], "speed": 120, "size": [8, 16], "angle": [45, 135],
        "radius": 5, "rate": 20, "bursts": [{"time": 0, "count": 16}],
        "gravity": [0, -400],
        "colorOverLife": [{"life": 0, "color": "ffffff"}, {"life": 1, "color": [1, 0.5, 0, 0]}],
        "maxParticles": 64, "seed": 9})",
                                               "spark.json");
    ASSERT_TRUE(read.ok()) << read.error().message;
    const ParticleSettings& s = read.value();
    EXPECT_EQ(s.sprite, "Spark");
    EXPECT_TRUE(s.loop);
    EXPECT_FLOAT_EQ(s.lifetime.max, 0.8f);
    // A single number in the text fills both ends of the range.
    EXPECT_FLOAT_EQ(s.speed.min, 120.0f);
    EXPECT_FLOAT_EQ(s.speed.max, 120.0f);
    EXPECT_FLOAT_EQ(s.angle.min, 45.0f);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].count, 16);
    EXPECT_FLOAT_EQ(s.gravityY, -400.0f);
    ASSERT_EQ(s.colorOverLife.size(), 2u);
    // The two colour keys use different forms, a hex text and a list of numbers, and both must be
    // read.
    EXPECT_FLOAT_EQ(s.colorOverLife[1].color.g, 0.5f);
    EXPECT_EQ(s.maxParticles, 64);
    EXPECT_EQ(s.seed, 9u);
}

TEST(ParticleReader, FaultsNameTheFileAndThePath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Besides wrong types and unknown keys, some cases break rules between fields: a burst at 2
    // falls after the end of the effect, and a looping effect can't have duration 0. The lifetime
    // range [2, 1] fails because its ends are swapped.
    const Case cases[] = {
        {R"({"lifetime": 1})", "fx.json: /sprite: missing field"},
        {R"({"sprite": "S"})", "fx.json: /lifetime: missing field"},
        {R"({"sprite": "S", "lifetime": 1, "colour": 1})", "fx.json: /colour: unknown key"},
        {R"({"sprite": "S", "lifetime": "1"})",
         "fx.json: /lifetime: expected a number or [min, max], got \"1\""},
        {R"({"sprite": "S", "lifetime": [2, 1]})", "fx.json: /lifetime: the maximum is below"},
        {R"({"sprite": "S", "lifetime": 0})", "fx.json: /lifetime: value 0 is outside 0.001 to"},
        {R"({"sprite": "S", "lifetime": 1, "size": [-1, 2]})",
         "fx.json: /size: value -1 is outside 0 to"},
        {R"({"sprite": "S", "lifetime": 1, "bursts": [{"time": 0}]})",
         "fx.json: /bursts/0/count: missing field"},
        {R"({"sprite": "S", "lifetime": 1, "bursts": [{"time": 0, "count": 1.5}]})",
         "fx.json: /bursts/0/count: expected an integer, got 1.5"},
        {R"({"sprite": "S", "lifetime": 1, "bursts": [{"time": 0, "count": 1, "n": 2}]})",
         "fx.json: /bursts/0/n: unknown key"},
        {R"({"sprite": "S", "lifetime": 1, "bursts": [{"time": 2, "count": 1}]})",
         "fx.json: /bursts/0/time: comes after the end"},
        {R"({"sprite": "S", "lifetime": 1, "gravity": [0]})", "fx.json: /gravity: expected [x, y]"},
        {R"({"sprite": "S", "lifetime": 1, "colorOverLife": [{"life": 0, "color": [1, 1]}]})",
         "fx.json: /colorOverLife/0/color: expected a colour"},
        {R"({"sprite": "S", "lifetime": 1, "colorOverLife": [{"life": 0.5, "color": "fff"}]})",
         "fx.json: /colorOverLife/0/color: expected a colour"},
        {R"({"sprite": "S", "lifetime": 1, "colorOverLife": [{"life": 0.5, "color": "ffffff"},
            {"life": 0.5, "color": "ffffff"}]})",
         "fx.json: /colorOverLife/1/life: must be later"},
        {R"({"sprite": "S", "lifetime": 1, "maxParticles": 0})",
         "fx.json: /maxParticles: value 0 is outside 1 to 10000"},
        {R"({"sprite": "S", "lifetime": 1, "loop": true, "duration": 0})",
         "fx.json: /duration: a looping effect needs"},
        {R"({"sprite": "S", "lifetime": 1, "loop": 1})", "fx.json: /loop: expected true or false"},
        {R"({"sprite": "", "lifetime": 1})", "fx.json: /sprite: the image name is empty"},
        {R"({"sprite": "S", "lifetime": 1,})", "fx.json: parse error"},
    };
    for (const Case& c : cases) {
        const auto read = readParticleSettingsText(c.text, "fx.json");
        // Stops the test if a faulty text loads, since the lines below need an error to read.
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_NE(read.error().message.find(c.message), std::string::npos)
            << c.text << "\n  gave: " << read.error().message;
    }
}

TEST(ParticleReader, ShippedEffectsLoad) {
    const JsonAssetStore assets({.roots = {TOVOS_DEFAULT_ASSET_DIR}});
    ParticleLibrary effects = makeParticleLibrary(assets);
    for (const char* name : {"EatEffect", "LineEatEffect"}) {
        const auto read = effects.require(name);
        ASSERT_TRUE(read.ok()) << read.error().message;
        // The library hands out a pointer to settings, and the simulation is built from what it
        // points to.
        ParticleSim sim(*read.value());
        sim.play();
        sim.step(0.05f);
        // An effect that loads but shows nothing in its first 0.05 s would fail here, so a long
        // start delay in one of these files breaks the test.
        EXPECT_FALSE(sim.particles().empty()) << name;
    }
}

}  // namespace
}  // namespace tovos::platform
