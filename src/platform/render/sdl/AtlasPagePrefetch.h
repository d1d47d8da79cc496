#pragma once
// Decodes the atlas page that holds one sprite on a thread of its own. The desktop starts it for
// the start-up picture before SDL opens the window, so that the first frame finds its page
// decoded instead of waiting for the PNG. The thread never logs: a page it cannot find or decode
// is simply not there to take, and the renderer decodes (and reports) it as it would anyway.

#include <filesystem>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Thread;

namespace tovos::platform {

class AtlasPagePrefetch {
  public:
    // Looks the sprite up in the atlas index files (a later index wins a name, as in the
    // renderer) and decodes its page, a PNG beside the index, on the thread.
    AtlasPagePrefetch(std::vector<std::filesystem::path> atlasIndexes, std::string sprite);
    // Waits for the thread; a page nobody took is freed.
    ~AtlasPagePrefetch();
    AtlasPagePrefetch(const AtlasPagePrefetch&) = delete;
    AtlasPagePrefetch& operator=(const AtlasPagePrefetch&) = delete;

    // The decoded page when it is that file, waiting for the thread if it is still at work; the
    // caller owns the surface. Null for any other file, when the page did not decode, and
    // after it was taken once.
    SDL_Surface* take(const std::filesystem::path& pageFile);

  private:
    void decode(const std::vector<std::filesystem::path>& atlasIndexes, const std::string& sprite);
    void wait();
    static int run(void* self);

    SDL_Thread* m_thread = nullptr;
    // Read by the thread only.
    std::vector<std::filesystem::path> m_indexes;
    std::string m_sprite;
    // Written by the thread only; read once it has been joined.
    std::filesystem::path m_pageFile;
    SDL_Surface* m_page = nullptr;
};

}  // namespace tovos::platform
