#pragma once
// Draws the frame's draw list with SDL_Renderer: atlas sprites (simple, sliced, filled) with
// tint, alpha and any rotation or scale, labels through SDL2_ttf and panel clipping (particle
// systems reach it as sprites). Quads of one texture go to the GPU together. Label textures are
// cached by their text and look, so an unchanged label costs no text rendering; a cached label
// unused for a while is dropped. A sprite whose transparent margins the packer cut away draws
// only its stored pixels, where the whole sprite would show them; items that cannot change a
// pixel (alpha 0, off the screen, outside their clip) are not sent at all. Every label is drawn
// with the font chain of FontSet (Latin, then Chinese faces); sprites named "<name>Additive" add
// their light to what is below. With SDL's software renderer, upright sprites are copied as
// rectangles, and those drawn at another size than their texels from a copy kept stretched to
// that size (StretchCache). Made by the SDL host or an OffscreenCanvas.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/ScreenSize.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/AtlasIndex.h"

struct SDL_Surface;

namespace tovos::platform {

struct RenderStats {
    int drawCalls = 0;              // in the last frame
    int quads = 0;                  // in the last frame
    std::int64_t labelRasters = 0;  // label textures rendered since the start
    std::size_t cachedLabels = 0;
    int pagesLoaded = 0;  // atlas pages decoded so far (each when a sprite on it is first drawn)
    std::size_t stretchedCopies = 0;  // sprites kept stretched to their size on the screen
    std::size_t stretchedPixels = 0;
    std::size_t packedBytes = 0;  // sprites not drawn for a while, packed in memory
};

class SdlRenderer final : public Renderer {
  public:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Loads an atlas index and its PNG pages (named in the index, beside it). Sprites of a
    // later atlas replace same-named ones of an earlier. On error nothing of it is kept.
    Status loadAtlas(const std::filesystem::path& indexFile);
    // Every sprite of the loaded atlases, with its page numbered across all of them. It always
    // holds kWhiteSprite, a plain white square for solid fills, unless an atlas brings its own.
    const AtlasIndex& atlas() const;
    // The names of the sprites of the loaded atlases, sorted (kWhiteSprite only if an atlas
    // has it).
    const std::vector<std::string>& spriteNames() const;
    static constexpr std::string_view kWhiteSprite = "White";

    // Where a page's pixels may come from instead of its file, when it is first drawn: a page
    // decoded ahead on another thread. The source gives the renderer the surface of that page
    // file, or null when it holds none.
    using PageSource = std::function<SDL_Surface*(const std::filesystem::path& pageFile)>;
    void setPageSource(PageSource source);

    // Starts a frame: clears to the colour (0..1 channels). With an area (screen pixels, y up)
    // only that part is drawn again, as a whole frame would draw it; the rest keeps the pixels
    // of the frame before, for targets that keep them (the software renderer's).
    void beginFrame(Color clear, std::optional<Rect> area = {});
    // Draws the items in order (Renderer).
    void render(const DrawList& list) override;
    void drawItems(std::span<const DrawItem> items);
    // The screen pixels (y up) a label item's text covers when drawn, its clip applied; empty
    // when it draws nothing. Readies the label's texture, so a frame drawing it renders no text.
    Rect labelBounds(const DrawItem& item);
    // Sends what is batched to the GPU; present or read pixels afterwards.
    void flush();
    // The screen pixels one pixel of art covers when a sprite is drawn at its own scale (the
    // UI's pixels per unit). Below one, the software renderer keeps sprites shrunk by it.
    void setArtScale(float pixelsPerTexel);
    // The clock (milliseconds) by which art counts as unused; SDL's ticks unless set.
    void setClock(std::function<std::uint64_t()> milliseconds);
    // Lets go of decoded atlas pages and sprites the keeping rules no longer hold, packs
    // sprites not drawn for a while, and cuts a page again after the art scale changed
    // (AtlasPages); each frame lets go too, so a host calls it while the screen is still.
    struct Tidied {
        bool artChanged = false;  // art on the screen was cut again: draw the next frame whole
        bool freed = false;       // art was let go of or packed: memory to hand back
    };
    Tidied tidy();

    // Drawable size in pixels.
    ScreenSize outputSize() const;
    // The frame drawn so far, as 0xAARRGGBB pixels from the top row down; empty on failure.
    std::vector<std::uint32_t> readPixels();
    // Writes the frame drawn so far as a PNG.
    Status savePng(const std::filesystem::path& file);

    const RenderStats& stats() const;

  private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace tovos::platform
