// Particle files come from the asset folder: any text must load or fail cleanly, and a loaded
// effect must simulate without faults.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/particles/ParticleReader.h"
#include "platform/particles/ParticleSim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto settings = tovos::platform::readParticleSettingsText(text, "fuzz.json");
    if (settings.ok()) {
        tovos::platform::ParticleSim sim(settings.value());
        sim.play();
        for (int i = 0; i < 8; ++i) {
            sim.step(0.1f);
            for (const auto& p : sim.particles()) {
                (void)sim.colorOf(p);
            }
        }
    }
    return 0;
}
