#include <gtest/gtest.h>

#include "platform/host/sdl/RendererChoice.h"

namespace tovos::platform {
namespace {

TEST(RendererChoice, TellsMesasSoftwareRasterizersFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer (swrast)", true},
        {"Mesa X11 SWRAST", true},
        // GPU drivers built on LLVM name it too, but not the rasterizer.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},  // not an OpenGL renderer at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
    }
}

}  // namespace
}  // namespace tovos::platform
