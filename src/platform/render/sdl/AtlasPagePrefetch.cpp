#include "platform/render/sdl/AtlasPagePrefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <exception>
#include <fstream>
#include <sstream>

#include "platform/widgets/AtlasIndex.h"

namespace tovos::platform {

AtlasPagePrefetch::AtlasPagePrefetch(std::vector<std::filesystem::path> atlasIndexes,
                                     std::string sprite) {
    // SDL2_image starts its PNG support on first use; here, not on two threads at once.
    IMG_Init(IMG_INIT_PNG);
    m_thread = std::thread([this, indexes = std::move(atlasIndexes), name = std::move(sprite)] {
        try {
            decode(indexes, name);
        } catch (const std::exception&) {
            // Nothing was decoded (that is the last step): the renderer decodes the page itself.
        }
        // SDL keeps its error text per thread; this thread is none of SDL's, so it frees it.
        SDL_TLSCleanup();
    });
}

AtlasPagePrefetch::~AtlasPagePrefetch() {
    wait();
    if (m_page != nullptr) {
        SDL_FreeSurface(m_page);
    }
}

void AtlasPagePrefetch::wait() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

SDL_Surface* AtlasPagePrefetch::take(const std::filesystem::path& pageFile) {
    wait();
    if (m_page == nullptr || pageFile != m_pageFile) {
        return nullptr;
    }
    SDL_Surface* page = m_page;
    m_page = nullptr;
    return page;
}

void AtlasPagePrefetch::decode(const std::vector<std::filesystem::path>& atlasIndexes,
                               const std::string& sprite) {
    std::filesystem::path pageFile;
    for (const std::filesystem::path& indexFile : atlasIndexes) {
        std::ifstream in(indexFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const Result<AtlasIndex> index = AtlasIndex::parse(indexFile.string(), text.str());
        if (!index.ok()) {
            continue;
        }
        const AtlasSprite* found = index.value().find(sprite);
        const std::vector<std::string>& pages = index.value().pages();
        if (found != nullptr && found->page >= 0 &&
            static_cast<std::size_t>(found->page) < pages.size()) {
            const std::string& page = pages[static_cast<std::size_t>(found->page)];
            // A page is a file beside its index, never a path out of the atlas folder.
            if (page.find_first_of("/\\") == std::string::npos && page != "." && page != "..") {
                pageFile = indexFile.parent_path() / page;
            }
        }
    }
    if (pageFile.empty()) {
        return;
    }
    m_pageFile = pageFile;
    m_page = IMG_Load(m_pageFile.c_str());
}

}  // namespace tovos::platform
