// After the last test: SDL and fontconfig let go of their process-wide state (SDL's error
// buffers, fontconfig's caches), so the leak checker sees only what the tests themselves keep.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "SdlTestSupport.h"

namespace {

class ReleaseLibraries : public ::testing::Environment {
  public:
    void TearDown() override {
        SDL_Quit();
        FcFini();
    }
};

[[maybe_unused]] ::testing::Environment* const kReleaseLibraries =
    ::testing::AddGlobalTestEnvironment(new ReleaseLibraries);

}  // namespace
