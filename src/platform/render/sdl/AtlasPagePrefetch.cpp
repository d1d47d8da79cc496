#include "platform/render/sdl/AtlasPagePrefetch.h"

#include <SDL_image.h>
#include <SDL_thread.h>

#include <exception>
#include <fstream>
#include <sstream>

#include "platform/widgets/AtlasIndex.h"

namespace tovos::platform {

AtlasPagePrefetch::AtlasPagePrefetch(std::vector<std::filesystem::path> atlasIndexes,
                                     std::string sprite) {
    // SDL2_image starts its PNG support on first use; here, not on two threads at once.
    IMG_Init(IMG_INIT_PNG);
    m_indexes = std::move(atlasIndexes);
    m_sprite = std::move(sprite);
    // An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error text)
    // when its own threads end, and only then.
    m_thread = SDL_CreateThread(&AtlasPagePrefetch::run, "atlas page", this);
    if (m_thread == nullptr) {
        run(this);  // no thread to be had: decode here, the first frame just waits for it
    }
}

int AtlasPagePrefetch::run(void* self) {
    auto* prefetch = static_cast<AtlasPagePrefetch*>(self);
    try {
        prefetch->decode(prefetch->m_indexes, prefetch->m_sprite);
    } catch (const std::exception&) {
        // Nothing was decoded (that is the last step): the renderer decodes the page itself.
    }
    return 0;
}

AtlasPagePrefetch::~AtlasPagePrefetch() {
    wait();
    if (m_page != nullptr) {
        SDL_FreeSurface(m_page);
    }
}

void AtlasPagePrefetch::wait() {
    if (m_thread != nullptr) {
        SDL_WaitThread(m_thread, nullptr);
        m_thread = nullptr;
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
