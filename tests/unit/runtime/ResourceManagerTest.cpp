/*
 * Checks that ResourceManager finds texts by name, refuses names with path parts and exists only
 * once at a time. create returns an owned instance, which Singleton then points to, or an error;
 * releasing that instance clears Singleton.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "runtime/ResourceManager.h"

namespace tovos {
namespace {

using platform::MemoryTextAssets;

TEST(ResourceManagerTest, LoadsTextByNameAndMissingIsEmpty) {
    MemoryTextAssets assets({{"FTUE1", "1\t2\t3"}, {"Empty", ""}});
    auto manager = ResourceManager::create(assets);
    ASSERT_TRUE(manager);
    EXPECT_EQ(ResourceManager::Singleton(), manager.value().get());
    EXPECT_EQ(manager.value()->LoadTextFile("FTUE1"), "1\t2\t3");
    EXPECT_EQ(manager.value()->LoadTextFile("Empty"), "");
    // A missing text gives the same result as a stored empty one, so callers cannot tell them
    // apart.
    EXPECT_EQ(manager.value()->LoadTextFile("FTUE2"), "");
}

TEST(ResourceManagerTest, NamesThatCouldLeaveTheAssetFolderAreRefused) {
    // Texts stored under the unsafe names prove the refusal comes before any lookup.
    MemoryTextAssets assets;
    const char* const names[] = {
        "", "/etc/passwd", "../GameConfig", "config/GameConfig", "config\\GameConfig", ".."};
    for (const char* name : names) {
        assets.setText(name, "secret");
    }
    auto manager = ResourceManager::create(assets);
    ASSERT_TRUE(manager);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ScopedLogCapture log;
        EXPECT_EQ(manager.value()->LoadTextFile(name), "");
        // The log is what sets a refusal apart here, since a missing text reads as empty too.
        EXPECT_FALSE(log.lines().empty());
    }
}

TEST(ResourceManagerTest, SecondInstanceIsAnErrorAndTheFirstStays) {
    MemoryTextAssets assets(MemoryTextAssets::TextMap{{"baseText", "Play\tPlay"}});
    auto first = ResourceManager::create(assets);
    ASSERT_TRUE(first);
    ScopedLogCapture log;
    // The failed attempt must not replace or clear the pointer to the first instance.
    auto second = ResourceManager::create(assets);
    EXPECT_FALSE(second);
    EXPECT_TRUE(log.contains("already exists"));
    EXPECT_EQ(ResourceManager::Singleton(), first.value().get());
    // Ends the only instance, which frees the place for the create call below.
    first.value().reset();
    EXPECT_EQ(ResourceManager::Singleton(), nullptr);
    EXPECT_TRUE(ResourceManager::create(assets));
}

}  // namespace
}  // namespace tovos
