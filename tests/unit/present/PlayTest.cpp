// A stage played with swipes, with the whole presentation running.

#include <string>

#include "PresentFixture.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"

namespace tovos::testing {
namespace {

class Play : public PresentFixture {
  protected:
    // Scene objects, leaving out the sprites particle systems keep for their live particles.
    size_t objectsBesideParticleQuads() const {
        size_t count = 0;
        scene.walk([&](platform::SceneObject& o) {
            if (o.name() == platform::ParticleSystem::kQuadHolderName) {
                return false;
            }
            ++count;
            return true;
        });
        return count;
    }
};

TEST_F(Play, MovesAndCascadesMakeNoObjectsBeyondTheLoggedPoolGrowth) {
    layout(
        "ob ob ob ob ob ob / o o o o o o / o o o o o o / o o o o o o / o o o o o o / o o o o o o");
    build();
    board().StartGame();
    runFrames(2);
    const size_t atStart = objectsBesideParticleQuads();

    ScopedLogCapture log;
    int moves = 0;
    for (int attempt = 0; attempt < 8 && board().Help(); ++attempt) {
        const Position from = board().State().m_saveHelpBlocks[0];
        if (!from.IsAvailable()) {
            break;  // a colour clearer: no stored swap to replay
        }
        const int32_t before = board().GetProgress();
        swipe(from, board().State().m_saveHelpBlockDir);
        ASSERT_TRUE(runUntilStill()) << "the cascade of move " << moves + 1 << " never settled";
        runFor(1.5);  // effects and numbers run out and go back to their pools
        EXPECT_GT(board().GetProgress(), before) << "move " << moves + 1 << " scored nothing";
        ++moves;
    }
    ASSERT_GE(moves, 3);

    int grown = 0;
    for (const std::string& line : log.lines()) {
        grown += line.find("Need Load Partile") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(objectsBesideParticleQuads(), atStart + static_cast<size_t>(grown));
    EXPECT_EQ(presenter().numbers().showingCount(), 0);
    EXPECT_FALSE(audio.oneShots().empty());
}

}  // namespace
}  // namespace tovos::testing
